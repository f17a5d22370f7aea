#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class FontSet;
class TextureSerials;

// One rendered string: a texture in the text's colour (alpha is applied when drawing, so a
// fading label does not fill the cache).
struct TextTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;  // see TextureSerials
    int width = 0;
    int height = 0;
};

// Rendered strings kept as textures, keyed by (text, pixel size, colour), so a frame renders
// no string it rendered before. The textures' pixels stay within a byte budget: past it the
// least recently used entries go (a score that changes every hit makes a new string each
// time, so a count of entries would let memory grow with the label sizes). One string
// bigger than the whole budget is still drawn, and kept alone.
//
// A hit allocates nothing: the lookup takes a string_view and the recency list is spliced.
// A miss allocates nothing of ours either: every label takes one of kPreparedEntries nodes
// made at construction, and past the budget, or once all those nodes hold labels, an evicted
// entry's list node, map node and string are reused for the new one.
class TextCache {
public:
    static constexpr std::size_t kDefaultBudgetBytes = 4u * 1024u * 1024u;  // some 150 labels

    TextCache(SDL_Renderer* renderer, FontSet& fonts, TextureSerials& serials, std::size_t budgetBytes = kDefaultBudgetBytes);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;
    ~TextCache();

    // The texture of `text` at `pixelSize` in colour `rgb` (0xRRGGBB); nullptr for an empty
    // string or if SDL_ttf cannot render it. Valid until the next Get.
    const TextTexture* Get(std::string_view text, int pixelSize, std::uint32_t rgb);

    std::size_t size() const { return m_entries.size(); }
    std::size_t bytes() const { return m_bytes; }  // pixels held, 4 bytes each
    std::size_t budgetBytes() const { return m_budgetBytes; }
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
        std::size_t bytes = 0;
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

    using Index = std::unordered_map<Key, Recency::iterator, Hash, Equal>;
    static constexpr std::size_t kPreparedEntries = 256;     // the most labels held at once
    static constexpr std::size_t kPreparedTextLength = 32;   // longer strings still allocate

    void EvictOldest();
    void Insert(std::string_view text, int pixelSize, std::uint32_t rgb, TextTexture value, std::size_t bytes);

    SDL_Renderer* m_renderer;
    FontSet* m_fonts;
    TextureSerials* m_serials;
    std::size_t m_budgetBytes;
    std::size_t m_bytes = 0;
    Recency m_entries;
    Index m_index;
    // Nodes of evicted entries, kept for the next misses.
    Recency m_spareEntries;
    std::vector<Index::node_type> m_spareIndexNodes;
    std::string m_scratch;  // the text being rendered, terminated
    std::size_t m_hits = 0;
    std::size_t m_renders = 0;
};

}  // namespace engine
