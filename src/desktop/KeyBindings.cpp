#include "desktop/KeyBindings.h"

#include <SDL.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "persistence/JsonWriter.h"

namespace blockshot {

namespace {

using nlohmann::json;

constexpr std::array<KeyActionInfo, KeyBindings::kActionCount> kActions{{
    {KeyAction::Left, "left", "move the ship; outside a run, point left", {"Left", "A", nullptr}},
    {KeyAction::Right, "right", "move the ship; outside a run, point right", {"Right", "D", nullptr}},
    {KeyAction::Up, "up", "point at the control above", {"Up", nullptr, nullptr}},
    {KeyAction::Down, "down", "point at the control below", {"Down", nullptr, nullptr}},
    {KeyAction::Next, "next", "the next control in reading order (Shift: back)", {"Tab", nullptr, nullptr}},
    {KeyAction::Press, "press", "press what is pointed at, else the main button", {"Return", "Keypad Enter", "Space"}},
    {KeyAction::Back, "back", "close a panel or list, pause a run, ask to quit", {"Escape", nullptr, nullptr}},
    {KeyAction::Pause, "pause", "pause or resume a run", {"P", nullptr, nullptr}},
    {KeyAction::Mute, "mute", "sound on or off", {"M", nullptr, nullptr}},
    {KeyAction::Fullscreen, "fullscreen", "fullscreen or back to the window", {"F11", nullptr, nullptr}},
    {KeyAction::Screenshot, "screenshot", "save a screenshot", {"F12", nullptr, nullptr}},
}};

constexpr std::array kActionsByName = NameOrder([] {
    std::array<std::string_view, KeyBindings::kActionCount> names{};
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = kActions[i].name;
    return names;
}());

std::vector<int> DefaultKeys(const KeyActionInfo& info) {
    std::vector<int> keys;
    for (const char* name : info.defaults) {
        if (name) keys.push_back(SDL_GetKeyFromName(name));
    }
    return keys;
}

// A list of key names SDL knows, each once; none when any is not.
std::optional<std::vector<int>> ReadKeys(const json& value) {
    if (!value.is_array() || value.empty()) return std::nullopt;
    std::vector<int> keys;
    for (const json& name : value) {
        if (!name.is_string()) return std::nullopt;
        const SDL_Keycode key = SDL_GetKeyFromName(name.get_ref<const std::string&>().c_str());
        if (key == SDLK_UNKNOWN) return std::nullopt;
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

}  // namespace

const std::array<KeyActionInfo, KeyBindings::kActionCount>& KeyBindings::Actions() { return kActions; }

KeyBindings::KeyBindings() {
    for (std::size_t i = 0; i < kActionCount; ++i) m_keys[i] = DefaultKeys(kActions[i]);
}

std::optional<KeyAction> KeyBindings::ActionOf(int keycode) const {
    for (std::size_t i = 0; i < kActionCount; ++i) {
        if (std::find(m_keys[i].begin(), m_keys[i].end(), keycode) != m_keys[i].end()) return kActions[i].action;
    }
    return std::nullopt;
}

bool KeyBindings::Read(const json& value) {
    *this = KeyBindings();
    if (!value.is_object()) return false;
    bool good = true;
    for (const auto& item : value.items()) {
        // A named variable, not a structured binding: the browser build's clang cannot capture one.
        const std::string& name = item.key();
        const auto known = std::find_if(kActions.begin(), kActions.end(), [&](const KeyActionInfo& a) { return name == a.name; });
        if (known == kActions.end()) good = false;
    }
    for (std::size_t i = 0; i < kActionCount; ++i) {
        const auto it = value.find(kActions[i].name);
        if (it == value.end()) continue;
        std::optional<std::vector<int>> keys = ReadKeys(*it);
        // A key already another action's would do only that one: the entry cannot be meant.
        const auto taken = [&](int key) {
            for (std::size_t j = 0; j < i; ++j) {
                if (std::find(m_keys[j].begin(), m_keys[j].end(), key) != m_keys[j].end()) return true;
            }
            return false;
        };
        if (keys && std::none_of(keys->begin(), keys->end(), taken)) {
            m_keys[i] = std::move(*keys);
        } else {
            good = false;
        }
    }
    return good;
}

void KeyBindings::Write(JsonWriter& out) const {
    out.BeginObject();
    for (const std::size_t i : kActionsByName) {
        out.Key(kActions[i].name);
        out.BeginArray();
        for (int key : m_keys[i]) out.String(SDL_GetKeyName(key));
        out.EndArray();
    }
    out.EndObject();
}

std::string KeyBindings::HelpLines() {
    std::string text;
    for (const KeyActionInfo& info : kActions) {
        std::string keys;
        for (const char* name : info.defaults) {
            if (name) keys += (keys.empty() ? "" : ", ") + std::string(name);
        }
        std::string line = "  " + std::string(info.name);
        line.resize(14, ' ');
        line += keys;
        if (line.size() < 43) line.resize(43, ' ');
        text += line + " " + info.what + "\n";
    }
    return text;
}

}  // namespace blockshot
