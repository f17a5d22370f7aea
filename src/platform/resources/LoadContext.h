#pragma once
#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/scene/Math.h"

namespace engine {

class GameObject;
class ResourceStore;
class Sprite;
class AudioClip;

// A template (or the main scene) that cannot be built: the message names the file and node.
class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a component sees while its authored properties are applied (Component::Load). The
// whole node tree of the template exists already, so properties may name other nodes.
class LoadContext {
public:
    virtual ~LoadContext() = default;

    // Design units (900 x 1600 reference) to pixels.
    virtual float canvasScale() const = 0;
    virtual ResourceStore& resources() = 0;
    // A node by path from the template's root ("" is the root itself); fails if missing.
    virtual GameObject& Node(std::string_view path) = 0;
    // A sprite by name (Sprites/<name>.png); fails if missing.
    virtual const Sprite& SpriteNamed(std::string_view name) = 0;
    // A sound clip by resource path ("Sound/main"); fails if missing.
    virtual AudioClip& Clip(std::string_view path) = 0;
    // Stops the build: throws TemplateError naming the file, the node and the message.
    [[noreturn]] virtual void Fail(std::string_view message) const = 0;

    // Typed readers that fail with the key's name on a wrong type. Missing keys give the
    // fallback.
    float Float(const nlohmann::json& props, std::string_view key, float fallback) const;
    int Int(const nlohmann::json& props, std::string_view key, int fallback) const;
    bool Bool(const nlohmann::json& props, std::string_view key, bool fallback) const;
    std::string String(const nlohmann::json& props, std::string_view key, std::string_view fallback) const;
    Vector2 Vec2(const nlohmann::json& props, std::string_view key, Vector2 fallback) const;
    Color ColorValue(const nlohmann::json& props, std::string_view key, Color fallback) const;
};

}  // namespace engine
