#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "challenge/BoardTransport.h"
#include "desktop/KeyBindings.h"
#include "platform/app/render/RendererChoice.h"

namespace blockshot {

// What a player expects the game to remember besides their progress: best and last score,
// whether they have seen the first-run hint, the daily board and their name on it, and on the
// desktop the window, their sound levels and mouse habit. A plain JSON file beside the save ("settings.json"), read and written in
// the browser too, so the save record keeps exactly its own members.
class DesktopSettings {
public:
    static constexpr const char* kFileName = "settings.json";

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
    bool hintShown = false;      // the player has moved the ship once: no more "drag to move"
    KeyBindings keys;
    std::string board;       // the daily board's base URL; empty: no board
    std::string boardCaFile;  // certificates to check an HTTPS board against; empty: the system's
    int boardAnswerSeconds = BoardTransportOptions::kDefaultAnswerSeconds;  // how long the board may take to answer
    std::string playerName;  // the name on the board; empty: not asked yet
    // What the window's renderer was found to be on the last display it opened on, so that
    // the next launch there need not ask the GPU again.
    std::optional<engine::RendererVerdict> renderer;

    // The settings in `folder`. No file gives the defaults. A member that cannot be read (of
    // the wrong kind, a number out of range) gets its default and every other member counts;
    // the file as it was is copied aside and the mended one written. A file that cannot be
    // read as settings at all is moved aside and the defaults are used. Kept copies take the
    // first free name of "settings.json.damaged", ".damaged.2", ... `problem` then says what
    // happened, for the log (a warning).
    static DesktopSettings Load(const std::filesystem::path& folder, std::string& problem);
    // Writes the file atomically. False with `problem` set when it cannot. A file written
    // again and again keeps a SettingsFile instead.
    bool Save(const std::filesystem::path& folder, std::string& problem) const;

    // A finished run: it is the last one, and the best when it beats the best.
    void RecordRun(float score);
};

}  // namespace blockshot
