#include "desktop/DialogLook.h"

#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace blockshot {

namespace {
constexpr engine::Color kDim{0.02f, 0.02f, 0.08f, 0.82f};
constexpr engine::Vector2 kCentre{0.5f, 0.5f};
}  // namespace

engine::GameObject& DialogLook::Backdrop(engine::Scene& scene, const char* name) {
    auto root = scene.CreateDetached(name);
    root->transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    root->transform().SetSizeDelta({0.0f, 0.0f});
    root->AddComponent<engine::Image>().SetColor(kDim);
    return scene.Adopt(std::move(root));
}

void DialogLook::Title(engine::Scene& scene, engine::GameObject& parent, std::string text, float y, float fontSize) {
    engine::GameObject& node = engine::UiBuilder::AddChild(scene, parent, "Title", kCentre, {0.0f, y}, {860.0f, 140.0f});
    engine::UiBuilder::AddLabel(node, std::move(text), fontSize, scene.canvasScale());
}

void DialogLook::Caption(engine::Scene& scene, engine::GameObject& parent, std::string text, float y) {
    engine::GameObject& node = engine::UiBuilder::AddChild(scene, parent, "Caption", kCentre, {0.0f, y}, {880.0f, 80.0f});
    engine::UiBuilder::AddLabel(node, std::move(text), 36.0f, scene.canvasScale());
}

namespace {

engine::Button& ButtonOfSize(engine::Scene& scene, engine::GameObject& parent, const char* name, std::string label,
                             const char* sprite, float y, engine::Vector2 size, float fontSize) {
    engine::GameObject& node = engine::UiBuilder::AddChild(scene, parent, name, kCentre, {0.0f, y}, size);
    engine::Image& image = node.AddComponent<engine::Image>();
    if (engine::ResourceStore* store = scene.services().resources) image.SetSprite(store->LoadSprite(sprite));
    engine::GameObject& text = engine::UiBuilder::AddFill(scene, node, "Label");
    engine::UiBuilder::AddLabel(text, std::move(label), fontSize, scene.canvasScale());
    return node.AddComponent<engine::Button>();
}

}  // namespace

engine::Button& DialogLook::AddButton(engine::Scene& scene, engine::GameObject& parent, const char* name, std::string label,
                                      const char* sprite, float y) {
    return ButtonOfSize(scene, parent, name, std::move(label), sprite, y, {520.0f, 150.0f}, 56.0f);
}

engine::Button& DialogLook::AddSmallButton(engine::Scene& scene, engine::GameObject& parent, const char* name, std::string label,
                                           const char* sprite, float y) {
    return ButtonOfSize(scene, parent, name, std::move(label), sprite, y, {340.0f, 100.0f}, 40.0f);
}

void DialogLook::BringToFront(engine::Scene& scene, engine::GameObject& root) {
    if (!root.parent()) root.SetSiblingIndex(scene.rootCount() - 1);
}

}  // namespace blockshot
