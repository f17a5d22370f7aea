#pragma once
#include <unistd.h>
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/render/HeadlessCanvas.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Image.h"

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

// A 200 x 400 scene drawn on a headless canvas, one frame at a time.
class CanvasTest : public ::testing::Test {
protected:
    static constexpr engine::Vector2 kScreen{200.0f, 400.0f};

    engine::Image& AddImage(const char* name, float x, float y, float w, float h, engine::Color color,
                            engine::GameObject* parent = nullptr) {
        engine::GameObject& o = scene.CreateObject(name, parent);
        Place(o, x, y, w, h);
        engine::Image& image = o.AddComponent<engine::Image>();
        image.SetColor(color);
        return image;
    }

    // Renders one frame and reads the PNG back.
    std::unique_ptr<Png> Shot(const char* name) {
        const auto file = TempPng(name);
        EXPECT_TRUE(canvas.renderer().SavePng(scene, file.string())) << SDL_GetError();
        return std::make_unique<Png>(file);
    }

    engine::Scene scene{kScreen};
    engine::HeadlessCanvas canvas{FontFile(), kScreen};
};

}  // namespace rendertest
