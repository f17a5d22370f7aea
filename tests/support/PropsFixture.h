#pragma once
// Applies a component's authored properties the way a template build does (the type's Define
// at load, then Load), for tests that load one component without a template file.
#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"
#include "platform/resources/Sprite.h"

namespace propstest {

// Sprites without pixels, made on first ask by name; "missing" is missing. No clips.
class PixelFreeReader final : public engine::PropsReader {
public:
    explicit PixelFreeReader(const nlohmann::json& props) : PropsReader(props, m_where) {}

    const engine::Sprite& SpriteNamed(std::string_view name) const override {
        if (name == "missing") Fail("no sprite 'missing'");
        auto& sprite = m_sprites[std::string(name)];
        if (!sprite) sprite = std::make_unique<engine::Sprite>(std::string(name), nullptr);
        return *sprite;
    }
    engine::AudioClip& Clip(std::string_view path) const override { Fail("no clip '" + std::string(path) + "' here"); }

private:
    const std::string m_where = "test.json: node test";
    mutable std::map<std::string, std::unique_ptr<engine::Sprite>> m_sprites;
};

// The sprites a reader made live as long as the props that point at them.
template <class T> struct Defined {
    std::unique_ptr<PixelFreeReader> reader;
    typename T::Props props;
};

template <class T> Defined<T> Define(const nlohmann::json& json) {
    auto reader = std::make_unique<PixelFreeReader>(json);
    typename T::Props props = T::Define(*reader);
    return {std::move(reader), std::move(props)};
}

// Define and Load in one. The definition returned holds the sprites it names: keep it while
// the component may draw them.
template <class T> Defined<T> Load(T& component, const nlohmann::json& json, engine::LoadContext& ctx) {
    Defined<T> defined = Define<T>(json);
    component.Load(defined.props, ctx);
    return defined;
}

}  // namespace propstest
