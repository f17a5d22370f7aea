#pragma once
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace blockshot {

class EnemyUnit;

// The block's "Death" child: plays the shatter animation and, when it has played, leaves the
// block invisible and ready for the next layout.
class EnemyDeath : public engine::Component {
public:
    static constexpr std::string_view kEndEvent = "SetEnemyDeathAttribute";

    EnemyUnit* m_enemyUnit = nullptr;
    engine::Image* m_imgDeath = nullptr;
    engine::Animator* m_aniDeath = nullptr;

    // End of the death animation; also called by the clear-down of a run.
    void SetEnemyDeathAttribute();
    engine::Animator* animator() const;

    void OnAnimationEvent(std::string_view eventName) override;

protected:
    void Start() override;

private:
    void Fetch();
};

}  // namespace blockshot
