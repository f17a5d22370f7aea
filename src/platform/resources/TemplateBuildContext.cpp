/*
 * Resolves the node paths that components ask for while they load, within trees not yet in the
 * scene, and throws failures under the template's file and the node last set by SetCurrentNode.
 */
#include "platform/resources/TemplateBuildContext.h"

#include "platform/resources/ResourceStore.h"
#include "platform/resources/Template.h"
#include "platform/scene/GameObject.h"

namespace engine {

TemplateBuildContext::TemplateBuildContext(ResourceStore& resources, const Template& tpl, float canvasScale,
                                           std::vector<GameObject*> roots)
    : m_resources(&resources), m_template(&tpl), m_canvasScale(canvasScale), m_roots(std::move(roots)) {}

GameObject& TemplateBuildContext::Node(std::string_view path) {
    GameObject* found = nullptr;
    if (!m_template->isScene()) {
        // A single-node template's paths leave out the root's name; the empty path is the root
        // itself, which Find would answer with null.
        found = path.empty() ? m_roots.front() : m_roots.front()->Find(path);
    } else {
        // "UIRoot/UIRootNormal" splits into the root "UIRoot" and the rest; without a slash the
        // whole path is the root's name. The first root of that name decides.
        const std::size_t slash = path.find('/');
        const std::string_view rootName = path.substr(0, slash);
        for (GameObject* root : m_roots) {
            if (root->name() != rootName) continue;
            found = slash == std::string_view::npos ? root : root->Find(path.substr(slash + 1));
            break;
        }
    }
    if (!found) Fail("no node '" + std::string(path) + "' in the template");
    return *found;
}

void TemplateBuildContext::Fail(std::string_view message) const {
    const std::string node = m_currentNode ? *m_currentNode : m_template->root().name;
    throw TemplateError(m_template->file() + ": node " + node + ": " + std::string(message));
}

}  // namespace engine
