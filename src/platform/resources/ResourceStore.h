#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// Resolves extension-less paths under the assets folder ("Data/Enemy" -> Data/Enemy.xml).
// Results are cached; a missing path yields none, never a throw.
//
// Text is done here; templates (.json), sprites (.png) and clips (.wav) are added by their
// subsystems through the same path rules.
class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root);
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;

    const std::filesystem::path& root() const { return m_root; }

    // The text of "path.xml" or "path.txt" (first that exists).
    const std::string* LoadText(std::string_view path);
    // The file a path names with one of the given extensions, if it exists.
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::initializer_list<std::string_view> extensions) const;

private:
    std::filesystem::path m_root;
    std::unordered_map<std::string, std::optional<std::string>> m_texts;
};

}  // namespace engine
