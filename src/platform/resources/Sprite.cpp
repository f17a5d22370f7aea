#include "platform/resources/Sprite.h"

#include <SDL.h>
#include <SDL_image.h>

#include <system_error>

namespace engine {

namespace {

// The file's pixels as RGBA32, or null. One pixel layout for every sprite, so renderers and
// tests read them alike. An RGBA file decodes to it already: a copy would cost the whole
// image again.
SDL_Surface* Decode(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded || (loaded->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_HasColorKey(loaded))) return loaded;
    SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return converted;
}

}  // namespace

Sprite::Sprite(std::string name, SDL_Surface* surface)
    : m_name(std::move(name)), m_width(surface ? surface->w : 0), m_height(surface ? surface->h : 0), m_surface(surface) {}

Sprite::Sprite(std::string name, std::filesystem::path file, int width, int height)
    : m_name(std::move(name)), m_file(std::move(file)), m_width(width), m_height(height) {}

Sprite::~Sprite() {
    if (m_decoding.valid()) SDL_FreeSurface(m_decoding.get());
    SDL_FreeSurface(m_surface);
}

void Sprite::DecodeAhead() const {
#if defined(__EMSCRIPTEN__)
    // The browser build has no threads: asked for one, the page stalls before its first frame.
    // The first draw decodes it there, as any other sprite.
#else
    if (m_surface || m_file.empty() || m_undecodable || m_decoding.valid()) return;
    // SDL_image sets up its PNG reader, and SDL works out the processor's features (which its
    // audio conversions choose their loops by), on first use and unguarded: set up here, the
    // thread only reads them.
    IMG_Init(IMG_INIT_PNG);
    SDL_SIMDGetAlignment();
    try {
        m_decoding = std::async(std::launch::async, [file = m_file] {
            SDL_Surface* decoded = Decode(file);
            // A failed decode leaves SDL an error message kept per thread, which SDL frees by
            // itself only on the threads it made.
            SDL_TLSCleanup();
            return decoded;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first draw decodes it, as any other sprite.
    }
#endif
}

SDL_Surface* Sprite::surface() const {
    if (m_surface || m_file.empty() || m_undecodable) return m_surface;
    m_surface = m_decoding.valid() ? m_decoding.get() : Decode(m_file);
    if (m_surface && (m_surface->w != m_width || m_surface->h != m_height)) {
        SDL_FreeSurface(m_surface);  // not the file whose header we read
        m_surface = nullptr;
    }
    m_undecodable = m_surface == nullptr;
    return m_surface;
}

void Sprite::ReleasePixels() const {
    if (m_file.empty()) return;
    if (m_decoding.valid()) SDL_FreeSurface(m_decoding.get());
    SDL_FreeSurface(m_surface);
    m_surface = nullptr;
}

}  // namespace engine
