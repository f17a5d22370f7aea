#include "platform/app/render/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <optional>

#include "platform/app/render/ReadableTexture.h"
#include "platform/app/render/SpriteBaker.h"
#include "platform/app/render/TextureSerials.h"
#include "platform/resources/Sprite.h"

namespace engine {

namespace {

// Read straight from the sprite's own pixels: converting a full-screen picture only to look
// at its alpha would cost the first frame a whole extra copy.
bool IsOpaque(SDL_Surface* pixels) {
    const Uint32 alphaMask = pixels->format->Amask;
    if (alphaMask == 0) return true;
    bool opaque = true;
    SDL_LockSurface(pixels);
    for (int y = 0; y < pixels->h && opaque; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch);
        for (int x = 0; x < pixels->w; ++x) {
            if ((row[x] & alphaMask) != alphaMask) {
                opaque = false;
                break;
            }
        }
    }
    SDL_UnlockSurface(pixels);
    return opaque;
}

// The surface's texture, in its own format (ours are ARGB or XRGB, which every SDL renderer
// takes as they are). Null if SDL cannot make it.
SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque, SDL_ScaleMode scaleMode) {
    SDL_Texture* texture = CreateReadableTexture(renderer, surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, scaleMode);
    return texture;
}

PixelGrid GridOf(SDL_Surface* surface) {
    return PixelGrid{static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
}

// A texture's pixels, locked for as long as this lives; no grid if it does not lock.
struct LockedTexture {
    explicit LockedTexture(SDL_Texture* texture) : texture(texture) {
        void* pixels = nullptr;
        int pitch = 0;
        int width = 0;
        int height = 0;
        if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 ||
            SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
            return;
        }
        grid = PixelGrid{static_cast<std::uint32_t*>(pixels), pitch / 4, width, height};
    }
    LockedTexture(const LockedTexture&) = delete;
    LockedTexture& operator=(const LockedTexture&) = delete;
    ~LockedTexture() {
        if (grid) SDL_UnlockTexture(texture);
    }
    SDL_Texture* texture;
    std::optional<PixelGrid> grid;
};

}  // namespace

std::size_t TextureCache::BakeKeyHash::operator()(const BakeKey& k) const {
    std::size_t h = std::hash<const void*>{}(k.sprite);
    const auto mix = [&h](std::size_t v) { h ^= v * 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2); };
    mix(static_cast<std::size_t>(k.width));
    mix(static_cast<std::size_t>(k.height));
    mix(static_cast<std::size_t>(k.centiDegrees));
    mix((k.turned ? 2u : 0u) | (k.mirrored ? 1u : 0u));
    mix(std::hash<const void*>{}(k.overlay));
    mix(k.light);
    mix(static_cast<std::size_t>(k.overlayWidth) << 16 | static_cast<std::size_t>(k.overlayHeight));
    return h;
}

TextureCache::TextureCache(SDL_Renderer* renderer, TextureSerials& serials, std::size_t bakedBudget)
    : m_renderer(renderer), m_serials(&serials), m_bakedBudget(bakedBudget) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) m_scaleMode = SDL_ScaleModeNearest;
    // Room for the pixels of a busy frame and a burst of copies to bake ahead, so steady
    // play never grows them.
    m_ahead.reserve(kRecentAsks);
    m_pixelsHeld.reserve(kRecentAsks);
}

TextureCache::~TextureCache() {
    for (auto& [sprite, entry] : m_textures) {
        if (entry.texture.texture) SDL_DestroyTexture(entry.texture.texture);
    }
    for (auto& [key, baked] : m_baked) {
        if (baked.texture.texture) SDL_DestroyTexture(baked.texture.texture);
    }
}

void TextureCache::BeginFrame() {
    ++m_frame;
    BakeAhead();
}

void TextureCache::LetGoOfPixels() {
    // A sprite with copies still queued keeps its pixels until the last of them is made,
    // rather than being decoded again on each frame that bakes one.
    std::erase_if(m_pixelsHeld, [&](const Sprite* sprite) {
        if (Queued(*sprite)) return false;
        sprite->ReleasePixels();
        return true;
    });
}

bool TextureCache::Queued(const Sprite& sprite) const {
    return std::any_of(m_ahead.begin(), m_ahead.end(), [&](const BakeKey& key) { return key.sprite == &sprite || key.overlay == &sprite; });
}

