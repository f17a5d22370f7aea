#pragma once
#include <filesystem>
#include <utility>

#include "desktop/DesktopSettings.h"
#include "desktop/SettingsFile.h"

namespace engine {
class Engine;
class GameObject;
}

namespace blockshot {

class DesktopControls;
class ScreenshotNotice;
class VolumePanel;
class PauseOverlay;

// The desktop around the game: keys and game controllers, pause, the quit dialog, the main
// screen's Quit button and scores, and the settings file they keep. The game's own screens
// and rules are untouched; all of it is added to the scene beside them.
class DesktopShell {
public:
    // Reads the settings from `folder` (the data folder) and sets the sound levels.
    DesktopShell(engine::Engine& engine, std::filesystem::path folder);
    DesktopShell(const DesktopShell&) = delete;
    DesktopShell& operator=(const DesktopShell&) = delete;

    // After the main scene is loaded, in every build: the best score and the first-run hint,
    // kept in the settings file. `moveHint` tells a new player how to steer.
    void AttachRecords(const char* moveHint);
    // After the main scene is loaded, on the desktop: keys, pause, Quit and the mouse setting.
    void Attach();
    // After the main scene is loaded, where fingers are the only controls (the browser): the
    // pause overlay behind a button on the play field. The desktop has none: its cursor is
    // hidden during a run, and Esc, P and Start pause.
    void AttachTouchPause();

    DesktopSettings& settings() { return m_settings; }
    // Writes the settings file now (a failure is logged, never fatal).
    void SaveSettings();
    // A run ended with `score`: the main screen's best and last, saved at once.
    void RecordRun(float score);
    // The game is closing: an open run is banked (RunClose::BankOpenRun), paused or not, and
    // shows as the last run. Works unattached too (the browser has no shell), so a replay
    // ends alike in every build.
    void BankOpenRun();

    void RequestQuit() { m_quitRequested = true; }
    // F11: the window flips between fullscreen and windowed when it next looks (a headless
    // run has no window and never does).
    void RequestFullscreenToggle() { m_fullscreenToggleRequested = true; }
    bool TakeFullscreenToggle() { return std::exchange(m_fullscreenToggleRequested, false); }
    // F12: a picture of the frame is taken when the frame loop next looks.
    void RequestScreenshot() { m_screenshotRequested = true; }
    bool TakeScreenshotRequest() { return std::exchange(m_screenshotRequested, false); }
    // Where the next picture goes; empty with `error` set when there is nowhere.
    std::filesystem::path NextScreenshotFile(std::string& error) const;
    // Says on screen (and in the log) where the picture went, or why it did not.
    void ScreenshotTaken(const std::filesystem::path& file, bool saved, const std::string& error);
    // A frame of `seconds` has passed, paused or not: the notice's own clock.
    void FramePassed(float seconds);
    bool quitRequested() const { return m_quitRequested; }
    // A run is being played right now (not paused, not over).
    bool runInProgress() const;
    // The mouse cursor is in the way only while a run is played, in a window as in
    // fullscreen; a pause or a menu brings it back.
    bool cursorHidden() const { return runInProgress(); }

    DesktopControls* controls() const { return m_controls; }
    // A card the game shows over everything (the end of a daily try, the name entry): while it
    // is up, the keys and the pad work its buttons alone; Confirm with nothing pointed at
    // presses the button at `confirm`, Back the one at `back` (paths under the card; null:
    // nothing).
    struct TopCard {
        engine::GameObject* card = nullptr;
        const char* confirm = nullptr;
        const char* back = nullptr;
    };
    void SetTopCard(TopCard card) { m_topCard = card; }
    // The card while it is shown, else none.
    const TopCard* topCard() const;
    // A field on the top card takes typed text: the keys that type are not commands then.
    void SetTakingText(bool taking) { m_takingText = taking; }
    bool takingText() const { return m_takingText; }
    VolumePanel* volumePanel() const { return m_volume; }

private:
    engine::Engine& m_engine;
    std::filesystem::path m_folder;
    DesktopSettings m_settings;
    SettingsFile m_settingsFile;  // kept: every run's end writes it
    DesktopControls* m_controls = nullptr;
    VolumePanel* m_volume = nullptr;
    TopCard m_topCard;
    PauseOverlay* m_pause = nullptr;
    bool m_takingText = false;
    bool m_quitRequested = false;
    bool m_fullscreenToggleRequested = false;
    bool m_screenshotRequested = false;
    ScreenshotNotice* m_notice = nullptr;
};

}  // namespace blockshot
