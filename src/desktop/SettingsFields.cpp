#include "desktop/SettingsFields.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "challenge/BoardAddress.h"
#include "challenge/NameCheck.h"

namespace blockshot {

namespace {

using nlohmann::json;

constexpr double kMaxScore = std::numeric_limits<float>::max();
// Further than any desktop reaches, well inside an int.
constexpr double kMaxCoordinate = 1 << 20;
constexpr int kMinWindowSide = 100;
constexpr int kMaxWindowSide = 16384;

// A number in [low, high], looked at as a double: a float or int conversion of anything
// outside its type's range would be undefined.
bool ReadNumber(const json& value, double low, double high, double& out) {
    if (!value.is_number()) return false;
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < low || number > high) return false;
    out = number;
    return true;
}

bool ReadScore(const json& value, float& out) {
    double number = 0.0;
    if (!ReadNumber(value, 0.0, kMaxScore, number)) return false;
    out = static_cast<float>(number);
    return true;
}

// Any number will do: a level past either end is taken as that end.
bool ReadVolume(const json& value, float& out) {
    double number = 0.0;
    if (!ReadNumber(value, std::numeric_limits<double>::lowest(), std::numeric_limits<double>::max(), number)) return false;
    out = static_cast<float>(std::clamp(number, 0.0, 1.0));
    return true;
}

bool ReadFlag(const json& value, bool& out) {
    if (!value.is_boolean()) return false;
    out = value.get<bool>();
    return true;
}

// The window's place as one setting: a bad member loses the place, not the other settings.
bool ReadWindow(const json& value, DesktopSettings& s) {
    if (!value.is_object()) return false;
    static constexpr const char* kMembers[] = {"x", "y", "width", "height"};
    double numbers[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto it = value.find(kMembers[i]);
        if (it != value.end() && !ReadNumber(*it, -kMaxCoordinate, kMaxCoordinate, numbers[i])) return false;
    }
    const DesktopSettings::WindowPlace place{static_cast<int>(std::lround(numbers[0])), static_cast<int>(std::lround(numbers[1])),
                                             static_cast<int>(std::lround(numbers[2])), static_cast<int>(std::lround(numbers[3]))};
    // A window too small to play in was not one the player chose: forget it, quietly.
    const auto fits = [](int side) { return side >= kMinWindowSide && side <= kMaxWindowSide; };
    s.window.reset();
    if (fits(place.width) && fits(place.height)) s.window = place;
    return true;
}

// A board address the game can use, or none at all.
bool ReadBoard(const json& value, DesktopSettings& s) {
    if (!value.is_string()) return false;
    std::string error;
    const std::string& url = value.get_ref<const std::string&>();
    if (!url.empty() && !BoardAddress::Parse(url, error)) return false;
    s.board = url;
    return true;
}

// Any file name; a file that cannot be read shows as a board that cannot be reached.
bool ReadBoardCaFile(const json& value, DesktopSettings& s) {
    if (!value.is_string()) return false;
    s.boardCaFile = value.get<std::string>();
    return true;
}

// From a second (a board near by, or a test's) to an hour.
bool ReadAnswerSeconds(const json& value, DesktopSettings& s) {
    double seconds = 0.0;
    if (!ReadNumber(value, 1.0, 3600.0, seconds) || seconds != std::floor(seconds)) return false;
    s.boardAnswerSeconds = static_cast<int>(seconds);
    return true;
}

// Only a name the board would take: anything else is asked for again.
bool ReadPlayerName(const json& value, DesktopSettings& s) {
    if (!value.is_string() || !board::NameProblem(value.get_ref<const std::string&>()).empty()) return false;
    s.playerName = value.get<std::string>();
    return true;
}

// Floats go in as the doubles of the same values, as they always have.
void WriteNumber(JsonWriter& out, std::string_view name, float value) {
    out.Key(name);
    out.Number(static_cast<double>(value));
}

void WriteFlag(JsonWriter& out, std::string_view name, bool value) {
    out.Key(name);
    out.Bool(value);
}

// An empty text is no setting and stays out of the file.
void WriteText(JsonWriter& out, std::string_view name, const std::string& value) {
    if (value.empty()) return;
    out.Key(name);
    out.String(value);
}

void WriteWindow(const DesktopSettings& s, JsonWriter& out) {
    if (!s.window) return;
    out.Key("window");
    out.BeginObject();  // members in name order
    out.Key("height");
    out.Integer(s.window->height);
    out.Key("width");
    out.Integer(s.window->width);
    out.Key("x");
    out.Integer(s.window->x);
    out.Key("y");
    out.Integer(s.window->y);
    out.EndObject();
}

// The display as one text and the renderer's kind; a bad member loses the verdict only (the
// next launch asks the GPU again).
bool ReadRenderer(const json& value, DesktopSettings& s) {
    if (!value.is_object()) return false;
    const auto display = value.find("display");
    const auto kind = value.find("kind");
    if (display == value.end() || !display->is_string() || kind == value.end() || !kind->is_string()) return false;
    const std::optional<engine::RendererKind> parsed = engine::ParseRendererKind(kind->get<std::string>());
    if (!parsed) return false;
    s.renderer = engine::RendererVerdict{display->get<std::string>(), *parsed};
    return true;
}

void WriteRenderer(const DesktopSettings& s, JsonWriter& out) {
    if (!s.renderer) return;
    out.Key("renderer");
    out.BeginObject();
    out.Key("display");
    out.String(s.renderer->display);
    out.Key("kind");
    out.String(engine::RendererKindName(s.renderer->kind));
    out.EndObject();
}

constexpr std::array kFields{
    SettingsField{"bestScore", [](const json& v, DesktopSettings& s) { return ReadScore(v, s.bestScore); },
                  [](const DesktopSettings& s, JsonWriter& out) { WriteNumber(out, "bestScore", s.bestScore); }},
    SettingsField{"lastScore", [](const json& v, DesktopSettings& s) { return ReadScore(v, s.lastScore); },
                  [](const DesktopSettings& s, JsonWriter& out) { WriteNumber(out, "lastScore", s.lastScore); }},
    SettingsField{"fullscreen", [](const json& v, DesktopSettings& s) { return ReadFlag(v, s.fullscreen); },
                  [](const DesktopSettings& s, JsonWriter& out) { WriteFlag(out, "fullscreen", s.fullscreen); }},
    SettingsField{"musicVolume", [](const json& v, DesktopSettings& s) { return ReadVolume(v, s.musicVolume); },
                  [](const DesktopSettings& s, JsonWriter& out) { WriteNumber(out, "musicVolume", s.musicVolume); }},
    SettingsField{"effectsVolume", [](const json& v, DesktopSettings& s) { return ReadVolume(v, s.effectsVolume); },
                  [](const DesktopSettings& s, JsonWriter& out) { WriteNumber(out, "effectsVolume", s.effectsVolume); }},
    SettingsField{"followMouse", [](const json& v, DesktopSettings& s) { return ReadFlag(v, s.followMouse); },
                  [](const DesktopSettings& s, JsonWriter& out) { WriteFlag(out, "followMouse", s.followMouse); }},
    SettingsField{"hintShown", [](const json& v, DesktopSettings& s) { return ReadFlag(v, s.hintShown); },
                  [](const DesktopSettings& s, JsonWriter& out) { WriteFlag(out, "hintShown", s.hintShown); }},
    SettingsField{"window", ReadWindow, WriteWindow},
    SettingsField{"board", ReadBoard, [](const DesktopSettings& s, JsonWriter& out) { WriteText(out, "board", s.board); }},
    SettingsField{"boardCaFile", ReadBoardCaFile,
                  [](const DesktopSettings& s, JsonWriter& out) { WriteText(out, "boardCaFile", s.boardCaFile); }},
    SettingsField{"boardAnswerSeconds", ReadAnswerSeconds, [](const DesktopSettings& s, JsonWriter& out) {
                      if (s.boardAnswerSeconds == BoardTransportOptions::kDefaultAnswerSeconds) return;
                      out.Key("boardAnswerSeconds");
                      out.Integer(s.boardAnswerSeconds);
                  }},
    SettingsField{"playerName", ReadPlayerName,
                  [](const DesktopSettings& s, JsonWriter& out) { WriteText(out, "playerName", s.playerName); }},
    SettingsField{"renderer", ReadRenderer, WriteRenderer},
    // A bad entry costs that action's keys only; the others stand.
    SettingsField{"keys", [](const json& v, DesktopSettings& s) { return s.keys.Read(v); },
                  [](const DesktopSettings& s, JsonWriter& out) {
                      out.Key("keys");
                      s.keys.Write(out);
                  }},
};

constexpr std::array kWriteOrder = NameOrder([] {
    std::array<std::string_view, kFields.size()> names{};
    for (std::size_t i = 0; i < kFields.size(); ++i) names[i] = kFields[i].name;
    return names;
}());

}  // namespace

const std::span<const SettingsField> kSettingsFields{kFields};

void WriteSettings(const DesktopSettings& settings, JsonWriter& out) {
    out.BeginObject();
    for (const std::size_t field : kWriteOrder) kFields[field].write(settings, out);
    out.EndObject();
}

}  // namespace blockshot
