#pragma once
#include <string>

namespace engine {
class Button;
class GameObject;
class Scene;
}  // namespace engine

namespace blockshot {

// The look the desktop's own overlays share with the game's screens: a dim full-screen
// backdrop that takes every click, a big title, a caption and the game's glossy buttons.
// Positions are design units from the screen's centre.
class DialogLook {
public:
    static engine::GameObject& Backdrop(engine::Scene& scene, const char* name);
    static void Title(engine::Scene& scene, engine::GameObject& parent, std::string text, float y, float fontSize = 96.0f);
    static void Caption(engine::Scene& scene, engine::GameObject& parent, std::string text, float y);
    static engine::Button& AddButton(engine::Scene& scene, engine::GameObject& parent, const char* name, std::string label,
                                     const char* sprite, float y);
    // A smaller one, for a side action beneath the main ones.
    static engine::Button& AddSmallButton(engine::Scene& scene, engine::GameObject& parent, const char* name, std::string label,
                                          const char* sprite, float y);
    // A root drawn over everything else (and so hit first).
    static void BringToFront(engine::Scene& scene, engine::GameObject& root);
};

}  // namespace blockshot
