#include "platform/resources/ResourceStore.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioClip.h"
#include "platform/resources/Sprite.h"
#include "platform/resources/Template.h"
#include "platform/resources/TemplateLoader.h"

namespace engine {

namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
}

// A PNG's size from its header (the signature, then IHDR's width and height, big-endian).
bool ReadPngSize(const std::filesystem::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    const bool isPng = std::equal(std::begin(kSignature), std::end(kSignature), header) &&
                       std::string_view(reinterpret_cast<char*>(header) + 12, 4) == "IHDR";
    if (!isPng) return false;
    const auto bigEndian = [&](int at) {
        return (std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) | (std::uint32_t{header[at + 2]} << 8) |
               header[at + 3];
    };
    const std::uint32_t w = bigEndian(16);
    const std::uint32_t h = bigEndian(20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

}  // namespace

ResourceStore::ResourceStore(std::filesystem::path root) : m_root(std::move(root)) {}

ResourceStore::~ResourceStore() = default;

std::optional<std::filesystem::path> ResourceStore::Resolve(std::string_view path,
                                                            std::initializer_list<std::string_view> extensions) const {
    // Paths come from our own tables and templates, but keep them inside the assets folder
    // all the same.
    if (path.empty() || path.find("..") != std::string_view::npos || path.front() == '/') return std::nullopt;
    for (std::string_view ext : extensions) {
        std::filesystem::path candidate = m_root / std::filesystem::path(std::string(path) + std::string(ext));
        std::error_code ec;
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

const std::string* ResourceStore::LoadText(std::string_view path) {
    const std::string key(path);
    auto it = m_texts.find(key);
    if (it == m_texts.end()) {
        std::optional<std::string> text;
        if (auto file = Resolve(path, {".xml", ".txt"})) text = ReadFile(*file);
        it = m_texts.emplace(key, std::move(text)).first;
    }
    return it->second ? &*it->second : nullptr;
}

const Template* ResourceStore::LoadTemplate(std::string_view path) {
    const std::string key(path);
    auto it = m_templates.find(key);
    if (it != m_templates.end()) return it->second.get();
    std::unique_ptr<Template> tpl;
    if (auto file = Resolve(path, {".json"})) {
        const std::optional<std::string> text = ReadFile(*file);
        // A malformed template throws before anything is cached, so every load reports it.
        if (text) tpl = Template::ParseText(*text, key + ".json");
        if (tpl && m_registry) TemplateLoader(*m_registry, *this).CheckComponentTypes(*tpl);
    }
    return m_templates.emplace(key, std::move(tpl)).first->second.get();
}

const Sprite* ResourceStore::LoadSprite(std::string_view name) {
    const std::string key(name);
    auto it = m_sprites.find(key);
    if (it != m_sprites.end()) return it->second.get();
    std::unique_ptr<Sprite> sprite;
    if (name.find('/') == std::string_view::npos) {
        if (auto file = Resolve("Sprites/" + key, {".png"})) {
            // The pixels are decoded when first drawn; the header says the size now.
            int width = 0;
            int height = 0;
            if (ReadPngSize(*file, width, height)) sprite = std::make_unique<Sprite>(key, *file, width, height);
        }
    }
    return m_sprites.emplace(key, std::move(sprite)).first->second.get();
}

AudioClip* ResourceStore::LoadClip(std::string_view path) {
    const std::string key(path);
    auto it = m_clips.find(key);
    if (it != m_clips.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (auto file = Resolve(path, {".wav"})) clip = AudioClip::FromFile(*file, file->stem().string());
    return m_clips.emplace(key, std::move(clip)).first->second.get();
}

}  // namespace engine