SDL_Surface* TextureCache::Pixels(const Sprite& sprite) {
    SDL_Surface* pixels = sprite.surface();
    if (pixels && std::find(m_pixelsHeld.begin(), m_pixelsHeld.end(), &sprite) == m_pixelsHeld.end()) m_pixelsHeld.push_back(&sprite);
    return pixels;
}

void TextureCache::ReleasePixels() {
    for (const Sprite* sprite : m_pixelsHeld) sprite->ReleasePixels();
    m_pixelsHeld.clear();
}

TextureCache::Loaded& TextureCache::Entry(const Sprite& sprite) {
    if (auto found = m_textures.find(&sprite); found != m_textures.end()) return found->second;
    Loaded entry;
    SDL_Surface* pixels = Pixels(sprite);
    SDL_Surface* argb = pixels && pixels->format->BytesPerPixel != 4 ? SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_ARGB8888, 0) : pixels;
    if (argb) {
        entry.drawable = true;
        entry.texture.opaque = IsOpaque(argb);
        entry.texture.width = argb->w;
        entry.texture.height = argb->h;
    }
    if (argb != pixels) SDL_FreeSurface(argb);
    // A failure is remembered too: no retry per frame.
    return m_textures.emplace(&sprite, entry).first->second;
}

const SpriteTexture& TextureCache::Get(const Sprite& sprite) {
    Loaded& entry = Entry(sprite);
    if (entry.textureTried || !entry.drawable) return entry.texture;
    entry.textureTried = true;
    SpriteTexture& loaded = entry.texture;
    SDL_Surface* pixels = Pixels(sprite);
    SDL_Surface* drawn =
        pixels ? SDL_ConvertSurfaceFormat(pixels, loaded.opaque ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    if (drawn) {
        loaded.texture = MakeTexture(m_renderer, drawn, loaded.opaque, m_scaleMode);
        loaded.serial = m_serials->Next();
        if (loaded.texture) m_loadedBytes += static_cast<std::size_t>(drawn->w) * static_cast<std::size_t>(drawn->h) * 4u;
        SDL_FreeSurface(drawn);
    }
    return loaded;
}

const SpriteTexture* TextureCache::Sized(const Sprite& sprite, int width, int height, const SpriteLook& look) {
    const SpriteTexture* plainCopy = PlainCopy(sprite, width, height, false);
    if (!plainCopy || look.Plain()) return plainCopy;
    return WithLook(BakeKey{&sprite, width, height, 0, false, false}, *plainCopy, look);
}

const SpriteTexture* TextureCache::PlainCopy(const Sprite& sprite, int width, int height, bool evenIfAnimating) {
    const Loaded& entry = Entry(sprite);
    if (!entry.drawable) return nullptr;
    if (width == entry.texture.width && height == entry.texture.height) {
        const SpriteTexture& loaded = Get(sprite);
        return loaded.texture ? &loaded : nullptr;
    }
    const BakeKey plain{&sprite, width, height, 0, false, false};
    if (evenIfAnimating && width > 0 && height > 0 && !m_baked.contains(plain)) return MakeCopy(plain, 0.0);
    return Bake(plain, 0.0);
}

const SpriteTexture& TextureCache::Scalable(const Sprite& sprite) {
    const Loaded& entry = Entry(sprite);
    if (entry.largestBytes > 0) {
        if (auto found = m_baked.find(entry.largest); found != m_baked.end() && found->second.texture.texture) {
            found->second.lastUse = ++m_uses;
            return found->second.texture;
        }
    }
    return Get(sprite);
}

const SpriteTexture* TextureCache::Made(const Sprite& sprite, int width, int height, const SpriteLook& look) {
    const auto found = m_baked.find(WithLookKey(BakeKey{&sprite, width, height, 0, false, false}, look));
    if (found == m_baked.end() || !found->second.texture.texture) return nullptr;
    found->second.lastUse = ++m_uses;
    return &found->second.texture;
}

TextureCache::BakeKey TextureCache::TurnedKey(const Sprite& sprite, int width, int height, double degrees, bool mirrored) {
    const int centiDegrees = static_cast<int>(std::lround(std::remainder(degrees, 360.0) * 100.0));
    return BakeKey{&sprite, width, height, centiDegrees, true, mirrored};
}

const SpriteTexture* TextureCache::Turned(const Sprite& sprite, int width, int height, double degrees, bool mirrored) {
    if (!Entry(sprite).drawable) return nullptr;
    const BakeKey key = TurnedKey(sprite, width, height, degrees, mirrored);
    return Bake(key, key.centiDegrees / 100.0);
}

const SpriteTexture* TextureCache::Bake(const BakeKey& key, double degrees) {
    if (key.width <= 0 || key.height <= 0) return nullptr;
    if (auto found = m_baked.find(key); found != m_baked.end()) {
        found->second.lastUse = ++m_uses;
        return found->second.texture.texture ? &found->second.texture : nullptr;
    }
    // Both run on every new ask: the streak must see every frame, and the recent asks must
    // hold a resting size the first time it is seen.
    const bool animating = Animating(*key.sprite);
    const bool askedBefore = AskedBefore(key);
    if (animating && !askedBefore) return nullptr;
    return MakeCopy(key, degrees);
}

const SpriteTexture* TextureCache::MakeCopy(const BakeKey& key, double degrees) {
    const bool spriteOpaque = Entry(*key.sprite).texture.opaque;
    ++m_bakes;
    SDL_Surface* source = Pixels(*key.sprite);
    SDL_Surface* pixels = key.turned ? SpriteBaker::Turned(source, key.width, key.height, degrees, key.mirrored)
                                     : SpriteBaker::Scaled(source, key.width, key.height, spriteOpaque);
    return Store(key, pixels, spriteOpaque && !key.turned);
}

TextureCache::BakeKey TextureCache::WithLookKey(BakeKey plain, const SpriteLook& look) {
    plain.overlay = look.overlay;
    // The sprite's own size is no bigger rect: one key for both.
    const bool bigger = look.overlay && (look.overlayWidth > plain.width || look.overlayHeight > plain.height);
    plain.overlayWidth = bigger ? std::max(look.overlayWidth, plain.width) : 0;
    plain.overlayHeight = bigger ? std::max(look.overlayHeight, plain.height) : 0;
    plain.light = look.light.a == 0 ? 0u
                                    : (std::uint32_t{look.light.r} << 24) | (std::uint32_t{look.light.g} << 16) |
                                          (std::uint32_t{look.light.b} << 8) | look.light.a;
    return plain;
}

SpriteLook TextureCache::LookOf(const BakeKey& key) {
    const auto byte = [&](int shift) { return static_cast<Uint8>((key.light >> shift) & 0xFFu); };
    return SpriteLook{key.overlay, SDL_Color{byte(24), byte(16), byte(8), byte(0)}, key.overlayWidth, key.overlayHeight};
}

const SpriteTexture* TextureCache::WithLook(const BakeKey& plain, const SpriteTexture& plainCopy, const SpriteLook& look) {
    const BakeKey key = WithLookKey(plain, look);
    if (auto found = m_baked.find(key); found != m_baked.end()) {
        found->second.lastUse = ++m_uses;
        return found->second.texture.texture ? &found->second.texture : nullptr;
    }
    // A light over an overlay is laid on the overlaid copy, made once for all its lights.
    const bool overlaidFirst = look.overlay && look.light.a != 0;
    const SpriteTexture* base =
        overlaidFirst ? WithLook(plain, plainCopy, SpriteLook{look.overlay, {}, key.overlayWidth, key.overlayHeight}) : &plainCopy;
    // The overlay at its size, plain: its copy is kept, as any other size is, and made now even
    // if the overlay is asked for at new sizes frame after frame (a frame round pictures of
    // many sizes): it is part of this look, not a size passing by.
    const int width = key.overlayWidth > 0 ? key.overlayWidth : plain.width;
    const int height = key.overlayHeight > 0 ? key.overlayHeight : plain.height;
    const SpriteTexture* overlay = look.overlay && !overlaidFirst ? PlainCopy(*look.overlay, width, height, true) : nullptr;
    if (look.overlay && !overlaidFirst && !overlay) return &plainCopy;  // an overlay that draws nothing
    // Past the sprite's rect only the overlay has pixels, and it may be see-through there.
    const bool opaque = plainCopy.opaque && width == plain.width && height == plain.height;
    ++m_bakes;
    if (SDL_Texture* texture = base ? LookFromTextures(*base, overlay, look.light) : nullptr) {
        return Store(key, SpriteTexture{texture, m_serials->Next(), opaque, width, height});
    }
    // Textures SDL keeps out of reach (a GPU's): the pictures are resampled again instead.
    SDL_Surface* pixels = SpriteBaker::Scaled(Pixels(*plain.sprite), plain.width, plain.height, plainCopy.opaque);
    if (pixels && (width != plain.width || height != plain.height)) pixels = SpriteBaker::Inset(pixels, width, height);
    const bool overlayOpaque = look.overlay && Entry(*look.overlay).texture.opaque;
    SDL_Surface* overlayPixels =
        look.overlay && pixels ? SpriteBaker::Scaled(Pixels(*look.overlay), width, height, overlayOpaque) : nullptr;
    if (pixels) {
        const PixelGrid grid = GridOf(pixels);
        if (overlayPixels) SpriteBaker::LayOver(grid, opaque, GridOf(overlayPixels), overlayOpaque);
        if (look.light.a != 0) SpriteBaker::Light(grid, grid, look.light);
    }
    SDL_FreeSurface(overlayPixels);
    return Store(key, pixels, opaque);
}

SDL_Texture* TextureCache::LookFromTextures(const SpriteTexture& plain, const SpriteTexture* overlay, SDL_Color light) {
    // Only a texture SDL keeps in memory locks (see ReadableTexture).
    const LockedTexture from(plain.texture);
    if (!from.grid) return nullptr;
    const LockedTexture over(overlay ? overlay->texture : nullptr);
    if (overlay && !over.grid) return nullptr;
    const int width = overlay ? overlay->width : plain.width;
    const int height = overlay ? overlay->height : plain.height;
    const bool reaches = width != plain.width || height != plain.height;
    const bool opaque = plain.opaque && !reaches;
    Uint32 format = 0;
    SDL_QueryTexture(plain.texture, &format, nullptr, nullptr, nullptr);
    if (reaches) format = SDL_PIXELFORMAT_ARGB8888;  // clear past the sprite
    SDL_Texture* texture =
        SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, m_scaleMode);
    const LockedTexture to(texture);
    if (!to.grid) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    const PixelGrid& grid = *to.grid;
    if (overlay) {
        if (reaches) {
            for (int y = 0; y < grid.height; ++y) std::memset(grid.Row(y), 0, static_cast<std::size_t>(grid.width) * 4u);
        }
        for (int y = 0; y < plain.height; ++y) {
            Uint32* to = grid.Row(y + SpriteLook::Inset(height, plain.height)) + SpriteLook::Inset(width, plain.width);
            std::memcpy(to, from.grid->Row(y), static_cast<std::size_t>(plain.width) * 4u);
            // An opaque sprite's pixels say nothing of their alpha; inset in clear ones they must.
            if (plain.opaque && reaches) {
                for (int x = 0; x < plain.width; ++x) to[x] |= 0xFF000000u;
            }
        }
        SpriteBaker::LayOver(grid, opaque, *over.grid, overlay->opaque);
    }
    if (light.a != 0) SpriteBaker::Light(overlay ? grid : *from.grid, grid, light);
    return texture;
}

