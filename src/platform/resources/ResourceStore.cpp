#include "platform/resources/ResourceStore.h"

#include <fstream>
#include <sstream>

namespace engine {

ResourceStore::ResourceStore(std::filesystem::path root) : m_root(std::move(root)) {}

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
        if (auto file = Resolve(path, {".xml", ".txt"})) {
            std::ifstream in(*file, std::ios::binary);
            std::ostringstream buffer;
            buffer << in.rdbuf();
            if (in) text = buffer.str();
        }
        it = m_texts.emplace(key, std::move(text)).first;
    }
    return it->second ? &*it->second : nullptr;
}

}  // namespace engine
