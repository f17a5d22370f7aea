#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"

using namespace blockshot;

namespace {

struct ToolRun {
    int exitCode;
    std::string out;
};

// Runs savetool through the shell and captures its standard output and error together.
ToolRun Savetool(const std::string& arguments) {
    const std::string command = std::string(BLOCKSHOT_BIN_DIR) + "/savetool " + arguments + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ToolRun run{-1, ""};
    if (!pipe) return run;
    char buffer[512];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) run.out.append(buffer, n);
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SavetoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("blockshot-savetool-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::string Path(const char* name) const { return (folder / name).string(); }
    std::filesystem::path folder;
};

TEST_F(SavetoolTest, EncodeWritesWhatTheGameReadsAndDecodeShowsIt) {
    std::ofstream(Path("in.json")) << R"({"m_fGrossScore": 2500.5, "m_iChristmas": 2,
        "m_listPlayerAttribute": [{"name": "attack", "level": 4, "expend": 300.25}]})";
    const ToolRun encode = Savetool("encode < " + Path("in.json") + " > " + Path("GameInfo.txt"));
    ASSERT_EQ(encode.exitCode, 0) << encode.out;
    const PlayerCache record = JsonSaver::GetData<PlayerCache>(Path("GameInfo.txt"));
    EXPECT_EQ(record.m_fGrossScore, 2500.5f);
    EXPECT_EQ(record.m_iChristmas, 2);
    ASSERT_EQ(record.m_listPlayerAttribute.size(), 1u);
    EXPECT_EQ(record.m_listPlayerAttribute[0].expend, 300.25f);

    const ToolRun decode = Savetool("decode " + Path("GameInfo.txt"));
    ASSERT_EQ(decode.exitCode, 0) << decode.out;
    EXPECT_NE(decode.out.find("\"m_fGrossScore\": 2500.5"), std::string::npos) << decode.out;
    EXPECT_NE(decode.out.find("\"m_bIsVoice\": true"), std::string::npos) << "defaults are filled in";
    EXPECT_EQ(Savetool("check " + Path("GameInfo.txt")).exitCode, 0);
}

TEST_F(SavetoolTest, DamagedFilesAndBadInputFailClearly) {
    std::ofstream(Path("bad.txt")) << "bm90IGEgc2F2ZQ==";
    const ToolRun check = Savetool("check " + Path("bad.txt"));
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_NE(check.out.find("bad.txt"), std::string::npos) << check.out;
    EXPECT_EQ(Savetool("check " + Path("missing.txt")).exitCode, 1);

    std::ofstream(Path("typo.json")) << R"({"m_fGrossScore": "lots"})";
    EXPECT_EQ(Savetool("encode < " + Path("typo.json") + " > " + Path("out.txt")).exitCode, 1);

    for (const char* arguments : {"", "decode", "frobnicate x", "check a b", "encode extra"}) {
        const ToolRun run = Savetool(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.out.find("usage: savetool"), std::string::npos) << arguments;
    }
}

}  // namespace
