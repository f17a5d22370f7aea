#pragma once
#include "platform/scene/Component.h"

namespace engine {

class GameObject;
class LocalRewardedVideoService;
class Scene;
class Text;

// What the viewer sees while a stand-in video "plays": a full-screen panel that swallows the
// pointer, a countdown and a close button. It stays the last root, so it draws over
// everything and is hit first, even when the game adds roots after it.
class RewardedVideoOverlay : public Component {
public:
    // Builds the overlay tree and puts it into the scene as the last root.
    static GameObject& Build(Scene& scene, LocalRewardedVideoService& service);

    // The service is going away first; the overlay must not call it any more.
    void Detach() { m_service = nullptr; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void ShowSecondsLeft();

    LocalRewardedVideoService* m_service = nullptr;
    Text* m_countdown = nullptr;
    int m_shownSeconds = -1;  // what the countdown text says now, so it is rebuilt once a second
};

}  // namespace engine
