#pragma once
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/TemplateNode.h"

namespace engine {

class ComponentRegistry;
class ResourceStore;

// A parsed template file: either one node tree (Prefabs/, PrefabUI/) or a scene
// ({"roots": [node, ...]}, Scenes/). Immutable once parsed; any number of instances may be
// built from it (TemplateLoader).
class Template {
public:
    // `file` names the source in error messages ("PrefabUI/UIEndPanel.json"). Throws
    // TemplateError naming the file and the node path on any malformed node.
    static std::unique_ptr<Template> Parse(const nlohmann::json& document, std::string file);
    // The same from text; a JSON syntax error, a number out of range or nesting deeper than
    // kMaxDepth objects and arrays is a TemplateError naming the file too.
    static std::unique_ptr<Template> ParseText(std::string_view text, std::string file);

    // Our deepest screen nests under twenty; a hundred and twenty-eight leaves room to grow.
    static constexpr int kMaxDepth = 128;

    Template(std::string file, std::vector<TemplateNode> roots, bool isScene);
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    // Checks every component entry against its type in `registry` into the definitions the
    // builds use (sprites and clips are looked up here, once). Throws TemplateError naming the
    // file and the node for an unknown type or a property its type refuses. Done once, by the
    // resource store that loads the template; a template is immutable from then on.
    void Define(const ComponentRegistry& registry, ResourceStore& resources);
    bool defined() const { return m_defined; }

    const std::string& file() const { return m_file; }
    bool isScene() const { return m_isScene; }
    const std::vector<TemplateNode>& roots() const { return m_roots; }
    // The node tree of a single-node template (the first root of a scene).
    const TemplateNode& root() const { return m_roots.front(); }

private:
    static std::unique_ptr<Template> ParseNodes(const nlohmann::json& document, const std::string& file);

    std::string m_file;
    std::vector<TemplateNode> m_roots;
    bool m_isScene;
    bool m_defined = false;
};

}  // namespace engine
