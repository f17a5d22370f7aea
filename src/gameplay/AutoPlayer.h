#pragma once
#include <string>
#include <vector>

#include "gameplay/RunTally.h"
#include "platform/scene/Math.h"

namespace engine {
class EventSystem;
class GameObject;
class Scene;
}  // namespace engine

namespace blockshot {

class EnemyUnit;

// A simple built-in player for --autoplay: it presses "Game" on the main screen, banks on the
// end screen, and during a run keeps a finger on the field, sliding the shooter under the
// weakest spot of the nearest row above it (a gap when there is one). It only sends pointer
// input, exactly as a player's finger would.
class AutoPlayer {
public:
    // Its distances are field units (pixels of a field 1080 wide), so it plays alike at any size.
    static constexpr float kMaxFingerSpeed = 40.0f;  // per frame

    explicit AutoPlayer(engine::Scene& scene);

    // Once per frame, before the frame runs.
    void Act(engine::EventSystem& events);

    // "autoplay: 3 runs finished, scores 75, 165, 80 (best 165)", from the launch's tally.
    static std::string Summary(const RunTally& runs);

private:
    void PressButton(engine::EventSystem& events, const char* path);
    void Steer(engine::EventSystem& events);
    float TargetX(float shooterX, float shooterY);
    // The live blocks' components, into m_blocks.
    void CollectBlocks();
    void LiftFinger(engine::EventSystem& events);

    // A live block on the field, read once per frame.
    struct LiveBlock {
        float x;
        float y;
        float halfWidth;
        float hp;
    };

    engine::Scene* m_scene;
    engine::GameObject* m_rows = nullptr;  // "Game/Enemy": the rows, whose blocks are the only live ones
    float m_scale;  // pixels per field unit
    std::vector<EnemyUnit*> m_blocks;  // reused every frame
    std::vector<LiveBlock> m_live;     // reused every frame
    bool m_wasMoving = false;
    bool m_fingerDown = false;
    engine::Vector2 m_finger;
    int m_menuWait = 0;
};

}  // namespace blockshot
