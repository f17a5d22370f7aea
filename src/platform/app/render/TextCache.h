#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontSet;

// One rendered string: a texture in the text's colour (alpha is applied when drawing, so a
// fading label does not fill the cache).
struct TextTexture {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

// Rendered strings kept as textures, keyed by (text, pixel size, colour), so a frame renders
// no string it rendered before. Past the capacity the least recently used entry goes.
// A hit allocates nothing: the lookup takes a string_view and the recency list is spliced.
class TextCache {
public:
    static constexpr std::size_t kDefaultCapacity = 512;

    TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity = kDefaultCapacity);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // The texture of `text` at `pixelSize` in colour `rgb` (0xRRGGBB); nullptr for an empty
    // string or if SDL_ttf cannot render it. Valid until the next Get.
    const TextTexture* Get(std::string_view text, int pixelSize, std::uint32_t rgb);

    std::size_t size() const { return m_entries.size(); }
    std::size_t capacity() const { return m_capacity; }
    // Counters since construction: how often a string was found, and how often rendered.
    std::size_t hits() const { return m_hits; }
    std::size_t renders() const { return m_renders; }

private:
    struct KeyView {
        std::string_view text;
        int size;
        std::uint32_t rgb;
    };
    struct Key {
        std::string text;
        int size;
        std::uint32_t rgb;
    };
    struct Entry {
        Key key;
        TextTexture value;
    };
    using Recency = std::list<Entry>;  // most recently used first
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.size, k.rgb}); }
    };
    struct Equal {
        using is_transparent = void;
        static KeyView View(const Key& k) { return {k.text, k.size, k.rgb}; }
        static KeyView View(const KeyView& k) { return k; }
        template <class A, class B> bool operator()(const A& a, const B& b) const {
            const KeyView x = View(a), y = View(b);
            return x.size == y.size && x.rgb == y.rgb && x.text == y.text;
        }
    };

    void EvictOldest();

    SDL_Renderer* m_renderer;
    FontSet* m_fonts;
    std::size_t m_capacity;
    Recency m_entries;
    std::unordered_map<Key, Recency::iterator, Hash, Equal> m_index;
    std::size_t m_hits = 0;
    std::size_t m_renders = 0;
};

}  // namespace engine
