// Saves that cannot be written and damaged files that cannot be moved: the game goes on, the
// player is told, and nothing on disk is lost.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../core/GameDataFixture.h"
#include "persistence/JsonSaver.h"
#include "persistence/SaveSlot.h"
#include "support/FileText.h"

using namespace blockshot;
namespace fs = std::filesystem;

namespace {


class SaveSlotFiles : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }

    SaveSlot MakeSlot() {
        return SaveSlot(file.string(), [this](std::string_view line) { log.emplace_back(line); },
                        [this](const fs::path& from, const fs::path& to, std::error_code& ec) {
                            if (moveFails) {
                                ec = std::make_error_code(std::errc::read_only_file_system);
                            } else {
                                fs::rename(from, to, ec);
                            }
                        });
    }
    static PlayerCache Record(float gross) {
        PlayerCache c;
        c.m_fGrossScore = gross;
        return c;
    }
    float SavedGross() const { return JsonSaver::GetData<PlayerCache>(file.string()).m_fGrossScore; }

    fs::path folder = test::FreshFolder("slot");
    fs::path file = folder / "GameInfo.txt";
    std::vector<std::string> log;
    bool moveFails = false;
};

TEST_F(SaveSlotFiles, AFailedSaveKeepsTheOldFileSaysWhyOnceAndALaterSaveClearsIt) {
    SaveSlot slot = MakeSlot();
    ASSERT_TRUE(slot.Write(Record(1.0f)));
    const std::string before = ReadFileText(file);
    fs::create_directory(file.string() + ".tmp");  // a temporary file that can never be created

    EXPECT_FALSE(slot.Write(Record(2.0f)));
    EXPECT_EQ(slot.problem(), "cannot create GameInfo.txt.tmp: Is a directory");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "Progress could not be saved: cannot create GameInfo.txt.tmp: Is a directory");
    EXPECT_EQ(ReadFileText(file), before);
    const auto failedVersion = slot.problemVersion();
    EXPECT_FALSE(slot.Write(Record(3.0f)));
    EXPECT_EQ(slot.problemVersion(), failedVersion) << "the same reason does not redraw the notice";

    fs::remove(file.string() + ".tmp");
    EXPECT_TRUE(slot.Write(Record(4.0f)));
    EXPECT_EQ(slot.problem(), "");
    EXPECT_NE(slot.problemVersion(), failedVersion);
    EXPECT_EQ(SavedGross(), 4.0f);
    EXPECT_NE(log.back().find("Progress saved again"), std::string::npos) << log.back();
}

TEST_F(SaveSlotFiles, ARecordJsonCannotHoldIsAFailedSaveNotACrash) {
    SaveSlot slot = MakeSlot();
    ASSERT_TRUE(slot.Write(Record(1.0f)));
    PlayerCache broken = Record(2.0f);
    broken.m_listPlayerSuit = {{"attac\xEE", 0.0f, false, false}};  // a name that is not UTF-8
    EXPECT_FALSE(slot.Write(broken));
    EXPECT_NE(slot.problem().find("cannot be written as JSON"), std::string::npos) << slot.problem();
    EXPECT_EQ(SavedGross(), 1.0f);
}

TEST_F(SaveSlotFiles, AStaleTemporaryFileFromAKilledSaveIsOverwrittenAndGone) {
    SaveSlot slot = MakeSlot();
    ASSERT_TRUE(slot.Write(Record(1.0f)));
    // Longer than any record, so leftovers past the new end would break the file.
    std::ofstream(file.string() + ".tmp", std::ios::binary) << std::string(100000, 'Z');
    EXPECT_EQ(SavedGross(), 1.0f) << "a stale temporary file never stands in for the save";
    EXPECT_TRUE(slot.Write(Record(2.0f)));
    EXPECT_EQ(SavedGross(), 2.0f);
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(SaveSlotFiles, ADamagedFileThatCannotBeMovedIsNeverWrittenOver) {
    std::ofstream(file, std::ios::binary) << "damaged!";
    moveFails = true;
    SaveSlot slot = MakeSlot();
    EXPECT_FALSE(slot.Read().has_value());
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("could not be moved aside"), std::string::npos) << log[0];
    EXPECT_TRUE(slot.damagedFileInTheWay());

    for (int i = 0; i < 3; ++i) EXPECT_FALSE(slot.Write(Record(5.0f)));
    EXPECT_EQ(ReadFileText(file), "damaged!");
    EXPECT_NE(slot.problem().find("damaged save file could not be moved aside"), std::string::npos) << slot.problem();
    EXPECT_EQ(log.size(), 1u) << "said once; the notice says the rest";

    moveFails = false;  // the folder became writable again
    EXPECT_TRUE(slot.Write(Record(6.0f)));
    EXPECT_FALSE(slot.damagedFileInTheWay());
    EXPECT_EQ(ReadFileText(file.string() + ".damaged"), "damaged!");
    EXPECT_EQ(SavedGross(), 6.0f);
    EXPECT_EQ(slot.problem(), "");
}

TEST(GameDataManagerSaveFailure, TheGameBootsAndBanksRunsWhileTheFileCannotBeWritten) {
    test::GameDataFixture game;
    fs::create_directory(game.SaveFile() + ".tmp");
    GameDataManager* m = nullptr;
    ASSERT_NO_THROW(m = &game.Boot()) << "the first save fails, the boot goes on";
    EXPECT_FALSE(m->saveSlot().problem().empty());
    m->m_fCurScore = 40.0f;
    ASSERT_NO_THROW(m->BankRun());
    EXPECT_EQ(m->m_playerData.m_fGrossScore, 40.0f) << "the record stays in memory";
    m->OnApplicationFocus(false);
    EXPECT_FALSE(fs::exists(game.SaveFile()));

    fs::remove(game.SaveFile() + ".tmp");
    m->m_fCurScore = 2.0f;
    m->BankRun();  // the next save moment
    EXPECT_EQ(m->saveSlot().problem(), "");
    EXPECT_EQ(game.Restart().m_playerData.m_fGrossScore, 42.0f);
}

TEST(GameDataManagerSaveFailure, ADamagedFileThatCannotBeMovedSurvivesAWholeSession) {
    test::GameDataFixture game;
    { std::ofstream(game.SaveFile(), std::ios::binary) << "not a save"; }
    game.beforeBoot = [](GameDataManager& manager) {
        manager.m_moveSaveFile = [](const fs::path&, const fs::path&, std::error_code& ec) {
            ec = std::make_error_code(std::errc::permission_denied);
        };
    };
    GameDataManager& m = game.Boot();
    EXPECT_EQ(m.m_playerData.m_fGrossScore, 0.0f) << "a fresh record in memory";
    m.m_fCurScore = 10.0f;
    m.BankRun();
    m.OnApplicationFocus(false);
    EXPECT_EQ(ReadFileText(game.SaveFile()), "not a save");
    EXPECT_NE(m.saveSlot().problem().find("moved aside"), std::string::npos) << m.saveSlot().problem();
}

}  // namespace
