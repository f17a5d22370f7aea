#pragma once
#include <cstdio>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Math.h"

namespace engine {

struct Date {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
};

// What the game asks of the phone it runs on: screen, date, data folder, log, vibration,
// keep-awake. Everything is injectable so tests and the headless app can fake it.
class Device {
public:
    // `appName` names the data folder (SDL's pref path for it); the log is `logFileName` in it.
    explicit Device(std::string appName = "game", std::string logFileName = "game.log");
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;
    ~Device();

    Vector2 screenSize() const { return m_screenSize; }
    int screenWidth() const { return static_cast<int>(m_screenSize.x); }
    int screenHeight() const { return static_cast<int>(m_screenSize.y); }
    void SetScreenSize(Vector2 size) { m_screenSize = size; }

    // Today's local date, or the fixed one when set.
    Date LocalDate() const;
    void SetFixedDate(std::optional<Date> date) { m_fixedDate = date; }

    // The app's data folder, without a trailing separator. Defaults to SDL's pref path (or
    // the current folder when there is none: a program that must not write there asks
    // AppDataFolder first and sets the folder).
    const std::string& dataFolder() const;
    // SDL's pref path for `appName`, made if missing, without a trailing separator; empty,
    // with `error` set, when the platform has none to give (no home, or it cannot be made).
    static std::string AppDataFolder(const std::string& appName, std::string& error);
    void SetDataFolder(std::string folder);

    enum class LogLevel { Info, Warning, Error };

    // One line to the log file in the data folder, stamped with the time and the level, and
    // to stderr when echo is on (--verbose). The last lines are kept, unstamped, for tests.
    // The file is kept small: past kLogFileLimit bytes it moves to "<log file>.1".
    void Log(std::string_view line) { Log(LogLevel::Info, line); }
    void Log(LogLevel level, std::string_view line);
    const std::deque<std::string>& recentLog() const { return m_recentLog; }
    void SetEchoToStderr(bool echo) { m_echoToStderr = echo; }
    std::string logFilePath() const { return dataFolder() + "/" + m_logFileName; }

    static constexpr long kLogFileLimit = 256 * 1024;

    void SetKeepAwake(bool keepAwake);
    bool keepAwake() const { return m_keepAwake; }
    void SetKeepAwakeHandler(std::function<void(bool)> handler) { m_keepAwakeHandler = std::move(handler); }

    // One short vibration. Counted always; the backend may add a real rumble.
    void Vibrate();
    int vibrationCount() const { return m_vibrationCount; }
    void SetVibrationHandler(std::function<void()> handler) { m_vibrationHandler = std::move(handler); }

    // Phone-only keys; a desktop build never reports them.
    bool isAndroid() const { return false; }

private:
    void OpenLogFile();
    void RotateLogFile();

    std::string m_appName;
    std::string m_logFileName;
    Vector2 m_screenSize{1080.0f, 1920.0f};
    std::optional<Date> m_fixedDate;
    mutable std::string m_dataFolder;
    std::FILE* m_logFile = nullptr;
    long m_logFileBytes = 0;
    bool m_logFileTried = false;
    bool m_echoToStderr = false;
    std::deque<std::string> m_recentLog;
    bool m_keepAwake = false;
    std::function<void(bool)> m_keepAwakeHandler;
    int m_vibrationCount = 0;
    std::function<void()> m_vibrationHandler;
};

}  // namespace engine
