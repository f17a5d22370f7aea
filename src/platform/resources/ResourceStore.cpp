#include "platform/resources/ResourceStore.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/resources/PngCheck.h"
#include "platform/resources/ResourceError.h"
#include "platform/resources/Sprite.h"
#include "platform/resources/Template.h"

namespace engine {

namespace {

// A sprite's or a sound's bytes; too big a file is refused before it is read.
std::vector<std::uint8_t> ReadAsset(const std::filesystem::path& file, const std::string& name, std::uintmax_t limit) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw ResourceError(name + ": cannot be read");
    if (size > limit) {
        throw ResourceError(name + ": too large (" + std::to_string(size) + " bytes; at most " + std::to_string(limit) + ")");
    }
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!bytes.empty()) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (in.bad() || static_cast<std::size_t>(in.gcount()) != bytes.size()) throw ResourceError(name + ": cannot be read");
    return bytes;
}

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return buffer.str();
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
        if (tpl && m_registry) tpl->Define(*m_registry, *this);
    }
    return m_templates.emplace(key, std::move(tpl)).first->second.get();
}

std::vector<std::string> ResourceStore::TemplatePathsIn(std::string_view folder) const {
    std::vector<std::string> paths;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(m_root / folder, ec)) {
        if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) {
            paths.push_back(std::string(folder) + "/" + entry.path().stem().string());
        }
    }
    // Directory order differs between machines; a boot reports the same file first on all.
    std::sort(paths.begin(), paths.end());
    return paths;
}

const Sprite* ResourceStore::LoadSprite(std::string_view name) {
    const std::string key(name);
    auto it = m_sprites.find(key);
    if (it != m_sprites.end()) return it->second.get();
    std::unique_ptr<Sprite> sprite;
    if (name.find('/') == std::string_view::npos) {
        if (auto file = Resolve("Sprites/" + key, {".png"})) {
            // A file that is there but broken stops the game (it is never cached, so every
            // load reports it); only a missing one is none. The pixels are decoded when first
            // drawn; the checked header says the size now.
            const std::string fileName = "Sprites/" + key + ".png";
            const std::vector<std::uint8_t> bytes = ReadAsset(*file, fileName, kMaxPngFileBytes);
            const std::string problem = PngProblem(bytes);
            if (!problem.empty()) throw ResourceError(fileName + ": " + problem);
            const PngSize size = PngSizeOf(bytes);
            sprite = std::make_unique<Sprite>(key, *file, size.width, size.height);
        }
    }
    return m_sprites.emplace(key, std::move(sprite)).first->second.get();
}

AudioClip* ResourceStore::LoadClip(std::string_view path) {
    const std::string key(path);
    auto it = m_clips.find(key);
    if (it != m_clips.end()) return it->second.get();
    std::unique_ptr<AudioClip> clip;
    if (auto file = Resolve(path, {".wav", ".ogg"})) {
        std::string problem;
        clip = AudioClip::FromFile(*file, file->stem().string(), &problem);
        if (!clip) throw ResourceError(key + file->extension().string() + ": " + problem);
    }
    return m_clips.emplace(key, std::move(clip)).first->second.get();
}

}  // namespace engine
