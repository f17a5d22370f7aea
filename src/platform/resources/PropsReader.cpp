#include "platform/resources/PropsReader.h"

#include <nlohmann/json.hpp>

#include "platform/resources/LoadContext.h"
#include "platform/resources/ResourceStore.h"

namespace engine {

namespace {

std::string Quoted(std::string_view key) { return "property '" + std::string(key) + "'"; }

const nlohmann::json* FindIn(const nlohmann::json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

PropsReader::PropsReader(const nlohmann::json& props, ResourceStore& resources, const std::string& where)
    : m_props(&props), m_resources(&resources), m_where(&where) {}

PropsReader::PropsReader(const nlohmann::json& props, const std::string& where)
    : m_props(&props), m_resources(nullptr), m_where(&where) {}

const nlohmann::json* PropsReader::Find(std::string_view key) const { return FindIn(*m_props, key); }

std::optional<float> PropsReader::Float(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_number()) Fail(Quoted(key) + " must be a number");
    return v->get<float>();
}

std::optional<int> PropsReader::Int(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_number_integer()) Fail(Quoted(key) + " must be a whole number");
    return v->get<int>();
}

std::optional<bool> PropsReader::Bool(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) Fail(Quoted(key) + " must be true or false");
    return v->get<bool>();
}

std::optional<std::string> PropsReader::String(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) Fail(Quoted(key) + " must be a string");
    return v->get<std::string>();
}

std::optional<Vector2> PropsReader::Vec2(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Fail(Quoted(key) + " must be an array of two numbers");
    }
    return Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<Color> PropsReader::ColorValue(std::string_view key) const {
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    const bool shaped = v->is_array() && (v->size() == 3 || v->size() == 4);
    bool numbers = shaped;
    for (std::size_t i = 0; numbers && i < v->size(); ++i) numbers = (*v)[i].is_number();
    if (!numbers) Fail(Quoted(key) + " must be an array of 3 or 4 numbers (r, g, b[, a] from 0 to 1)");
    Color c{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), 1.0f};
    if (v->size() == 4) c.a = (*v)[3].get<float>();
    return c;
}

bool PropsReader::BoolIn(const nlohmann::json& object, std::string_view key, bool fallback) const {
    const nlohmann::json* v = FindIn(object, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(Quoted(key) + " must be true or false");
    return v->get<bool>();
}

std::string PropsReader::StringIn(const nlohmann::json& object, std::string_view key, std::string_view fallback) const {
    const nlohmann::json* v = FindIn(object, key);
    if (!v) return std::string(fallback);
    if (!v->is_string()) Fail(Quoted(key) + " must be a string");
    return v->get<std::string>();
}

void PropsReader::OnlyKeys(std::string_view owner, std::initializer_list<std::string_view> known) const {
    for (const auto& [key, value] : m_props->items()) {
        bool listed = key == "type";
        for (std::string_view k : known) listed = listed || key == k;
        if (!listed) Fail(std::string(owner) + ": unknown property '" + key + "'");
    }
}

const Sprite& PropsReader::SpriteNamed(std::string_view name) const {
    const Sprite* sprite = m_resources ? m_resources->LoadSprite(name) : nullptr;
    if (!sprite) Fail("no sprite '" + std::string(name) + "' (Sprites/" + std::string(name) + ".png)");
    return *sprite;
}

AudioClip& PropsReader::Clip(std::string_view path) const {
    AudioClip* clip = m_resources ? m_resources->LoadClip(path) : nullptr;
    if (!clip) Fail("no sound clip '" + std::string(path) + "' (" + std::string(path) + ".wav or .ogg)");
    return *clip;
}

void PropsReader::Fail(std::string_view message) const { throw TemplateError(*m_where + ": " + std::string(message)); }

}  // namespace engine
