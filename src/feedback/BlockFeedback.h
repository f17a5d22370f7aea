#pragma once
#include <array>

#include "platform/scene/Component.h"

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
// Children of the block: "Cracks" and "Flash" (images drawn over the block, under its
// number) and "Crit" (a label); any may be missing. The flash steps through sprites with
// their fade baked in ("block_flash_1".."_4", "block_flash_gold_1".."_4"): a faded copy of a
// sprite is the software renderer's slowest draw.
class BlockFeedback : public engine::Component {
public:
    // The flash's steps, dimmest first: white, and gold for a critical hit.
    struct FlashSprites {
        std::array<const engine::Sprite*, 4> white{};
        std::array<const engine::Sprite*, 4> gold{};
    };
    static FlashSprites LoadFlashSprites(engine::ResourceStore& store);

    // The block was set up afresh: no flash, pop or crit left over; cracks when `weakened`.
    void Reset(bool weakened);
    void Hit(bool critical);
    // The block breaks: its flash and cracks go with its picture; a rising "CRIT" plays on.
    void Broke();

    bool flashing() const { return m_flashLeft > 0.0f; }
    // 0 (no flash) to 4 (brightest), and whether it is a critical hit's gold one.
    int flashStep() const { return m_flashStep; }
    bool flashIsGold() const { return m_critical; }
    bool popping() const { return m_popLeft > 0.0f; }
    bool showingCrit() const { return m_critLeft > 0.0f; }

protected:
    void Awake() override;
    void Update() override;

private:
    void ShowFlash(int step);
    void ShowPop(float scale);
    void ShowCrit(float progress);

    engine::Image* m_flash = nullptr;
    engine::GameObject* m_cracks = nullptr;
    engine::Text* m_crit = nullptr;
    engine::RectTransform* m_label = nullptr;  // the number, "node/Text"
    FlashSprites m_flashes;
    float m_flashLeft = 0.0f;
    float m_flashLength = 0.0f;
    int m_flashStep = 0;
    bool m_critical = false;
    float m_popLeft = 0.0f;
    float m_popLength = 0.0f;
    float m_popPeak = 1.0f;
    float m_critLeft = 0.0f;
};

}  // namespace blockshot
