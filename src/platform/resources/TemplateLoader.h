#pragma once
#include "platform/resources/Template.h"

namespace engine {

class ComponentRegistry;
class GameObject;
class ResourceStore;
class Scene;

// Builds scene objects from defined templates (Template::Define). The tree is built detached,
// every component is created through the registry, then each component's Load gets the
// properties checked when the template loaded (the whole tree exists by then, so properties
// may name other nodes), and only then is the tree adopted into the scene, so Awake/OnEnable
// run on a complete tree for its active part.
//
// Errors (a node path that names nothing, a property that does not suit the node it lands on)
// throw TemplateError naming the file and the node path; nothing of a failed build reaches
// the scene.
class TemplateLoader {
public:
    TemplateLoader(const ComponentRegistry& registry, ResourceStore& resources);

    // A new object from a single-node template: a root of the scene, or a child of `parent`.
    GameObject& Instantiate(Scene& scene, const Template& tpl, GameObject* parent = nullptr) const;
    // Every root of a scene template ({"roots": [...]}), in file order. Within it,
    // LoadContext::Node paths start with a root's name ("UIRoot/UIRootNormal").
    void LoadScene(Scene& scene, const Template& sceneTemplate) const;
    // Builds a single-node template detached and drops it again: every component is made
    // and loads its properties, none wakes (no hook runs), and the scene is left as it was.
    // Throws the TemplateError its first real build would.
    void DryBuild(Scene& scene, const Template& tpl) const;

private:
    const ComponentRegistry* m_registry;
    ResourceStore* m_resources;
};

// The same through the scene's own resource store (scene.services().resources, which knows
// the component registry): what game code calls.
GameObject& Instantiate(Scene& scene, const Template& tpl, GameObject* parent = nullptr);

}  // namespace engine
