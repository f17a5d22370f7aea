#include "platform/resources/LoadContext.h"

#include <nlohmann/json.hpp>

namespace engine {

namespace {

// The value under `key`, or null when the key is absent.
const nlohmann::json* Find(const nlohmann::json& props, std::string_view key) {
    if (!props.is_object()) return nullptr;
    const auto it = props.find(key);
    return it == props.end() ? nullptr : &*it;
}

std::string Quoted(std::string_view key) { return "property '" + std::string(key) + "'"; }

}  // namespace

float LoadContext::Float(const nlohmann::json& props, std::string_view key, float fallback) const {
    const nlohmann::json* v = Find(props, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(Quoted(key) + " must be a number");
    return v->get<float>();
}

int LoadContext::Int(const nlohmann::json& props, std::string_view key, int fallback) const {
    const nlohmann::json* v = Find(props, key);
    if (!v) return fallback;
    if (!v->is_number_integer()) Fail(Quoted(key) + " must be a whole number");
    return v->get<int>();
}

bool LoadContext::Bool(const nlohmann::json& props, std::string_view key, bool fallback) const {
    const nlohmann::json* v = Find(props, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(Quoted(key) + " must be true or false");
    return v->get<bool>();
}

std::string LoadContext::String(const nlohmann::json& props, std::string_view key, std::string_view fallback) const {
    const nlohmann::json* v = Find(props, key);
    if (!v) return std::string(fallback);
    if (!v->is_string()) Fail(Quoted(key) + " must be a string");
    return v->get<std::string>();
}

Vector2 LoadContext::Vec2(const nlohmann::json& props, std::string_view key, Vector2 fallback) const {
    const nlohmann::json* v = Find(props, key);
    if (!v) return fallback;
    if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number()) {
        Fail(Quoted(key) + " must be an array of two numbers");
    }
    return {(*v)[0].get<float>(), (*v)[1].get<float>()};
}

Color LoadContext::ColorValue(const nlohmann::json& props, std::string_view key, Color fallback) const {
    const nlohmann::json* v = Find(props, key);
    if (!v) return fallback;
    const bool shaped = v->is_array() && (v->size() == 3 || v->size() == 4);
    bool numbers = shaped;
    for (std::size_t i = 0; numbers && i < v->size(); ++i) numbers = (*v)[i].is_number();
    if (!numbers) Fail(Quoted(key) + " must be an array of 3 or 4 numbers (r, g, b[, a] from 0 to 1)");
    Color c{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), 1.0f};
    if (v->size() == 4) c.a = (*v)[3].get<float>();
    return c;
}

}  // namespace engine
