#pragma once
#include <nlohmann/json_fwd.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Math.h"

namespace engine {

class AudioClip;
class ResourceStore;
class Sprite;

// One component entry of a template ({"type": ..., properties}) while its properties are
// checked into a definition. Readers give none for an absent key and stop the load with a
// TemplateError naming the file, the node and the key for a value of the wrong kind.
class PropsReader {
public:
    // `where` is "<file>: node <path>", the start of every message. Sprites and clips come
    // from `resources`.
    PropsReader(const nlohmann::json& props, ResourceStore& resources, const std::string& where);
    virtual ~PropsReader() = default;

    const nlohmann::json& props() const { return *m_props; }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    // The raw value under `key` (lists a component reads itself), or null when absent.
    const nlohmann::json* Find(std::string_view key) const;

    std::optional<float> Float(std::string_view key) const;
    std::optional<int> Int(std::string_view key) const;
    std::optional<bool> Bool(std::string_view key) const;
    std::optional<std::string> String(std::string_view key) const;
    std::optional<Vector2> Vec2(std::string_view key) const;
    std::optional<Color> ColorValue(std::string_view key) const;
    // The same typed checks on a value inside a list or object the component walks itself.
    bool BoolIn(const nlohmann::json& object, std::string_view key, bool fallback) const;
    std::string StringIn(const nlohmann::json& object, std::string_view key, std::string_view fallback) const;

    // Every key but "type" must be one of `known`; `owner` names the component in the message.
    void OnlyKeys(std::string_view owner, std::initializer_list<std::string_view> known) const;

    // A sprite by name (Sprites/<name>.png), a clip by path ("Sound/main"); fail if missing.
    virtual const Sprite& SpriteNamed(std::string_view name) const;
    virtual AudioClip& Clip(std::string_view path) const;

    [[noreturn]] void Fail(std::string_view message) const;

protected:
    // For readers that find sprites and clips elsewhere (tests).
    PropsReader(const nlohmann::json& props, const std::string& where);

private:
    const nlohmann::json* m_props;
    ResourceStore* m_resources;
    const std::string* m_where;
};

}  // namespace engine
