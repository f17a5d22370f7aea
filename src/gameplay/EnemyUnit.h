#pragma once
#include "gameplay/EnemyAttribute.h"
#include "platform/anim/Sequence.h"
#include "platform/scene/Component.h"

namespace engine {
class Animator;
class BoxCollider2D;
class CanvasGroup;
class Image;
class Text;
}  // namespace engine

namespace blockshot {

class BlockFeedback;
class EnemyMove;

// One numbered block of a row: shows its hit points, takes hits from bullets, turns big or
// starred, and dies with an animation and the block-death effect.
class EnemyUnit : public engine::Component {
public:
    EnemyAttribute m_enemyAttribute;
    float m_fHp = 0.0f;      // remaining hit points; 0 or below is dead
    float m_fTempHp = 0.0f;  // what the label shows; counts down to m_fHp
    engine::RectTransform* m_rect = nullptr;
    engine::Image* m_image = nullptr;
    engine::BoxCollider2D* m_boxCollider = nullptr;
    engine::CanvasGroup* m_canvasGroup = nullptr;
    engine::Text* m_text = nullptr;
    engine::RectTransform* m_rectText = nullptr;
    engine::GameObject* m_objStar = nullptr;
    engine::Image* m_imgDeath = nullptr;
    engine::Animator* m_aniDeath = nullptr;
    int m_iTempSpriteID = 0;
    bool m_bIsCrit = false;
    int m_iTemp = 0;
    engine::Sequence mySequence;
    EnemyMove* m_enemyMove = nullptr;
    float m_iLifeDown = 1.0f;
    int m_iNum = 0;
    bool m_bIsFlag = false;  // the big-block check is due on the next frame

    // Applies m_enemyAttribute: size, sprite, hit points, label, empty slot, weakened block.
    void Init();
    // Shrinks the star marker on narrow screens.
    void SetStarSize();
    // The star's size on a screen narrower than the reference, where it is not scaled; on
    // others it keeps its template's size.
    static constexpr engine::Vector2 kNarrowStarSize{47.5f, 45.5f};
    // The picture a weakened block wears, of the set the date picks.
    static constexpr std::size_t kWeakSprite = 4;
    static bool NarrowStar(engine::Vector2 screen) { return screen.x < 900.0f; }
    // Kills the block; `_bIs` when a star takes the whole row.
    void EnemyDeath(bool _bIs);

    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    BlockFeedback* m_feedback = nullptr;  // the look of hits, when the block has one

    void ShowLabel(float hp);
    void ShowBoom();
    const std::vector<const engine::Sprite*>& BlockSprites() const;
};

}  // namespace blockshot
