/*
 * Checks the log file a Device writes: the shape of its lines, and how it is kept from growing
 * without bound. Each test points a device at a fresh temporary folder with SetDataFolder before
 * logging, then inspects the files on disk.
 */
#include "platform/device/Device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "support/TempFolder.h"
#include "support/FileText.h"

namespace {

namespace fs = std::filesystem;

class LogFile : public testing::Test {
protected:

    TempFolder m_folder;
    // Initialised from m_folder, so it must stay declared after it.
    const fs::path m_dir = m_folder.path();
};

TEST_F(LogFile, EveryLineCarriesATimeAndALevel) {
    {
        engine::Device device("app", "app.log");
        device.SetDataFolder(m_dir.string());
        device.Log("plain line");
        device.Log(engine::Device::LogLevel::Error, "it broke");
        EXPECT_EQ(device.recentLog().back(), "it broke");  // tests read the line as logged
    }
    // INFO is padded to the width of ERROR, so the messages line up.
    const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d (INFO |ERROR) (plain line|it broke))");
    std::istringstream lines(ReadFileText(m_dir / "app.log"));
    std::string first;
    std::string second;
    std::getline(lines, first);
    std::getline(lines, second);
    EXPECT_TRUE(std::regex_match(first, line)) << first;
    EXPECT_TRUE(std::regex_match(second, line)) << second;
    // The pattern accepts either level with either message, so this ties ERROR to the second line.
    EXPECT_NE(second.find("ERROR"), std::string::npos);
}

TEST_F(LogFile, StaysSmallByMovingOldLinesToOneBackup) {
    // A big file from an earlier session is moved aside when the next one starts.
    std::ofstream(m_dir / "app.log") << std::string(engine::Device::kLogFileLimit, 'x') << "\n";
    engine::Device device("app", "app.log");
    device.SetDataFolder(m_dir.string());
    device.Log("fresh start");
    EXPECT_TRUE(fs::exists(m_dir / "app.log.1"));
    EXPECT_LT(fs::file_size(m_dir / "app.log"), 100u);

    // And one session that logs a lot never grows past twice the limit on disk.
    const std::string chatter(200, 'y');
    for (int i = 0; i < 4000; ++i) device.Log(chatter);
    // The slack leaves room for one line over the limit: 26 characters of time and level, 200 of
    // text and a line end.
    EXPECT_LE(fs::file_size(m_dir / "app.log"), static_cast<std::uintmax_t>(engine::Device::kLogFileLimit) + 300u);
    EXPECT_LE(fs::file_size(m_dir / "app.log.1"), static_cast<std::uintmax_t>(engine::Device::kLogFileLimit) + 300u);
    // No line logged here contains an x, so finding one would mean the earlier session's text is
    // still in the current file.
    EXPECT_EQ(ReadFileText(m_dir / "app.log").find(std::string(1, 'x')), std::string::npos);
}

}  // namespace
