#pragma once
#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Sprite;
class TextureSerials;

struct SpriteTexture {
    SDL_Texture* texture = nullptr;
    std::uint64_t serial = 0;  // see TextureSerials
    // No pixel is translucent: drawn at full alpha it may skip blending, which the software
    // renderer does at a fraction of the cost (a full-screen background most of all).
    bool opaque = false;
    int width = 0;
    int height = 0;
};

// What is baked into a sprite's copy besides its size (see Image::SetOverlay, SetLight): a
// second sprite laid over it in the same rect, or over a bigger one of `overlayWidth` x
// `overlayHeight` pixels (the copy's size then, the sprite centred in it, half a pixel to the
// top left where it cannot be exactly), then a colour laid over its visible pixels, `light.a`
// the amount. The default is the sprite alone.
struct SpriteLook {
    const Sprite* overlay = nullptr;
    SDL_Color light{0, 0, 0, 0};
    int overlayWidth = 0;  // 0: the sprite's own size
    int overlayHeight = 0;
    bool Plain() const { return !overlay && light.a == 0; }
    // Where a sprite `length` pixels long starts within a copy `copyLength` long.
    static int Inset(int copyLength, int length) { return (copyLength - length) / 2; }
};

// Textures of sprites, made on first draw, in the formats a render target of XRGB pixels
// copies fastest: XRGB for opaque sprites (a plain copy) and ARGB for the rest (the blend
// SDL has a fast path for).
//
// Besides each sprite as loaded it keeps baked copies: the sprite resampled to a size it is
// drawn at, or turned to an angle it is drawn at, so those draws are unscaled copies. A
// size or angle is baked the first time it is asked for, so the first frame that shows it
// (a one-shot screenshot among them) looks like every later one. A sprite whose size or
// turn animates, asked for a new one on several frames in a row, is not baked over and
// over: its new sizes are drawn from the loaded texture scaled until one of them is asked
// for again (where the animation comes to rest). Baked copies stay within a byte budget,
// the least recently drawn going first; the budget is a guard the copies a session draws
// stay well inside, not a working limit, since a copy evicted in play is baked again.
//
// Each sprite is held once: its texture as loaded is made only when something is drawn from
// it (its own size, an animated size, a skewed quad), and its decoded pixels are let go at
// once the frame is under way (LetGoOfPixels; decoded again for a later bake), or, while
// copies of it are queued ahead, in the frame that made the last of them.
// Copies can also be baked ahead (BakeSoon), a few at the start of each frame, so that a
// size first shown in play finds its copy made.
//
// A copy with a look (SpriteLook) is made from the plain copy at that size, read back where
// the renderer keeps its textures' pixels (the software one), so a look costs a pass over the
// copy's pixels, not a resample; the plain copy is what decides whether the size animates.
//
// Sprites come from the resource store, which keeps them for the life of the app; a sprite
// that dies earlier must be forgotten first, or a new sprite at the same address would get
// its textures.
class TextureCache {
public:
    // Above what a session at 1080 x 1920 draws (48 MB measured: every block in both of its
    // sizes and every step of a plain hit's flash, effects, suits), so play never evicts and
    // bakes again; a smaller output draws less.
    static constexpr std::size_t kDefaultBakedBudget = 96u * 1024u * 1024u;
    // Copies baked ahead at the start of a frame, at most: a burst of them (every frame of an
    // animation, the sprites a game names ahead of its first run) is spread over frames
    // rather than stalling one.
    static constexpr std::size_t kAheadPerFrame = 8;

    TextureCache(SDL_Renderer* renderer, TextureSerials& serials, std::size_t bakedBudget = kDefaultBakedBudget);
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;
    ~TextureCache();

    // Marks the start of a frame (what counts as "frames in a row" for an animated size) and
    // bakes a few copies ahead.
    void BeginFrame();
    // Lets go of the decoded pixels that no queued copy still needs. Called once a frame after
    // the frame's new copies are queued (BakeSoon), so a sprite whose last queued copy was
    // just made, and which is named again now, is not decoded a second time.
    void LetGoOfPixels();
    // Lets go of every sprite's pixels this cache decoded, for a cache about to go while its
    // sprites stay.
    void ReleasePixels();
    // False if the sprite has no pixels: it draws nothing.
    bool Drawable(const Sprite& sprite) { return Entry(sprite).drawable; }
    // The sprite as loaded. The texture is null if the sprite has no pixels or SDL cannot
    // make it (tried once).
    const SpriteTexture& Get(const Sprite& sprite);
    // The sprite at exactly width x height, with `look` baked in; the loaded one when that is
    // its size and the look is plain. Null while the size animates (draw Get's texture
    // scaled) or if it cannot be made.
    const SpriteTexture* Sized(const Sprite& sprite, int width, int height, const SpriteLook& look = {});
    // What to draw the sprite scaled from at a size it has no copy of (one an animation passes
    // through): its largest plain copy made, which the size it comes to rest at is when that
    // was named ahead, else the sprite as loaded. So an animated size costs no texture as
    // loaded beside the copies.
    const SpriteTexture& Scalable(const Sprite& sprite);
    // The copy Sized would give for a look other than plain if it is made already (baked
    // ahead, say); null otherwise, and nothing is made.
    const SpriteTexture* Made(const Sprite& sprite, int width, int height, const SpriteLook& look);
    // The sprite at width x height, flipped top to bottom if `mirrored`, turned clockwise by
    // `degrees`, in its bounding box (see SpriteBaker::Turned). Null as for Sized.
    const SpriteTexture* Turned(const Sprite& sprite, int width, int height, double degrees, bool mirrored);
    // Has the sprite ready at width x height, turned clockwise by `degrees` (as Turned with
    // no mirror; 0 for upright) or upright with `look`, at the start of a coming frame: baked
    // unless that copy is made, or its texture as loaded made when that is its own size.
    void BakeSoon(const Sprite& sprite, int width, int height, double degrees = 0.0, const SpriteLook& look = {});
    void Forget(const Sprite& sprite);

