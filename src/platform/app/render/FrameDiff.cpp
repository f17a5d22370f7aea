#include "platform/app/render/FrameDiff.h"

#include <bit>
#include <cstring>
#include <functional>

#include "platform/app/render/DirtyTiles.h"
#include "platform/app/render/DrawList.h"

namespace engine {

namespace {

std::uint64_t Mix(std::uint64_t h, std::uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

std::uint64_t FloatBits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    return bits;
}

std::uint64_t ColorBits(SDL_Color c) {
    return (std::uint64_t{c.r} << 24) | (std::uint64_t{c.g} << 16) | (std::uint64_t{c.b} << 8) | c.a;
}

// Equal draws hash alike; what tells most draws apart (texture, place) goes in first.
std::uint64_t Hash(const Draw& d) {
    std::uint64_t h = std::hash<const void*>{}(d.texture);
    h = Mix(h, d.textureSerial);
    h = Mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.rect.x)) << 32) | static_cast<std::uint32_t>(d.rect.y));
    h = Mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(d.rect.w)) << 32) | static_cast<std::uint32_t>(d.rect.h));
    h = Mix(h, ColorBits(d.color) | (static_cast<std::uint64_t>(d.kind) << 40) | (static_cast<std::uint64_t>(d.blend) << 48));
    if (d.kind == Draw::Kind::Turned) h = Mix(h, FloatBits(static_cast<float>(d.angle)));
    if (d.kind == Draw::Kind::Geometry) {
        for (const SDL_Vertex& v : d.vertices) h = Mix(h, (FloatBits(v.position.x) << 32) | FloatBits(v.position.y));
    }
    return h;
}

// A draw that sets every pixel of its rect whatever lay there: an opaque copy or fill.
bool PaintsOver(const Draw& d) {
    return (d.kind == Draw::Kind::Copy || d.kind == Draw::Kind::Fill) && d.blend == SDL_BLENDMODE_NONE;
}

}  // namespace

FrameDiff::FrameDiff() {
    // A frame of a list's room fits without growing, as DrawList's own room does.
    m_slots.reserve(std::bit_ceil(DrawList::kRoom * 2 + 1));
    m_matchedBefore.reserve(DrawList::kRoom);
    m_matchedAfter.reserve(DrawList::kRoom);
}

void FrameDiff::Mark(const DrawList& before, const DrawList& after, DirtyTiles& dirty) {
    const std::size_t slots = std::bit_ceil(before.size() * 2 + 1);
    m_slots.assign(slots, Slot{});
    const std::size_t mask = slots - 1;
    // Linear probing, filled in list order: equal hashes meet in rising index order.
    for (std::size_t i = 0; i < before.size(); ++i) {
        const std::uint64_t h = Hash(before[i]);
        std::size_t s = static_cast<std::size_t>(h) & mask;
        while (m_slots[s].index != 0) s = (s + 1) & mask;
        m_slots[s] = Slot{h, static_cast<std::uint32_t>(i + 1)};
    }
    m_matchedBefore.assign(before.size(), 0);
    m_matchedAfter.assign(after.size(), 0);

    std::size_t next = 0;  // the first old draw a match may take
    for (std::size_t i = 0; i < after.size(); ++i) {
        const Draw& draw = after[i];
        const std::uint64_t h = Hash(draw);
        for (std::size_t s = static_cast<std::size_t>(h) & mask; m_slots[s].index != 0; s = (s + 1) & mask) {
            const std::size_t old = m_slots[s].index - 1;
            if (m_slots[s].hash != h || old < next || !(before[old] == draw)) continue;
            m_matchedBefore[old] = 1;
            m_matchedAfter[i] = 1;
            next = old + 1;
            break;
        }
    }
    // Matched draws keep their order, so a matched opaque draw has the same matched draws after
    // it in both frames: a pixel under it is the same in both unless an unmatched draw of
    // either frame comes later over it.
    MarkUnmatched(after, m_matchedAfter, dirty);
    MarkUnmatched(before, m_matchedBefore, dirty);
}

void FrameDiff::MarkUnmatched(const DrawList& draws, const std::vector<std::uint8_t>& matched, DirtyTiles& dirty) {
    // From the last draw back, so that what covers a draw is known when it comes.
    for (std::size_t i = draws.size(); i-- > 0;) {
        const Draw& draw = draws[i];
        if (!matched[i]) {
            dirty.Mark(draw.rect);
        } else if (PaintsOver(draw)) {
            dirty.Cover(draw.rect);
        }
    }
    dirty.Uncover();
}

}  // namespace engine
