#pragma once
#include <span>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {
class Image;
class ResourceStore;
class Sprite;
class Text;
}  // namespace engine

namespace blockshot {

// What a block shows of the hits it takes, over what the rules draw: a short white flash at
// every hit, gold, longer and with "CRIT" rising over the block for a critical (double) hit;
// its number popping as it starts to count down; and cracks over the one block of a row that
// is weakened. Nothing here changes what the block is or does.
//
// The flash and the cracks are the block's own picture lit and overlaid (Image::SetLight,
// SetOverlay), so neither is a second blended draw over it; a "Crit" child (a label) rises
// over it, if the block has one. The flash steps through a few fixed amounts of light, so
// each can have a copy of the block made ahead.
class BlockFeedback : public engine::Component {
public:
    // The cracks a weakened block wears over its picture, and the lights of a plain hit's
    // flash, the look blocks take most: looks of its picture to have made before they show.
    // (A critical hit's rarer gold is laid on as the block is drawn.)
    static const engine::Sprite* LoadCracks(engine::ResourceStore& store);
    static std::span<const engine::Color> PlainFlashLights();

    // The block was set up afresh: no flash, pop or crit left over; cracks when `weakened`.
    void Reset(bool weakened);
    void Hit(bool critical);
    // The block breaks: its flash and cracks go with its picture; a rising "CRIT" plays on.
    void Broke();

    bool flashing() const { return m_flashLeft > 0.0f; }
    // 0 (no flash) to 4 (brightest), and whether it is a critical hit's gold one.
    int flashStep() const { return m_flashStep; }
    bool flashIsGold() const { return m_critical; }
    bool cracked() const;
    bool popping() const { return m_popLeft > 0.0f; }
    bool showingCrit() const { return m_critLeft > 0.0f; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowFlash(int step);
    // 1 shows the pop's peak, 0 the number at its own size.
    void ShowPop(float strength);
    void ShowCrit(float progress);

    engine::Image* m_image = nullptr;  // the block's own
    const engine::Sprite* m_cracks = nullptr;
    engine::Text* m_crit = nullptr;
    engine::RectTransform* m_label = nullptr;  // the number, "node/Text"
    float m_flashLeft = 0.0f;
    float m_flashLength = 0.0f;
    int m_flashStep = 0;
    bool m_critical = false;
    float m_popLeft = 0.0f;
    float m_popLength = 0.0f;
    float m_popPeak = 1.0f;
    int m_popSizes = 1;
    float m_critLeft = 0.0f;
};

}  // namespace blockshot