const SpriteTexture* TextureCache::Store(const BakeKey& key, SDL_Surface* pixels, bool opaque) {
    SpriteTexture texture;
    if (pixels) {
        texture = SpriteTexture{MakeTexture(m_renderer, pixels, opaque, m_scaleMode), m_serials->Next(), opaque, pixels->w, pixels->h};
        SDL_FreeSurface(pixels);
    }
    return Store(key, texture);
}

const SpriteTexture* TextureCache::Store(const BakeKey& key, const SpriteTexture& texture) {
    Baked baked;
    baked.texture = texture;
    baked.bytes = texture.texture ? static_cast<std::size_t>(texture.width) * static_cast<std::size_t>(texture.height) * 4u : 0u;
    // One copy bigger than the whole budget would evict itself and be baked again next frame.
    if (baked.bytes > m_bakedBudget) {
        SDL_DestroyTexture(baked.texture.texture);
        baked.texture.texture = nullptr;
        baked.bytes = 0;  // a failure is remembered too, at no cost to the budget
    }
    baked.lastUse = ++m_uses;
    m_bakedBytes += baked.bytes;
    m_baked.emplace(key, baked);
    if (Loaded& entry = Entry(*key.sprite); !key.turned && !key.overlay && key.light == 0 && baked.bytes > entry.largestBytes) {
        entry.largest = key;
        entry.largestBytes = baked.bytes;
    }
    EvictUntilWithinBudget();  // the newest is the last to go, and it fits on its own
    const Baked& stored = m_baked.at(key);
    return stored.texture.texture ? &stored.texture : nullptr;
}

