#pragma once
#include <filesystem>
#include <utility>
#include <vector>

#include "platform/ui/FontMetrics.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The game font opened once per pixel size. Sizes are few (a screen uses a handful), so a
// flat list beats a map and a lookup never allocates.
class FontSet : public FontMetrics {
public:
    // Throws std::runtime_error naming the file if it cannot be opened as a font.
    explicit FontSet(std::filesystem::path fontFile);
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;
    ~FontSet() override;

    // The font at `pixelSize` (clamped to 1..kMaxSize), opened on first use; nullptr only if
    // SDL_ttf fails for that size.
    TTF_Font* Get(int pixelSize);
    Vector2 Measure(const std::string& text, int pixelSize) override;

    static constexpr int kMaxSize = 512;

private:
    std::filesystem::path m_fontFile;
    std::vector<std::pair<int, TTF_Font*>> m_fonts;
};

}  // namespace engine
