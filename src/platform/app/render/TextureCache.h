#pragma once
#include <SDL.h>

#include <unordered_map>

namespace engine {

class Sprite;

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    // No pixel is translucent: drawn at full alpha it may skip blending, which the software
    // renderer does at a fraction of the cost (a full-screen background most of all).
    bool opaque = false;
};

// One texture per sprite per renderer, made on first draw. Sprites come from the resource
// store, which keeps them for the life of the app; a sprite that dies earlier must be
// forgotten first, or a new sprite at the same address would get its texture.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // The texture is null if the sprite has no pixels or SDL cannot make it (tried once).
    const SpriteTexture& Get(const Sprite& sprite);
    void Forget(const Sprite& sprite);
    std::size_t size() const { return m_textures.size(); }
    // How stretched textures are sampled: smooth on the GPU; nearest in the software
    // renderer, where smooth scaling costs about three times as much (a full-screen
    // background alone would take half a frame).
    SDL_ScaleMode scaleMode() const { return m_scaleMode; }

private:
    SDL_Renderer* m_renderer;
    SDL_ScaleMode m_scaleMode = SDL_ScaleModeLinear;
    std::unordered_map<const Sprite*, SpriteTexture> m_textures;
};

}  // namespace engine
