#pragma once
#include <cstdint>

namespace engine {

// Numbers every texture the renderer's caches make, once and for all: a texture freed and a
// new one made at the same address must never pass for the same picture (the renderer
// compares one frame's draws with the last frame's to redraw only what changed).
class TextureSerials {
public:
    std::uint64_t Next() { return ++m_last; }

private:
    std::uint64_t m_last = 0;
};

}  // namespace engine
