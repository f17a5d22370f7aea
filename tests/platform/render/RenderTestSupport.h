#pragma once
#include <unistd.h>
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "platform/scene/Scene.h"

namespace rendertest {

// The game font: the build's copy when the assets are built, else the system's.
inline std::filesystem::path FontFile() {
    const std::filesystem::path built = std::filesystem::path(BLOCKSHOT_TEST_ASSETS) / "Fonts/DejaVuSans-Bold.ttf";
    if (std::filesystem::exists(built)) return built;
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
}

inline std::filesystem::path TempPng(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("blockshot_render_" + name + "-" + std::to_string(::getpid()) + ".png");
}

// Puts an object's rect at (x, y) bottom-left, w x h, in screen pixels (y up).
inline void Place(engine::GameObject& object, float x, float y, float w, float h) {
    engine::RectTransform& rect = object.transform();
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    rect.SetAnchoredPosition({x, y});
    rect.SetSizeDelta({w, h});
}

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// A PNG read back as RGB, addressed like the file: y down from the top row.
class Png {
public:
    explicit Png(const std::filesystem::path& file) {
        if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
            m_surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    Png(const Png&) = delete;
    Png& operator=(const Png&) = delete;
    ~Png() { SDL_FreeSurface(m_surface); }

    bool ok() const { return m_surface != nullptr; }
    int width() const { return m_surface->w; }
    int height() const { return m_surface->h; }
    Rgb At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(m_surface->pixels) + y * m_surface->pitch;
        const Uint32 p = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
    }
    bool SameAs(const Png& other) const {
        if (width() != other.width() || height() != other.height()) return false;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                const Rgb a = At(x, y), b = other.At(x, y);
                if (a.r != b.r || a.g != b.g || a.b != b.b) return false;
            }
        }
        return true;
    }

private:
    SDL_Surface* m_surface = nullptr;
};

}  // namespace rendertest
