#pragma once
#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/render/DirtyTiles.h"
#include "platform/app/render/DrawList.h"
#include "platform/app/render/FontSet.h"
#include "platform/app/render/FrameDiff.h"
#include "platform/app/render/Letterbox.h"
#include "platform/app/render/TextCache.h"
#include "platform/app/render/TextureCache.h"
#include "platform/app/render/TextureSerials.h"
#include "platform/scene/Math.h"

namespace engine {

class DrawAhead;
class GameObject;
class Scene;
class Image;
class Sprite;
class Text;

// Draws a scene into an SDL_Renderer it is given (and does not own).
//
// A frame is drawn straight into the renderer's output (the window, the canvas, a headless
// surface) at the output's own size: the logical screen is scaled to fit and letterboxed
// (see Letterbox), and everything in it is drawn at the size it covers there, so no pass
// scales a whole frame and no render target is bound per frame. A screenshot is the whole
// logical screen whatever the output is: it draws the scene once more at the logical size.
// Objects draw in hierarchy order (parents before children, siblings in order); inactive
// objects and disabled components draw nothing. The scene is y up, SDL is y down: the flip
// happens once, where world points become output points. In steady state a frame
// allocates nothing.
//
// A software frame costs what its pixels cost, so each draw is made a plain copy where it
// can be: sprites come baked to the size and turn they are drawn at (TextureCache), labels
// are rendered at the pixel size they are drawn at, in the output's pixel layout, and a
// first draw that covers the whole screen opaquely (the background) stands in for the clear.
// And where the output keeps its pixels between frames (SDL's software renderer), a frame
// draws only what changed: the frame's draws are recorded (DrawList), compared with the
// last frame's (FrameDiff), and played again only over the tiles that differ (DirtyTiles);
// a window then shows just those parts anew.
class Renderer {
public:
    static constexpr Color kBackground{0.05f, 0.07f, 0.16f, 1.0f};  // dark navy

    // Throws std::runtime_error if the font cannot be opened.
    Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile, Vector2 logicalSize = {1080.0f, 1920.0f});
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Draws the scene into the output, letterboxed at the output's size; the logical size
    // is the scene's screen size.
    void Render(Scene& scene);
    // Shows what Render drew.
    void Present();
    // For an output that is drawn into here but shown by someone else (a surface the browser's
    // canvas shows): Present calls `show` instead of presenting through SDL, saying whether the
    // frame changed anything.
    void ShowThrough(std::function<void(bool changed)> show) { m_show = std::move(show); }
    // The output no longer shows the last frame (a window was exposed, say): the next frame
    // is drawn and shown whole.
    void Invalidate() { m_outputHolds = false; }
    // Draws with another SDL renderer from now on: the textures made so far are let go (they
    // belong to the old one), then `replace` is called, which destroys the old renderer and
    // returns the new one; sprites and labels are made again for it as they are drawn, and
    // the next frame is drawn whole. False if `replace` gives none: nothing can be drawn then.
    bool Rebind(const std::function<SDL_Renderer*()>& replace);
    // Draws the scene at its full logical size (not the output's) and writes that as a PNG;
    // the output keeps the frame it had. False, with the reason in SDL_GetError, if drawing,
    // reading back or writing fails.
    bool SavePng(Scene& scene, const std::string& file);