void TextureCache::BakeSoon(const Sprite& sprite, int width, int height, double degrees, const SpriteLook& look) {
    if (width <= 0 || height <= 0) return;
    BakeKey key = TurnedKey(sprite, width, height, degrees, false);
    // Upright is how Sized keys a copy; a turn that rounds to none is drawn upright anyway.
    if (key.centiDegrees == 0) key = WithLookKey(BakeKey{&sprite, width, height, 0, false, false}, look);
    if (m_baked.contains(key) || std::find(m_ahead.begin(), m_ahead.end(), key) != m_ahead.end()) return;
    // A sprite's copies wait side by side, so its pixels are held only while they are made,
    // not from its first copy to a last one named much later.
    const auto sameSprite = std::find_if(m_ahead.begin(), m_ahead.end(), [&](const BakeKey& waiting) { return waiting.sprite == &sprite; });
    m_ahead.insert(sameSprite, key);
}

void TextureCache::BakeAhead() {
    for (std::size_t made = 0; made < kAheadPerFrame && !m_ahead.empty();) {
        const BakeKey key = m_ahead.back();
        m_ahead.pop_back();
        Loaded& entry = Entry(*key.sprite);
        if (m_baked.contains(key) || !entry.drawable) continue;
        const SpriteLook look = LookOf(key);
        if (!look.Plain()) {
            Sized(*key.sprite, key.width, key.height, look);
        } else if (!key.turned && key.width == entry.texture.width && key.height == entry.texture.height) {
            if (entry.textureTried) continue;
            Get(*key.sprite);  // drawn at its own size: the texture as loaded is the copy
        } else {
            MakeCopy(key, key.centiDegrees / 100.0);
        }
        ++made;
    }
}

