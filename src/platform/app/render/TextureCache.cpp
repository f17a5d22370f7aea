#include "platform/app/render/TextureCache.h"

#include <SDL.h>

#include "platform/resources/Sprite.h"

namespace engine {

TextureCache::~TextureCache() {
    for (auto& [sprite, texture] : m_textures) {
        if (texture) SDL_DestroyTexture(texture);
    }
}

SDL_Texture* TextureCache::Get(const Sprite& sprite) {
    if (auto found = m_textures.find(&sprite); found != m_textures.end()) return found->second;
    SDL_Texture* texture = sprite.surface() ? SDL_CreateTextureFromSurface(m_renderer, sprite.surface()) : nullptr;
    if (texture) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // Sprites are stretched to their rects; smooth scaling keeps the edges clean.
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    m_textures.emplace(&sprite, texture);  // a failure is remembered too: no retry per frame
    return texture;
}

void TextureCache::Forget(const Sprite& sprite) {
    if (auto found = m_textures.find(&sprite); found != m_textures.end()) {
        if (found->second) SDL_DestroyTexture(found->second);
        m_textures.erase(found);
    }
}

}  // namespace engine
