#include "desktop/DesktopSettings.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "persistence/JsonSaver.h"

namespace blockshot {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A member of the wrong kind is damage, not a default: the file was not written by us.
template <class T> T Member(const json& root, const char* name, T fallback) {
    const auto it = root.find(name);
    if (it == root.end()) return fallback;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::runtime_error(std::string("\"") + name + "\" is not true or false");
    } else {
        if (!it->is_number()) throw std::runtime_error(std::string("\"") + name + "\" is not a number");
    }
    return it->get<T>();
}

float Score(const json& root, const char* name) {
    const float score = Member(root, name, 0.0f);
    if (!std::isfinite(score) || score < 0.0f) throw std::runtime_error(std::string("\"") + name + "\" is not a score");
    return score;
}

DesktopSettings Parse(const std::string& text) {
    const json root = json::parse(text);
    if (!root.is_object()) throw std::runtime_error("not a JSON object");
    DesktopSettings s;
    s.bestScore = Score(root, "bestScore");
    s.lastScore = Score(root, "lastScore");
    s.fullscreen = Member(root, "fullscreen", false);
    s.musicVolume = std::clamp(Member(root, "musicVolume", 1.0f), 0.0f, 1.0f);
    s.effectsVolume = std::clamp(Member(root, "effectsVolume", 1.0f), 0.0f, 1.0f);
    s.followMouse = Member(root, "followMouse", false);
    if (const auto it = root.find("window"); it != root.end()) {
        if (!it->is_object()) throw std::runtime_error("\"window\" is not an object");
        DesktopSettings::WindowPlace place;
        place.x = Member(*it, "x", 0);
        place.y = Member(*it, "y", 0);
        place.width = Member(*it, "width", 0);
        place.height = Member(*it, "height", 0);
        // A window too small to play in was not one the player chose: forget it.
        if (place.width >= 100 && place.height >= 100 && place.width <= 16384 && place.height <= 16384) s.window = place;
    }
    return s;
}

}  // namespace

DesktopSettings DesktopSettings::Load(const fs::path& folder, std::string& problem) {
    problem.clear();
    const fs::path file = folder / kFileName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return {};
    try {
        return Parse(JsonSaver::ReadFile(file.string()));
    } catch (const std::exception& e) {
        const fs::path aside = file.string() + kDamagedSuffix;
        fs::rename(file, aside, ec);
        problem = file.string() + ": " + e.what() + (ec ? "; left where it is" : "; kept as " + aside.string()) +
                  ", using the default settings";
        return {};
    }
}

bool DesktopSettings::Save(const fs::path& folder, std::string& problem) const {
    json root = {{"bestScore", bestScore},         {"lastScore", lastScore},         {"fullscreen", fullscreen},
                 {"musicVolume", musicVolume},     {"effectsVolume", effectsVolume}, {"followMouse", followMouse}};
    if (window) root["window"] = {{"x", window->x}, {"y", window->y}, {"width", window->width}, {"height", window->height}};
    try {
        JsonSaver::WriteFileAtomically((folder / kFileName).string(), root.dump(2) + "\n");
        return true;
    } catch (const std::exception& e) {
        problem = (folder / kFileName).string() + ": " + e.what();
        return false;
    }
}

void DesktopSettings::RecordRun(float score) {
    lastScore = score;
    bestScore = std::max(bestScore, score);
}

}  // namespace blockshot
