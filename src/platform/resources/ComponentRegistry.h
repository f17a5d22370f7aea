#pragma once
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/resources/ComponentProps.h"
#include "platform/resources/PropsReader.h"
#include "platform/scene/Component.h"

namespace engine {

// A component type with authored properties says so with
//   struct Props : ComponentProps { ... };
//   static Props Define(const PropsReader& reader);   // checks, at template load
//   void Load(const ComponentProps& props, LoadContext& ctx) override;  // applies, per build
// and its Load is handed the Props its Define made. A type without Define takes none.
template <class T>
concept DefinesProps = requires(const PropsReader& reader) {
    { T::Define(reader) } -> std::convertible_to<typename T::Props>;
};

// Component types by the name templates use ({"type": "Image", ...}). The engine registers
// its own; the game registers its components at start-up, before any template is loaded.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    using Definer = std::function<std::unique_ptr<const ComponentProps>(const PropsReader&)>;

    template <class T> void Register(std::string name) {
        Definer definer;
        if constexpr (DefinesProps<T>) {
            definer = [](const PropsReader& reader) -> std::unique_ptr<const ComponentProps> {
                return std::make_unique<typename T::Props>(T::Define(reader));
            };
        }
        Add(std::move(name), [] { return std::make_unique<T>(); }, std::move(definer));
    }
    void Add(std::string name, Factory factory, Definer definer = {}) {
        m_types[std::move(name)] = {std::move(factory), std::move(definer)};
    }
    // None for an unknown name.
    std::unique_ptr<Component> Create(std::string_view name) const;
    bool Has(std::string_view name) const;
    // The checked properties of one entry of type `name`; none for a type that takes none.
    // Throws the reader's TemplateError for a property it refuses.
    std::unique_ptr<const ComponentProps> Define(std::string_view name, const PropsReader& reader) const;

private:
    struct Type {
        Factory factory;
        Definer definer;
    };
    std::unordered_map<std::string, Type> m_types;
};

}  // namespace engine
