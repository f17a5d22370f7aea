/*
 * Logging drives most of the state here: the first Log call resolves the data folder and opens the
 * file, and later calls append, flush and rotate by a running byte count. SetDataFolder closes the
 * file and clears the tried flag, so the next Log starts again in the new folder. Keep-awake and
 * vibration requests are recorded first, then passed to a handler if one is set.
 */
#include "platform/device/Device.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>

namespace engine {

namespace {
constexpr std::size_t kRecentLogLines = 256;
}

Device::Device(std::string appName, std::string logFileName)
    : m_appName(std::move(appName)), m_logFileName(std::move(logFileName)) {}

Device::~Device() {
    if (m_logFile) std::fclose(m_logFile);
}

Date Device::LocalDate() const {
    if (m_fixedDate) return *m_fixedDate;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0: tm_year 124 with tm_mon 0 becomes year
    // 2024, month 1.
    return Date{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::string Device::AppDataFolder(const std::string& appName, std::string& error) {
    char* pref = SDL_GetPrefPath("", appName.c_str());
    if (!pref) {
        error = SDL_GetError();
        return {};
    }
    std::string_view folder(pref);
    while (folder.size() > 1 && (folder.back() == '/' || folder.back() == '\\')) folder.remove_suffix(1);
    // `folder` only views SDL's buffer, so the text is copied out before SDL_free.
    std::string path(folder);
    SDL_free(pref);
    return path;
}

const std::string& Device::dataFolder() const {
    // An empty string means not resolved yet; the "." fallback also fills it, so a failed lookup
    // is not repeated.
    if (m_dataFolder.empty()) {
        std::string error;
        m_dataFolder = AppDataFolder(m_appName, error);
        if (m_dataFolder.empty()) m_dataFolder.assign(1, '.');
    }
    return m_dataFolder;
}

void Device::SetDataFolder(std::string folder) {
    while (folder.size() > 1 && folder.back() == '/') folder.resize(folder.size() - 1);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    m_dataFolder = std::move(folder);
    if (m_logFile) {
        std::fclose(m_logFile);
        m_logFile = nullptr;
    }
    m_logFileTried = false;
}

void Device::OpenLogFile() {
    // Set before the attempt, so a failed open is not retried on every Log, only after
    // SetDataFolder.
    m_logFileTried = true;
    const std::string path = logFilePath();
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    // A file that does not exist yet reports an error here and counts as empty.
    m_logFileBytes = ec ? 0 : static_cast<long>(size);
    if (m_logFileBytes >= kLogFileLimit) {
        RotateLogFile();
        return;
    }
    m_logFile = std::fopen(path.c_str(), "a");
}

void Device::RotateLogFile() {
    if (m_logFile) std::fclose(m_logFile);
    const std::string path = logFilePath();
    std::error_code ec;
    std::filesystem::rename(path, path + ".1", ec);  // one older file is enough for a bug report
    // If the rename failed, the old lines are still at `path`, and "w" would erase them.
    m_logFile = std::fopen(path.c_str(), ec ? "a" : "w");
    m_logFileBytes = 0;
}

void Device::Log(LogLevel level, std::string_view line) {
    if (m_echoToStderr) std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
    if (!m_logFileTried) OpenLogFile();
    if (m_logFile) {
        // Indexed by LogLevel's value, so the order must match the enum.
        static constexpr const char* kLevelNames[] = {"INFO", "WARN", "ERROR"};
        const std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &local);
        const int written = std::fprintf(m_logFile, "%s %-5s %.*s\n", stamp, kLevelNames[static_cast<int>(level)],
                                         static_cast<int>(line.size()), line.data());
        std::fflush(m_logFile);
        if (written > 0) m_logFileBytes += written;
        if (m_logFileBytes >= kLogFileLimit) RotateLogFile();
    }
    m_recentLog.emplace_back(line);
    if (m_recentLog.size() > kRecentLogLines) m_recentLog.pop_front();
}

void Device::SetKeepAwake(bool keepAwake) {
    m_keepAwake = keepAwake;
    if (m_keepAwakeHandler) m_keepAwakeHandler(keepAwake);
}

void Device::Vibrate() {
    ++m_vibrationCount;
    if (m_vibrationHandler) m_vibrationHandler();
}

}  // namespace engine
