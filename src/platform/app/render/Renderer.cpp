#include "platform/app/render/Renderer.h"

#include <SDL_image.h>

#include <cmath>
#include <stdexcept>

#include "platform/scene/Scene.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
    if (v <= 0.0f) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<Uint8>(v * 255.0f + 0.5f);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* renderer, const std::filesystem::path& fontFile, Vector2 logicalSize)
    : m_renderer(renderer), m_fonts(fontFile), m_textures(renderer), m_texts(renderer, m_fonts) {
    if (!m_renderer) throw std::runtime_error("Renderer needs an SDL renderer");
    MakeTarget(static_cast<int>(std::lround(logicalSize.x)), static_cast<int>(std::lround(logicalSize.y)));
}

Renderer::~Renderer() {
    if (m_target) SDL_DestroyTexture(m_target);
}

void Renderer::MakeTarget(int width, int height) {
    if (m_target) SDL_DestroyTexture(m_target);
    // RGB888, not ARGB: blending into a target with alpha leaves alpha below 255, and the
    // screenshots would come out translucent.
    m_target = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!m_target) throw std::runtime_error(std::string("cannot make the render target: ") + SDL_GetError());
    SDL_SetTextureScaleMode(m_target, SDL_ScaleModeLinear);
    m_width = width;
    m_height = height;
    SDL_RenderSetLogicalSize(m_renderer, width, height);
}

void Renderer::Render(Scene& scene) {
    const Vector2 screen = scene.screenSize();
    const int width = static_cast<int>(std::lround(screen.x));
    const int height = static_cast<int>(std::lround(screen.y));
    if (width != m_width || height != m_height) MakeTarget(width, height);

    SDL_SetRenderTarget(m_renderer, m_target);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, ToByte(m_background.r), ToByte(m_background.g), ToByte(m_background.b), 255);
    SDL_RenderClear(m_renderer);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderTarget(m_renderer, nullptr);
}

void Renderer::Present() {
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);  // the letterbox bars
    SDL_RenderClear(m_renderer);
    SDL_RenderCopy(m_renderer, m_target, nullptr, nullptr);
    SDL_RenderPresent(m_renderer);
}

bool Renderer::SavePng(const std::string& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, m_width, m_height, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return false;
    SDL_SetRenderTarget(m_renderer, m_target);
    const bool read = SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGB888, surface->pixels, surface->pitch) == 0;
    SDL_SetRenderTarget(m_renderer, nullptr);
    const bool saved = read && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace engine