    // The surface a software renderer made over a surface (not a window) draws into: draws
    // are then written into it straight where they can be (see DrawPlayer). A window's
    // surface is found without this.
    void SetOutputSurface(SDL_Surface* surface) { m_outputSurface = surface; }

    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    Vector2 logicalSize() const { return {static_cast<float>(m_width), static_cast<float>(m_height)}; }
    TextCache& textCache() { return *m_texts; }
    TextureCache& textures() { return *m_textures; }
    void SetBackground(Color color) { m_background = color; }
    // A short tag drawn over every frame in the top left corner, outside the scene (the
    // "Replay" tag of a watched recording); empty for none.
    void SetCaption(std::string caption) { m_caption = std::move(caption); }
    // Output pixels the last frame drew (all of them when it was drawn whole).
    long long drawnPixels() const { return m_drawnPixels; }

private:
    static bool KeepsPixels(SDL_Renderer* renderer);
    // Records one frame of the scene through `box`, then plays it into whatever SDL draws
    // into now; `toOutput` is false for a screenshot's target, which never keeps a frame.
    void DrawFrame(Scene& scene, const Letterbox& box, int outputWidth, int outputHeight, bool toOutput);
    // Plays the recorded frame: only over what changed where the output holds the last one.
    void Play(const Letterbox& box, int outputWidth, int outputHeight, bool toOutput);
    // What the software renderer draws into now, when draws may be written there straight.
    SDL_Surface* OutputSurface() const;
    void DrawBars(const Letterbox& box, int outputWidth, int outputHeight);
    // `offset`: the draw offsets of the object's parents, summed (see RectTransform).
    void DrawObject(GameObject& object, float groupAlpha, Vector2 offset);
    void DrawImage(const Image& image, float groupAlpha, Vector2 offset);
    void DrawText(const Text& text, float groupAlpha, Vector2 offset);
    // Draws the sprite over the world quad bl, br, tr, tl: as a copy of a baked texture when
    // the quad is upright or a turned rect, else as DrawQuad does.
    void DrawSprite(const Image& image, const Sprite& sprite, const Vector2 world[4], SDL_Color color);
    // Has the frames of the image's animator baked at width x height in coming frames.
    void BakeOtherFramesSoon(const Image& image, int width, int height);
    // Queues the copies of the wishes not yet taken, at the sizes this output draws them at.
    void TakeWishes(const DrawAhead& wishes);
    void DrawCaption();
    // A picture to draw: a texture, its serial and its size.
    struct Picture {
        SDL_Texture* texture = nullptr;
        std::uint64_t serial = 0;
        int width = 0;
        int height = 0;
    };
    // Draws `picture` (or a plain colour if it has no texture) over the world quad bl, br,
    // tr, tl, blending as `blend` says.
    void DrawQuad(const Picture& picture, const Vector2 world[4], SDL_Color color, SDL_BlendMode blend);
    // `light`: see Draw::light.
    void AddCopy(const Picture& picture, const SDL_Rect& dst, SDL_Color color, SDL_BlendMode blend, std::uint32_t light = 0);
    void AddFill(const SDL_Rect& rect, SDL_Color color, SDL_BlendMode blend);
    // Clears the screen to the background colour before the frame's first draw, unless that
    // draw (`coversScreen`) paints every pixel of it opaquely anyway.
    void ClearBeforeFirstDraw(bool coversScreen);

    // A world quad on screen: what kind of copy draws it.
    struct ScreenQuad {
        enum class Shape { Upright, Turned, Skewed, Empty };
        Shape shape = Shape::Skewed;
        SDL_FPoint points[4]{};  // bl, br, tr, tl
        SDL_Rect rect{};         // Upright: on whole pixels, edge by edge
        SDL_Rect sized{};        // Upright: on whole pixels, the size rounded as a size
        float width = 0.0f;      // Turned: the unturned size, its centre and its turn
        float height = 0.0f;
        SDL_FPoint centre{};
        double angle = 0.0;  // degrees, clockwise on screen
        bool mirrored = false;
    };
    ScreenQuad ToScreenQuad(const Vector2 world[4]) const;
    SDL_FPoint ToScreen(Vector2 world) const;

    SDL_Renderer* m_renderer;
    SDL_Surface* m_outputSurface = nullptr;
    TextureSerials m_serials;
    FontSet m_fonts;
    std::unique_ptr<TextureCache> m_textures;
    std::unique_ptr<TextCache> m_texts;
    int m_width = 0;   // the logical screen
    int m_height = 0;
    Letterbox m_box;   // where this frame's logical screen lands
    bool m_lightsWritten = false;  // this frame's copies are written by a SurfaceWriter
    Color m_background = kBackground;
    bool m_clearPending = false;
    std::string m_caption;

    // The frame being recorded, and the one the output shows (while m_outputHolds).
    DrawList m_frame;
    DrawList m_shown;
    bool m_keepsPixels = false;  // SDL's software renderer: the output holds what was drawn
    bool m_outputHolds = false;
    Letterbox m_shownBox;
    int m_shownWidth = 0;
    int m_shownHeight = 0;
    FrameDiff m_diff;
    DirtyTiles m_dirty;
    bool m_presentDirtyOnly = false;  // the last frame drew only m_dirty's rects
    std::function<void(bool changed)> m_show;
    long long m_drawnPixels = 0;
    std::size_t m_wishesTaken = 0;  // of the scene's DrawAhead, at m_wishScale
    float m_wishScale = 0.0f;
};

}  // namespace engine
