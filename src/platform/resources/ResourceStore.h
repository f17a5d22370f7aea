#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;
class ComponentRegistry;
class Sprite;
class Template;

// Resolves extension-less paths under the assets folder ("Data/Enemy" -> Data/Enemy.xml):
// text (.xml, .txt), templates (.json), sprites (Sprites/<name>.png) and clips (.wav, or
// .ogg where a download's size matters more than the decoding).
// Results are cached, misses too; a missing path yields none, never a throw. A template that
// exists but is malformed is a build-content error and throws TemplateError; so is a sprite or
// a clip that exists but is empty, cut off, damaged or too large (ResourceError).
//
// Everything handed out stays valid for the store's lifetime.
class ResourceStore {
public:
    explicit ResourceStore(std::filesystem::path root);
    ResourceStore(const ResourceStore&) = delete;
    ResourceStore& operator=(const ResourceStore&) = delete;
    ~ResourceStore();

    const std::filesystem::path& root() const { return m_root; }

    // The text of "path.xml" or "path.txt" (first that exists).
    const std::string* LoadText(std::string_view path);
    // The parsed template "path.json" ("Prefabs/Block", "Scenes/Main"). With a component
    // registry set, its components' properties are checked into definitions here (Template::
    // Define): an unknown type or a refused property fails here already.
    const Template* LoadTemplate(std::string_view path);
    // The template paths ("Prefabs/Block") of the .json files directly in `folder`, sorted;
    // none if the folder is not there.
    std::vector<std::string> TemplatePathsIn(std::string_view folder) const;
    // The sprite "Sprites/<name>.png", converted to RGBA32.
    const Sprite* LoadSprite(std::string_view name);
    // The clip "path.wav" or "path.ogg" ("Sound/main"), named by its file stem. Open the AudioSystem first
    // so the clip gets its mixer chunk.
    AudioClip* LoadClip(std::string_view path);

    // The file a path names with one of the given extensions, if it exists.
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::initializer_list<std::string_view> extensions) const;

    // The registry templates name their component types in; the app sets it at start-up so
    // game code can instantiate templates through the scene's services.
    void SetComponentRegistry(const ComponentRegistry* registry) { m_registry = registry; }
    const ComponentRegistry* componentRegistry() const { return m_registry; }

private:
    std::filesystem::path m_root;
    const ComponentRegistry* m_registry = nullptr;
    std::unordered_map<std::string, std::optional<std::string>> m_texts;
    std::unordered_map<std::string, std::unique_ptr<Template>> m_templates;
    std::unordered_map<std::string, std::unique_ptr<Sprite>> m_sprites;
    std::unordered_map<std::string, std::unique_ptr<AudioClip>> m_clips;
};

}  // namespace engine
