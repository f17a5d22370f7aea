#pragma once
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Sprite;

// One texture per sprite per renderer, made on first draw. Sprites come from the resource
// store, which keeps them for the life of the app; a sprite that dies earlier must be
// forgotten first, or a new sprite at the same address would get its texture.
class TextureCache {
public:
    explicit TextureCache(SDL_Renderer* renderer) : m_renderer(renderer) {}
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // nullptr if the sprite has no pixels or SDL cannot make the texture (tried once).
    SDL_Texture* Get(const Sprite& sprite);
    void Forget(const Sprite& sprite);
    std::size_t size() const { return m_textures.size(); }

private:
    SDL_Renderer* m_renderer;
    std::unordered_map<const Sprite*, SDL_Texture*> m_textures;
};

}  // namespace engine
