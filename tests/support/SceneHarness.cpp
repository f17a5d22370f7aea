#include "SceneHarness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "platform/resources/ResourceStore.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateLoader.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

using engine::GameObject;
using engine::Vector2;

namespace {

GameObject* FindBelow(GameObject& object, std::string_view path) {
    if (GameObject* found = object.Find(path)) return found;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (GameObject* found = FindBelow(*object.child(i), path)) return found;
    }
    return nullptr;
}

}  // namespace

SceneHarness::SceneHarness(HarnessOptions options) {
    engine::EngineConfig config;
    config.assetsDir = options.assetsDir;
    config.screenSize = options.screenSize;
    config.seed = options.seed;
    config.dataDir = m_data.path();
    config.date = options.date;
    config.registerComponents = std::move(options.registerComponents);
    config.templateFolders = std::move(options.templateFolders);
    m_engine = std::make_unique<engine::Engine>(std::move(config));
    m_engine->device().SetEchoToStderr(false);
    if (options.loadMainScene) m_engine->LoadMainScene();
}

SceneHarness::~SceneHarness() = default;

engine::Scene& SceneHarness::scene() { return m_engine->scene(); }

GameObject& SceneHarness::Instantiate(std::string_view templatePath) {
    const engine::Template* tpl = m_engine->resources().LoadTemplate(templatePath);
    if (!tpl) {
        ADD_FAILURE() << "no template " << templatePath << " under " << m_engine->resources().root();
        throw std::runtime_error("missing template");
    }
    return engine::Instantiate(scene(), *tpl);
}

void SceneHarness::Step(int frames) {
    for (int i = 0; i < frames; ++i) m_engine->Step(kFrameTime);
}

void SceneHarness::AdvanceSeconds(float seconds) {
    const double start = scene().clock().timeAsDouble();
    while (scene().clock().timeAsDouble() - start < static_cast<double>(seconds) - 1e-6) Step();
}

GameObject* SceneHarness::Find(std::string_view path) const {
    engine::Scene& s = m_engine->scene();
    const std::size_t slash = path.find('/');
    if (GameObject* root = s.FindRoot(path.substr(0, slash))) {
        if (slash == std::string_view::npos) return root;
        if (GameObject* found = root->Find(path.substr(slash + 1))) return found;
    }
    for (std::size_t i = 0; i < s.rootCount(); ++i) {
        if (GameObject* found = FindBelow(*s.root(i), path)) return found;
    }
    return nullptr;
}

bool SceneHarness::IsActive(std::string_view path) const {
    const GameObject* object = Find(path);
    return object && object->activeInHierarchy();
}

std::string SceneHarness::Text(std::string_view path) const {
    const GameObject* object = Find(path);
    const engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    if (!text) {
        ADD_FAILURE() << (object ? "no Text on " : "no node ") << path;
        return {};
    }
    return text->text();
}

Vector2 SceneHarness::CentreOf(std::string_view path, const char* action) const {
    const GameObject* object = Find(path);
    if (!object) {
        ADD_FAILURE() << action << ": no node " << path;
        return {-1.0f, -1.0f};
    }
    if (!object->activeInHierarchy()) ADD_FAILURE() << action << ": node " << path << " is inactive";
    Vector2 corners[4];
    object->transform().WorldCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

void SceneHarness::Pointer(engine::PointerKind kind, Vector2 position) {
    engine::PointerInput input;
    input.kind = kind;
    input.position = position;
    m_engine->events().PostPointer(input);
}

void SceneHarness::Click(std::string_view path) {
    const Vector2 centre = CentreOf(path, "Click");
    Pointer(engine::PointerKind::Down, centre);
    Pointer(engine::PointerKind::Up, centre);
    Step();
}

void SceneHarness::Drag(std::string_view path, float dx) { Drag(CentreOf(path, "Drag"), dx); }

void SceneHarness::Drag(Vector2 point, float dx) {
    constexpr int kMoves = 5;
    Pointer(engine::PointerKind::Down, point);
    Step();
    for (int i = 1; i <= kMoves; ++i) {
        Pointer(engine::PointerKind::Move, {point.x + dx * static_cast<float>(i) / kMoves, point.y});
        Step();
    }
    Pointer(engine::PointerKind::Up, {point.x + dx, point.y});
    Step();
}
