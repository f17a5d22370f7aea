#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/scene/Component.h"

namespace engine {

// Component types by the name templates use ({"type": "Image", ...}). The engine registers
// its own; the game registers its components at start-up, before any template is built.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T> void Register(std::string name) {
        Add(std::move(name), [] { return std::make_unique<T>(); });
    }
    void Add(std::string name, Factory factory) { m_factories[std::move(name)] = std::move(factory); }
    // None for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::unordered_map<std::string, Factory> m_factories;
};

}  // namespace engine
