#include "platform/app/render/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <stdexcept>

namespace engine {

namespace {
constexpr int kProbeSize = 32;
}

FontSet::FontSet(std::filesystem::path fontFile) : m_fontFile(std::move(fontFile)) {
    // SDL_ttf counts its initialisations, so each FontSet may init and quit its own.
    if (TTF_Init() != 0) throw std::runtime_error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
    m_fonts.reserve(16);
    if (!Get(kProbeSize)) {
        const std::string reason = TTF_GetError();
        TTF_Quit();
        throw std::runtime_error("cannot open font " + m_fontFile.string() + ": " + reason);
    }
}

FontSet::~FontSet() {
    for (auto& [size, font] : m_fonts) TTF_CloseFont(font);
    TTF_Quit();
}

TTF_Font* FontSet::Get(int pixelSize) {
    pixelSize = std::clamp(pixelSize, 1, kMaxSize);
    for (const auto& [size, font] : m_fonts) {
        if (size == pixelSize) return font;
    }
    TTF_Font* font = TTF_OpenFont(m_fontFile.c_str(), pixelSize);
    if (!font) return nullptr;
    m_fonts.emplace_back(pixelSize, font);
    return font;
}

Vector2 FontSet::Measure(const std::string& text, int pixelSize) {
    TTF_Font* font = Get(pixelSize);
    int width = 0;
    int height = 0;
    if (!font || TTF_SizeUTF8(font, text.c_str(), &width, &height) != 0) return {};
    return {static_cast<float>(width), static_cast<float>(height)};
}

}  // namespace engine
