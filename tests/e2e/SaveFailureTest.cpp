// Saves that cannot be written, met through the real game: a temporary file that is a folder,
// a full disk and a read-only data folder (tmpfs mounts, so only as root). The game plays on,
// shows the notice, keeps the old file whole and says on exit that it could not save.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "BuildSettings.h"
#include "GameProcess.h"
#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"
#include "support/FileText.h"

using blockshot::test::GameRun;
using blockshot::test::RunGame;
namespace fs = std::filesystem;

namespace {


// Opens the attribute screen and closes it again (a save moment), then shows the notice.
constexpr const char* kSaveAndLook =
    "wait 0.2\n"
    "click UIMainPanel/Attribute\n"
    "wait 0.5\n"
    "click UIAttributePanel/Panel/Close\n"
    "wait 0.2\n"
    "print SaveNotice/Panel\n"
    "print SaveNotice/Panel/Reason\n";

// Gives each test its own folder with a data folder and a click script, and starts the game
// through Play as often as the test asks. The runs of one test share the data folder, so a later
// run starts from what an earlier one left there.
class SaveFailures : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two test processes running at once apart, and the test name keeps
        // the tests of one process apart.
        m_dir = fs::temp_directory_path() / ("blockshot-savefail-" + std::to_string(::getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        m_data = m_dir / "data";
        m_script = m_dir / "look.txt";
        fs::remove_all(m_dir);
        fs::create_directories(m_data);
        // The unnamed stream is closed at the end of this statement, so the script is complete on
        // disk before a game reads it.
        std::ofstream(m_script) << kSaveAndLook;
    }
    void TearDown() override {
        // The unmount has to come first: a mounted folder cannot be deleted, and a read-only one
        // refuses to give up its files. MNT_DETACH takes the mount away even while something still
        // has a file open there.
        if (m_mounted) ::umount2(m_data.c_str(), MNT_DETACH);
        fs::remove_all(m_dir);
    }

    GameRun Play() const { return RunGame("--headless --script " + m_script.string() + " --data-dir " + m_data.string()); }
    fs::path SaveFile() const { return m_data / "GameInfo.txt"; }

    // A small tmpfs over the data folder; false (with the reason) when this machine will not.
    bool MountSmallDisk(std::string& why) {
        // Root is checked first to give a clear reason. Root inside a container may still be
        // refused by mount, which is then reported with the text for errno.
        if (::geteuid() != 0) {
            why = "needs root to mount a tmpfs as the data folder";
            return false;
        }
        if (::mount("tmpfs", m_data.c_str(), "tmpfs", 0, "size=256k") != 0) {
            why = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return false;
        }
        // Set after the mount has succeeded, so TearDown does not unmount what was not mounted
        // here.
        m_mounted = true;
        return true;
    }
    // MS_REMOUNT changes the flags of the existing mount and keeps its files, where a second plain
    // mount would cover them with an empty folder. Going read-only fails while a file there is
    // open for writing.
    bool Remount(bool readOnly) {
        return ::mount("tmpfs", m_data.c_str(), "tmpfs", MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=256k") == 0;
    }

    fs::path m_dir;
    fs::path m_data;
    fs::path m_script;
    bool m_mounted = false;
};

TEST_F(SaveFailures, ATemporaryFileThatIsAFolderShowsTheNoticeUntilASaveWorks) {
    // Opening a folder for writing fails for root too, so this case needs no mount.
    fs::create_directory(m_data / "GameInfo.txt.tmp");
    const GameRun failing = Play();
    EXPECT_EQ(failing.status, 1) << "the closing save failed, so the exit says so\n" << failing.output;
    EXPECT_NE(failing.output.find("SaveNotice/Panel = active"), std::string::npos) << failing.output;
    EXPECT_NE(failing.output.find("SaveNotice/Panel/Reason = cannot create GameInfo.txt.tmp: Is a directory"), std::string::npos)
        << failing.output;
    const std::string log = ReadFileText(m_data / "blockshot.log");
    EXPECT_NE(log.find("Progress could not be saved: cannot create GameInfo.txt.tmp"), std::string::npos) << log;
    EXPECT_NE(failing.output.find("blockshot: exiting without saving"), std::string::npos) << failing.output;
    EXPECT_FALSE(fs::exists(SaveFile()));

    fs::remove(m_data / "GameInfo.txt.tmp");
    const GameRun working = Play();
    EXPECT_EQ(working.status, 0) << working.output;
    EXPECT_NE(working.output.find("SaveNotice/Panel = inactive"), std::string::npos) << working.output;
    EXPECT_NO_THROW(blockshot::JsonSaver::GetData<blockshot::PlayerCache>(SaveFile().string()));
}

TEST_F(SaveFailures, AFullDiskKeepsTheOldSaveAndTheGameGoesOn) {
    std::string why;
    if (!MountSmallDisk(why)) GTEST_SKIP() << "full disk not tested: " << why;
    ASSERT_EQ(Play().status, 0);
    const std::string before = ReadFileText(SaveFile());
    ASSERT_FALSE(before.empty());
    {
        std::ofstream filler(m_data / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        // flush hands each 4096-byte block to the file system, so a full disk shows at once
        // instead of hiding in the stream's buffer. 256k holds 64 such blocks, so the loop ends
        // after at most 64 good writes.
        while (filler.write(block.data(), block.size()) && filler.flush()) {
        }
    }

    const GameRun full = Play();
    EXPECT_EQ(full.status, 1) << full.output;
    EXPECT_NE(full.output.find("SaveNotice/Panel = active"), std::string::npos) << full.output;
    EXPECT_NE(full.output.find("No space left on device"), std::string::npos) << full.output;
    EXPECT_EQ(ReadFileText(SaveFile()), before) << "the old save is whole";
    EXPECT_FALSE(fs::exists(m_data / "GameInfo.txt.tmp")) << "the half-written file gives its space back";

    fs::remove(m_data / "filler");
    const GameRun freed = Play();
    EXPECT_EQ(freed.status, 0) << freed.output;
    EXPECT_NE(freed.output.find("SaveNotice/Panel = inactive"), std::string::npos) << freed.output;
}

TEST_F(SaveFailures, AReadOnlyFolderNeverLosesTheSaveNorADamagedFile) {
    std::string why;
    if (!MountSmallDisk(why)) GTEST_SKIP() << "read-only folder not tested: " << why;
    ASSERT_EQ(Play().status, 0);
    const std::string before = ReadFileText(SaveFile());
    ASSERT_TRUE(Remount(true));
    const GameRun readOnly = Play();
    EXPECT_EQ(readOnly.status, 1) << readOnly.output;
    EXPECT_NE(readOnly.output.find("Reason = cannot create GameInfo.txt.tmp: Read-only file system"), std::string::npos)
        << readOnly.output;
    EXPECT_EQ(ReadFileText(SaveFile()), before);

    // A damaged file in a folder where it cannot be moved aside: played past, never written over.
    ASSERT_TRUE(Remount(false));
    // Needs the writable mount set just above. The stream closes at the end of the statement, so
    // no open file stops the read-only remount that follows.
    std::ofstream(SaveFile(), std::ios::binary | std::ios::trunc) << "damaged";
    ASSERT_TRUE(Remount(true));
    const GameRun damaged = Play();
    EXPECT_EQ(damaged.status, 1) << damaged.output;
    EXPECT_NE(damaged.output.find("Reason = the damaged save file could not be moved aside"), std::string::npos) << damaged.output;
    EXPECT_NE(damaged.output.find("SaveNotice/Panel = active"), std::string::npos) << damaged.output;
    EXPECT_EQ(ReadFileText(SaveFile()), "damaged");
}

}  // namespace
