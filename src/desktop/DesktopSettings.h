#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace blockshot {

// What a desktop player expects the game to remember besides their progress: best and last
// score, the window, and their sound levels and mouse habit. A plain JSON file beside the
// save ("settings.json"), so the save record keeps exactly its own members.
class DesktopSettings {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kDamagedSuffix = ".damaged";

    struct WindowPlace {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
    };

    float bestScore = 0.0f;
    float lastScore = 0.0f;
    std::optional<WindowPlace> window;  // none: the default size, centred
    bool fullscreen = false;
    float musicVolume = 1.0f;    // 0..1
    float effectsVolume = 1.0f;  // 0..1
    bool followMouse = false;    // the ship follows the mouse without a button held

    // The settings in `folder`. No file gives the defaults. A file that cannot be read as
    // settings is moved aside to "settings.json.damaged" (so the player can still look at it)
    // and the defaults are used; `problem` then says what happened, for the log.
    static DesktopSettings Load(const std::filesystem::path& folder, std::string& problem);
    // Writes the file atomically. False with `problem` set when it cannot.
    bool Save(const std::filesystem::path& folder, std::string& problem) const;

    // A finished run: it is the last one, and the best when it beats the best.
    void RecordRun(float score);
};

}  // namespace blockshot
