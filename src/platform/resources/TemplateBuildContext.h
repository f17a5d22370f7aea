#pragma once
#include <string>
#include <vector>

#include "platform/resources/LoadContext.h"

namespace engine {

class Template;

// The LoadContext of one build: node paths resolve inside the trees being built (detached,
// not yet in the scene), and failures name the template file and the node being loaded.
class TemplateBuildContext final : public LoadContext {
public:
    // `roots` are the built trees in template order; a scene's paths start with a root's name.
    TemplateBuildContext(ResourceStore& resources, const Template& tpl, float canvasScale, std::vector<GameObject*> roots);

    // The node whose components load next, for messages.
    void SetCurrentNode(const std::string& path) { m_currentNode = &path; }

    float canvasScale() const override { return m_canvasScale; }
    ResourceStore& resources() override { return *m_resources; }
    GameObject& Node(std::string_view path) override;
    [[noreturn]] void Fail(std::string_view message) const override;

private:
    ResourceStore* m_resources;
    const Template* m_template;
    float m_canvasScale;
    std::vector<GameObject*> m_roots;
    const std::string* m_currentNode = nullptr;
};

}  // namespace engine
