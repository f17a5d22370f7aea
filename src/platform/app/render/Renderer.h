#pragma once
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/render/FontSet.h"
#include "platform/app/render/TextCache.h"
#include "platform/app/render/TextureCache.h"
#include "platform/scene/Math.h"

namespace engine {

class GameObject;
class Scene;
class Image;
class Sprite;
class Text;

// Draws a scene into an SDL_Renderer it is given (and does not own).
//
// A frame is drawn into a target texture of the logical screen size, so what a screenshot
// reads back is the whole logical screen whatever the window is; Present then copies that
// texture into the window, letterboxed. Objects draw in hierarchy order (parents before
// children, siblings in order); inactive objects and disabled components draw nothing.
// The scene is y up, SDL is y down: the flip happens once, where world points become
// screen points. In steady state a frame allocates nothing.
//
// A software frame costs what its pixels cost, so each draw is made a plain copy where it
// can be: sprites come baked to the size and turn they are drawn at (TextureCache), in the
// target's pixel layout, and a first draw that covers the whole target opaquely (the
// background) stands in for the clear.
class Renderer {
public:
    static constexpr Color kBackground{0.05f, 0.07f, 0.16f, 1.0f};  // dark navy

    // Throws std::runtime_error if the font cannot be opened or the target cannot be made.
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile, Vector2 logicalSize = {1080.0f, 1920.0f});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;
    ~Renderer();

    // Draws the scene into the logical-size target. The target follows the scene's screen
    // size if that changes.
    void Render(Scene& scene);
    // Copies the last frame into the window, letterboxed, and presents it.
    void Present();
    // Writes the last frame (the full logical screen) as a PNG. False, with the reason in
    // SDL_GetError, if reading back or writing fails.
    bool SavePng(const std::string& file);

    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    Vector2 logicalSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    TextCache& textCache() { return m_texts; }
    TextureCache& textures() { return m_textures; }
    void SetBackground(Color color) { m_background = color; }
    // A short tag drawn over every frame in the top left corner, outside the scene (the
    // "Replay" tag of a watched recording); empty for none.
    void SetCaption(std::string caption) { m_caption = std::move(caption); }

private:
    void MakeTarget(int width, int height);
    void DrawObject(GameObject& object, float groupAlpha);
    void DrawImage(const Image& image, float groupAlpha);
    void DrawText(const Text& text, float groupAlpha);
    // Draws the sprite over the world quad bl, br, tr, tl: as a copy of a baked texture when
    // the quad is upright or a turned rect, else as DrawQuad does.
    void DrawSprite(const Sprite& sprite, const Vector2 world[4], SDL_Color color);
    void DrawCaption();
    // Draws `texture` (or a plain colour if null) over the world quad bl, br, tr, tl.
    void DrawQuad(SDL_Texture* texture, const Vector2 world[4], SDL_Color color);
    void Copy(SDL_Texture* texture, bool opaque, SDL_Color color, const SDL_Rect& dst);
    // Clears the target to the background colour before the frame's first draw, unless that
    // draw (`coversTarget`) paints every pixel of it opaquely anyway.
    void ClearBeforeFirstDraw(bool coversTarget);

    // A world quad on screen: what kind of copy draws it.
    struct ScreenQuad {
        enum class Shape { Upright, Turned, Skewed, Empty };
        Shape shape = Shape::Skewed;
        SDL_FPoint points[4]{};  // bl, br, tr, tl
        SDL_Rect rect{};         // Upright: on whole pixels
        float width = 0.0f;      // Turned: the unturned size, its centre and its turn
        float height = 0.0f;
        SDL_FPoint centre{};
        double angle = 0.0;  // degrees, clockwise on screen
        bool mirrored = false;
    };
    ScreenQuad ToScreenQuad(const Vector2 world[4]) const;
    SDL_FPoint ToScreen(Vector2 world) const;

    SDL_Renderer* m_renderer;
    FontSet m_fonts;
    TextureCache m_textures;
    TextCache m_texts;
    SDL_Texture* m_target = nullptr;
    int m_width = 0;
    int m_height = 0;
    Color m_background = kBackground;
    bool m_clearPending = false;
    std::string m_caption;
    SDL_Vertex m_vertices[4]{};  // reused by every rotated quad
};

}  // namespace engine
