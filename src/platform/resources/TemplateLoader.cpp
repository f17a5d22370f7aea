/*
 * Builds object trees from defined templates in two passes. TreeBuilder first creates the objects
 * and components and queues each component with its definition; LoadAll then works through the
 * queue, when every node a path may name exists. Instantiate and LoadScene adopt the trees only
 * after LoadAll returns, so an exception before that frees them through their owning pointers.
 * DryBuild takes the same route and stops short of adoption.
 */
#include "platform/resources/TemplateLoader.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <stdexcept>

#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/TemplateBuildContext.h"
#include "platform/scene/Scene.h"

namespace engine {

namespace {

std::string UnknownType(const Template& tpl, const std::string& nodePath, const std::string& type) {
    return tpl.file() + ": node " + nodePath + ": unknown component type '" + type + "'";
}

void RequireSingleNode(const Template& tpl) {
    if (tpl.isScene()) throw TemplateError(tpl.file() + ": a scene cannot be instantiated as an object");
}

// A null definition is normal for a type without properties, so an undefined template would
// otherwise load with empty properties instead of failing.
void RequireDefined(const Template& tpl) {
    if (!tpl.defined()) throw TemplateError(tpl.file() + ": loaded before its component types were registered");
}

// What a type without properties is handed.
const ComponentProps kNoProps;

// A component waiting for its properties; they are applied once the whole tree exists.
struct PendingLoad {
    // All three are borrowed: the component belongs to its object, the definition to the template
    // and the path to the builder, so all of them must last until LoadAll is done.
    Component* component;
    const ComponentDef* def;
    const std::string* nodePath;
};

class TreeBuilder {
public:
    TreeBuilder(Scene& scene, const ComponentRegistry& registry, const Template& tpl)
        : m_scene(scene), m_registry(registry), m_template(tpl), m_scale(scene.canvasScale()) {
        RequireDefined(tpl);
    }

    // Several calls on one builder add to the same queue, which lets a scene load all its roots
    // together.
    std::unique_ptr<GameObject> Build(const TemplateNode& def) {
        std::unique_ptr<GameObject> object = m_scene.CreateDetached(def.name);
        Fill(*object, def, def.name);
        return object;
    }

    // Second pass: every component's Load, in tree order, with node paths resolving in `roots`.
    void LoadAll(ResourceStore& resources, std::vector<GameObject*> roots) {
        TemplateBuildContext ctx(resources, m_template, m_scale, std::move(roots));
        for (const PendingLoad& p : m_pending) {
            ctx.SetCurrentNode(*p.nodePath);
            try {
                p.component->Load(p.def->defined ? *p.def->defined : kNoProps, ctx);
            } catch (const TemplateError&) {
                // Passed on untouched, as one thrown by ctx.Fail already names the file and node.
                throw;
            } catch (const std::exception& e) {
                // A component that trips over its own properties still names where it was.
                ctx.Fail("component '" + p.def->type + "': " + e.what());
            }
        }
    }

private:
    void Fill(GameObject& object, const TemplateNode& def, const std::string& path) {
        // Node paths must outlive the build for messages; a deque keeps their addresses.
        const std::string& nodePath = m_paths.emplace_back(path);
        object.SetTag(def.tag);
        object.SetLayer(def.layer);
        RectTransform& rect = object.transform();
        rect.SetAnchors(def.rect.anchorMin, def.rect.anchorMax);
        rect.SetPivot(def.rect.pivot);
        // Position and size are in design units, so a size of 100 at a canvas scale of 1.5 becomes
        // 150. Anchors, pivot and scale are ratios and stay as authored.
        rect.SetAnchoredPosition(def.rect.position * m_scale);
        rect.SetSizeDelta(def.rect.size * m_scale);
        rect.SetLocalRotation(def.rect.rotation);
        rect.SetLocalScale({def.rect.scale.x, def.rect.scale.y, 1.0f});
        if (!def.active) object.SetActive(false);

        for (const ComponentDef& c : def.components) {
            // Define checked the type against the registry it was given; null here means this
            // loader's registry cannot create it.
            std::unique_ptr<Component> component = m_registry.Create(c.type);
            if (!component) {
                throw TemplateError(UnknownType(m_template, nodePath, c.type));
            }
            // An object already awake would wake the component on the spot. This one is still
            // detached, so Load gets to run before Awake.
            Component& added = object.AddComponentObject(std::move(component));
            m_pending.push_back({&added, &c, &nodePath});
        }
        for (const TemplateNode& childDef : def.children) {
            // Attached before it is filled, but to a parent that is itself detached, so nothing
            // wakes yet.
            GameObject& child = m_scene.Adopt(m_scene.CreateDetached(childDef.name), &object);
            Fill(child, childDef, nodePath + "/" + childDef.name);
        }
    }

    Scene& m_scene;
    const ComponentRegistry& m_registry;
    const Template& m_template;
    // Read once, so the rects and the context handed to Load agree on one scale.
    float m_scale;
    std::vector<PendingLoad> m_pending;
    std::deque<std::string> m_paths;
};

}  // namespace

TemplateLoader::TemplateLoader(const ComponentRegistry& registry, ResourceStore& resources)
    : m_registry(&registry), m_resources(&resources) {}

GameObject& TemplateLoader::Instantiate(Scene& scene, const Template& tpl, GameObject* parent) const {
    RequireSingleNode(tpl);
    TreeBuilder builder(scene, *m_registry, tpl);
    std::unique_ptr<GameObject> root = builder.Build(tpl.root());
    // Must come before Adopt, which can run Awake and OnEnable; those hooks count on the
    // properties being applied.
    builder.LoadAll(*m_resources, {root.get()});
    return scene.Adopt(std::move(root), parent);
}

void TemplateLoader::DryBuild(Scene& scene, const Template& tpl) const {
    RequireSingleNode(tpl);
    TreeBuilder builder(scene, *m_registry, tpl);
    const std::unique_ptr<GameObject> root = builder.Build(tpl.root());
    // A Load touches only the tree being built and registers with no system; the tree never
    // joined the scene, so freeing it is all the teardown it needs, as for a build that fails.
    builder.LoadAll(*m_resources, {root.get()});
}

void TemplateLoader::LoadScene(Scene& scene, const Template& sceneTemplate) const {
    if (!sceneTemplate.isScene()) throw TemplateError(sceneTemplate.file() + ": a scene needs {\"roots\": [...]}");
    TreeBuilder builder(scene, *m_registry, sceneTemplate);
    std::vector<std::unique_ptr<GameObject>> roots;
    std::vector<GameObject*> rootPointers;
    // All roots are built before any component loads, so one in the first root may name a node in
    // the last.
    for (const TemplateNode& def : sceneTemplate.roots()) {
        roots.push_back(builder.Build(def));
        rootPointers.push_back(roots.back().get());
    }
    builder.LoadAll(*m_resources, rootPointers);
    // Roots join one at a time in file order, so hooks of an earlier root can run before later
    // ones are in the scene.
    for (auto& root : roots) scene.Adopt(std::move(root));
}

GameObject& Instantiate(Scene& scene, const Template& tpl, GameObject* parent) {
    ResourceStore* resources = scene.services().resources;
    if (!resources || !resources->componentRegistry()) {
        // Not a TemplateError, so code that catches only template errors lets this one through.
        throw std::logic_error("Instantiate: the scene has no resource store with a component registry");
    }
    return TemplateLoader(*resources->componentRegistry(), *resources).Instantiate(scene, tpl, parent);
}

}  // namespace engine
