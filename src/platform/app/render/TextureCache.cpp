#include "platform/app/render/TextureCache.h"

#include <SDL.h>

#include "platform/resources/Sprite.h"

namespace engine {

namespace {

bool IsOpaque(SDL_Surface* surface) {
    if (!surface->format->Amask) return true;
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return false;
    bool opaque = true;
    SDL_LockSurface(argb);
    for (int y = 0; y < argb->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
        for (int x = 0; x < argb->w; ++x) {
            if ((row[x] >> 24) != 0xFF) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(argb);
    SDL_FreeSurface(argb);
    return opaque;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) m_scaleMode = SDL_ScaleModeNearest;
}

TextureCache::~TextureCache() {
    for (auto& [sprite, entry] : m_textures) {
        if (entry.texture) SDL_DestroyTexture(entry.texture);
    }
}

const SpriteTexture& TextureCache::Get(const Sprite& sprite) {
    if (auto found = m_textures.find(&sprite); found != m_textures.end()) return found->second;
    SpriteTexture entry;
    SDL_Texture* texture = sprite.surface() ? SDL_CreateTextureFromSurface(m_renderer, sprite.surface()) : nullptr;
    if (texture) {
        entry.texture = texture;
        entry.opaque = IsOpaque(sprite.surface());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, m_scaleMode);
    }
    // A failure is remembered too: no retry per frame.
    return m_textures.emplace(&sprite, entry).first->second;
}

void TextureCache::Forget(const Sprite& sprite) {
    if (auto found = m_textures.find(&sprite); found != m_textures.end()) {
        if (found->second.texture) SDL_DestroyTexture(found->second.texture);
        m_textures.erase(found);
    }
}

}  // namespace engine