bool TextureCache::AskedBefore(const BakeKey& key) {
    if (std::find(m_recentAsks.begin(), m_recentAsks.end(), key) != m_recentAsks.end()) return true;
    m_recentAsks[m_nextAsk] = key;
    m_nextAsk = (m_nextAsk + 1) % kRecentAsks;
    return false;
}

bool TextureCache::Animating(const Sprite& sprite) {
    Loaded& entry = Entry(sprite);
    // Several sizes in one frame are several objects, not an animation; an animation may
    // pass through a size it has a copy of, so a short gap does not end the streak.
    if (entry.lastNewAskFrame != m_frame) {
        entry.newAskStreak = entry.lastNewAskFrame + kAnimatedGap >= m_frame ? entry.newAskStreak + 1 : 1;
    }
    entry.lastNewAskFrame = m_frame;
    return entry.newAskStreak >= kAnimatedStreak;
}

void TextureCache::EvictUntilWithinBudget() {
    while (m_bakedBytes > m_bakedBudget && !m_baked.empty()) {
        auto oldest = std::min_element(m_baked.begin(), m_baked.end(),
                                       [](const auto& a, const auto& b) { return a.second.lastUse < b.second.lastUse; });
        if (oldest->second.texture.texture) SDL_DestroyTexture(oldest->second.texture.texture);
        m_bakedBytes -= oldest->second.bytes;
        if (auto entry = m_textures.find(oldest->first.sprite); entry != m_textures.end() && entry->second.largest == oldest->first) {
            entry->second.largestBytes = 0;
        }
        m_baked.erase(oldest);
    }
}

void TextureCache::Forget(const Sprite& sprite) {
    if (auto found = m_textures.find(&sprite); found != m_textures.end()) {
        const SpriteTexture& loaded = found->second.texture;
        if (loaded.texture) {
            SDL_DestroyTexture(loaded.texture);
            m_loadedBytes -= static_cast<std::size_t>(loaded.width) * static_cast<std::size_t>(loaded.height) * 4u;
        }
        m_textures.erase(found);
    }
    std::erase_if(m_ahead, [&](const BakeKey& key) { return key.sprite == &sprite; });
    std::erase(m_pixelsHeld, &sprite);
    for (auto it = m_baked.begin(); it != m_baked.end();) {
        if (it->first.sprite != &sprite && it->first.overlay != &sprite) {
            ++it;
            continue;
        }
        if (it->second.texture.texture) SDL_DestroyTexture(it->second.texture.texture);
        m_bakedBytes -= it->second.bytes;
        it = m_baked.erase(it);
    }
    for (BakeKey& ask : m_recentAsks) {
        if (ask.sprite == &sprite || ask.overlay == &sprite) ask = BakeKey{};
    }
}

}  // namespace engine
