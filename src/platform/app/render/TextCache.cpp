#include "platform/app/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>

#include "platform/app/render/FontSet.h"

namespace engine {

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    h ^= (static_cast<std::size_t>(k.size) * 0x9E3779B97F4A7C15ull) + (h << 6) + (h >> 2);
    h ^= (static_cast<std::size_t>(k.rgb) * 0xC2B2AE3D27D4EB4Full) + (h << 6) + (h >> 2);
    return h;
}

TextCache::TextCache(SDL_Renderer* renderer, FontSet& fonts, std::size_t capacity)
    : m_renderer(renderer), m_fonts(&fonts), m_capacity(capacity < 1 ? 1 : capacity) {
    m_index.reserve(m_capacity + 1);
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
    // TTF wants a terminated string; the copy is the key we keep anyway.
    Key key{std::string(text), pixelSize, rgb};
    const SDL_Color color{static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.text.c_str(), color);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(m_renderer, surface);
    const int width = surface->w;
    const int height = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++m_renders;

    if (m_entries.size() >= m_capacity) EvictOldest();
    m_entries.push_front(Entry{std::move(key), TextTexture{texture, width, height}});
    m_index.emplace(m_entries.front().key, m_entries.begin());
    return &m_entries.front().value;
}

void TextCache::EvictOldest() {
    Entry& oldest = m_entries.back();
    m_index.erase(oldest.key);
    SDL_DestroyTexture(oldest.value.texture);
    m_entries.pop_back();
}

}  // namespace engine
