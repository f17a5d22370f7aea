#include <gtest/gtest.h>

#include <string>

#include "platform/app/ScriptRunner.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

std::string LoadError(const std::string& text) {
    ScriptRunner runner;
    std::string error;
    if (runner.LoadText(text, "qa.txt", error)) return "(loaded)";
    return error;
}

TEST(ScriptRunner, NumbersMustBeFiniteAndWithinReason) {
    struct Case {
        const char* line;
        const char* message;
    };
    for (const Case& c : {Case{"wait nan", "qa.txt:2: wait needs a time from 0 to 3600 seconds (got 'nan')"},
                          Case{"wait inf", "qa.txt:2: wait needs a time from 0 to 3600 seconds (got 'inf')"},
                          Case{"wait 1e300", "qa.txt:2: wait needs a time from 0 to 3600 seconds (got '1e300')"},
                          Case{"wait 3600.5", "qa.txt:2: wait needs a time"},
                          Case{"wait -1", "qa.txt:2: wait needs a time"},
                          Case{"wait", "qa.txt:2: wait needs a time"},
                          Case{"drag nan", "qa.txt:2: drag needs a number of pixels from -100000 to 100000 (got 'nan')"},
                          Case{"drag -infinity", "qa.txt:2: drag needs a number of pixels"},
                          Case{"drag 1e300", "qa.txt:2: drag needs a number of pixels"},
                          Case{"drag 12px", "qa.txt:2: drag needs a number of pixels"}}) {
        EXPECT_EQ(LoadError(std::string("wait 1\n") + c.line + "\n").rfind(c.message, 0), 0u)
            << c.line << ": " << LoadError(std::string("wait 1\n") + c.line + "\n");
    }
    EXPECT_EQ(LoadError("wait 0\nwait 3600\ndrag -100000\ndrag 250.5\n"), "(loaded)");
}

TEST(ScriptRunner, BytesInMessagesAreEscaped) {
    EXPECT_EQ(LoadError(std::string("jump\x01\xff\x1b[2J\n")), "qa.txt:1: unknown command 'jump\\x01\\xff\\x1b[2J'");
    EXPECT_EQ(LoadError("drag \x7f\n"), "qa.txt:1: drag needs a number of pixels from -100000 to 100000 (got '\\x7f')");
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.LoadText("jump\n", "bad\nname.txt", error));
    EXPECT_EQ(error, "bad\\x0aname.txt:1: unknown command 'jump'");
}

TEST(ScriptRunner, AFolderIsNoScript) {
    TempFolder folder;
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.LoadFile(folder.path(), error));
    EXPECT_EQ(error, folder.path().string() + ": a folder, not a script");
    EXPECT_FALSE(runner.LoadFile(folder.path() / "none.txt", error));
    EXPECT_EQ(error, (folder.path() / "none.txt").string() + ": cannot read the script");
    EXPECT_TRUE(runner.LoadFile(folder.Write("ok.txt", "wait 0.5\n"), error)) << error;
}

}  // namespace
