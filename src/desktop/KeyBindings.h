#pragma once
#include <array>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace blockshot {

class JsonWriter;

// What a key does on the desktop. The game controller's buttons are fixed; the keys are the
// player's to choose, in settings.json's "keys": each action names its keys by SDL's key
// names ("Left", "A", "Return", "Keypad Enter", "Escape", "F12").
enum class KeyAction { Left, Right, Up, Down, Next, Press, Back, Pause, Mute, Fullscreen, Screenshot };

struct KeyActionInfo {
    KeyAction action;
    const char* name;  // in settings.json
    const char* what;  // for --help
    std::array<const char*, 3> defaults;  // key names; null past the last
};

class KeyBindings {
public:
    static constexpr std::size_t kActionCount = 11;
    static const std::array<KeyActionInfo, kActionCount>& Actions();

    KeyBindings();  // the defaults

    // The action of a key, if any; the first action naming it wins.
    std::optional<KeyAction> ActionOf(int keycode) const;
    const std::vector<int>& KeysOf(KeyAction action) const { return m_keys[static_cast<std::size_t>(action)]; }

    // Reads settings.json's "keys" object. An entry that is not a list of known key names, or
    // names a key an earlier action already has, is bad: that action keeps its default keys
    // while every good entry counts. An entry naming no action is bad too. False when
    // anything was bad.
    bool Read(const nlohmann::json& value);
    // Every action with its keys, so the file shows the player what can be changed.
    void Write(JsonWriter& out) const;

    // The actions and their default keys, one line each, for --help.
    static std::string HelpLines();

private:
    std::array<std::vector<int>, kActionCount> m_keys;
};

}  // namespace blockshot