    std::size_t size() const { return m_textures.size(); }  // sprites seen
    std::size_t loadedBytes() const { return m_loadedBytes; }  // textures of sprites as loaded
    std::size_t bakedCount() const { return m_baked.size(); }
    std::size_t bakedBytes() const { return m_bakedBytes; }
    std::size_t bakes() const { return m_bakes; }  // copies made since construction
    // How stretched textures are sampled: smooth on the GPU; nearest in the software
    // renderer, where smooth scaling costs about three times as much (a full-screen
    // background alone would take half a frame).
    SDL_ScaleMode scaleMode() const { return m_scaleMode; }

private:
    // An angle in hundredths of a degree: the same turn asked for twice must meet one key.
    struct BakeKey {
        const Sprite* sprite = nullptr;
        int width = 0;
        int height = 0;
        int centiDegrees = 0;
        bool turned = false;
        bool mirrored = false;
        const Sprite* overlay = nullptr;
        std::uint32_t light = 0;  // RGBA, 0 for none
        int overlayWidth = 0;     // 0: the sprite's
        int overlayHeight = 0;
        bool operator==(const BakeKey&) const = default;
    };
    struct BakeKeyHash {
        std::size_t operator()(const BakeKey& k) const;
    };
    struct Baked {
        SpriteTexture texture;
        std::size_t bytes = 0;
        std::uint64_t lastUse = 0;
    };
    // What is known of a sprite: its size and opacity (from a first look at its pixels), its
    // loaded texture once something is drawn from it, when it was last asked for a size or
    // turn it had no copy of, and on how many frames in a row (nearly) that happened.
    struct Loaded {
        SpriteTexture texture;
        bool drawable = false;
        bool textureTried = false;
        std::uint64_t lastNewAskFrame = 0;
        int newAskStreak = 0;
        std::size_t largestBytes = 0;  // of the largest plain copy made, under `largest`; 0 for none
        BakeKey largest{};
    };
    static constexpr std::size_t kRecentAsks = 64;
    // New sizes on this many frames in a row (a gap of up to kAnimatedGap frames allowed)
    // make a sprite's size an animation.
    static constexpr int kAnimatedStreak = 3;
    static constexpr std::uint64_t kAnimatedGap = 4;

    static BakeKey TurnedKey(const Sprite& sprite, int width, int height, double degrees, bool mirrored);
    static BakeKey WithLookKey(BakeKey plain, const SpriteLook& look);
    static SpriteLook LookOf(const BakeKey& key);
    // The sprite's copy at a size, plain: as loaded, found, or baked now unless its size
    // animates (and `evenIfAnimating` is not set).
    const SpriteTexture* PlainCopy(const Sprite& sprite, int width, int height, bool evenIfAnimating);
    // The copy for `key`: found, or baked now unless the sprite's size animates.
    const SpriteTexture* Bake(const BakeKey& key, double degrees);
    // Bakes `key` (not yet in the cache) and stores it, a failure too.
    const SpriteTexture* MakeCopy(const BakeKey& key, double degrees);
    // The copy of `plain` (a plain size's key, whose copy is `plainCopy`) with `look`: found,
    // or made now from the plain copy's pixels.
    const SpriteTexture* WithLook(const BakeKey& plain, const SpriteTexture& plainCopy, const SpriteLook& look);
    // A new texture of `plain` with `overlay` (or none; of its size, or bigger, `plain` then
    // centred in it) and `light` laid over it, made straight from their textures' pixels;
    // null where they cannot be read.
    SDL_Texture* LookFromTextures(const SpriteTexture& plain, const SpriteTexture* overlay, SDL_Color light);
    // Stores a copy baked into `pixels` (freed here; null for a failure) under `key`.
    const SpriteTexture* Store(const BakeKey& key, SDL_Surface* pixels, bool opaque);
    // Stores `texture` (null for a failure) under `key`.
    const SpriteTexture* Store(const BakeKey& key, const SpriteTexture& texture);
    // The sprite's decoded pixels, noted to be let go at the start of the next frame.
    SDL_Surface* Pixels(const Sprite& sprite);
    void BakeAhead();
    bool Queued(const Sprite& sprite) const;  // a copy waiting in m_ahead is made from it
    // True if `key` was asked for lately; otherwise remembers it and says false.
    bool AskedBefore(const BakeKey& key);
    // Counts a new size or turn of the sprite; true once they come on frames in a row.
    bool Animating(const Sprite& sprite);
    Loaded& Entry(const Sprite& sprite);
    void EvictUntilWithinBudget();

    SDL_Renderer* m_renderer;
    TextureSerials* m_serials;
    SDL_ScaleMode m_scaleMode = SDL_ScaleModeLinear;
    std::unordered_map<const Sprite*, Loaded> m_textures;
    std::unordered_map<BakeKey, Baked, BakeKeyHash> m_baked;
    std::size_t m_bakedBudget;
    std::size_t m_bakedBytes = 0;
    std::uint64_t m_uses = 0;
    std::uint64_t m_frame = 1;
    std::size_t m_bakes = 0;
    std::size_t m_loadedBytes = 0;
    std::vector<BakeKey> m_ahead;              // waiting for BakeAhead
    std::vector<const Sprite*> m_pixelsHeld;   // decoded during this frame
    std::array<BakeKey, kRecentAsks> m_recentAsks{};
    std::size_t m_nextAsk = 0;
};

}  // namespace engine
