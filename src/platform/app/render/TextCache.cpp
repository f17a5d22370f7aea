#include "platform/app/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <string>

#include "platform/app/render/FontSet.h"
#include "platform/app/render/ReadableTexture.h"
#include "platform/app/render/TextureSerials.h"

namespace engine {

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h ^= (static_cast<std::size_t>(k.size) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<std::size_t>(k.rgb) * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, TextureSerials& serials, std::size_t budgetBytes)
    : m_renderer(renderer), m_fonts(&fonts), m_serials(&serials), m_budgetBytes(budgetBytes) {
    // Enough buckets for a full budget of small labels, so the index does not rehash in play.
    m_index.reserve(1024);
    // The nodes of the first labels are made here rather than while the cache fills in play,
    // so a new score string allocates nothing even before the budget is reached.
    m_spareIndexNodes.reserve(kPreparedEntries);
    m_scratch.reserve(kPreparedTextLength);
    for (std::size_t i = 0; i < kPreparedEntries; ++i) {
        Entry& entry = m_spareEntries.emplace_back();
        entry.key.text.reserve(kPreparedTextLength);
        Key key{std::to_string(i), 0, 0};
        key.text.reserve(kPreparedTextLength);
        m_spareIndexNodes.push_back(m_index.extract(m_index.emplace(std::move(key), m_spareEntries.end()).first));
    }
}

TextCache::~TextCache() {
    for (Entry& e : m_entries) SDL_DestroyTexture(e.value.texture);
}

const TextTexture* TextCache::Get(std::string_view text, int pixelSize, std::uint32_t rgb) {
    if (text.empty()) return nullptr;
    const KeyView view{text, pixelSize, rgb};
    if (auto found = m_index.find(view); found != m_index.end()) {
        ++m_hits;
        m_entries.splice(m_entries.begin(), m_entries, found->second);
        return &found->second->value;
    }

    TTF_Font* font = m_fonts->Get(pixelSize);
    if (!font) return nullptr;
    // TTF wants a terminated string; the scratch key keeps its buffer between misses.
    m_scratch.assign(text);
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, m_scratch.c_str(), color);
    if (!surface) return nullptr;
    SDL_Texture* texture = CreateReadableTexture(m_renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++m_renders;

    const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
    // Past the prepared nodes a new label would allocate its own, so the oldest goes then too:
    // small labels on a small screen fit that many long before the byte budget is full.
    while (!m_entries.empty() && (m_bytes + bytes > m_budgetBytes || m_spareEntries.empty())) EvictOldest();
    Insert(text, pixelSize, rgb, TextTexture{texture, m_serials->Next(), width, height}, bytes);
    return &m_entries.front().value;
}

void TextCache::Insert(std::string_view text, int pixelSize, std::uint32_t rgb, TextTexture value, std::size_t bytes) {
    m_entries.splice(m_entries.begin(), m_spareEntries, m_spareEntries.begin());
    Entry& entry = m_entries.front();
    entry.key.text.assign(text);
    entry.key.size = pixelSize;
    entry.key.rgb = rgb;
    entry.value = value;
    entry.bytes = bytes;
    m_bytes += bytes;
    Index::node_type node = std::move(m_spareIndexNodes.back());
    m_spareIndexNodes.pop_back();
    node.key().text.assign(text);
    node.key().size = pixelSize;
    node.key().rgb = rgb;
    node.mapped() = m_entries.begin();
    m_index.insert(std::move(node));
}

void TextCache::EvictOldest() {
    Entry& oldest = m_entries.back();
    Index::node_type node = m_index.extract(oldest.key);
    m_spareIndexNodes.push_back(std::move(node));
    SDL_DestroyTexture(oldest.value.texture);
    m_bytes -= oldest.bytes;
    oldest.value = TextTexture{};
    m_spareEntries.splice(m_spareEntries.begin(), m_entries, std::prev(m_entries.end()));
}

}  // namespace engine
