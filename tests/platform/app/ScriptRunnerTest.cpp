/*
 * Feeds short text scripts to a ScriptRunner and checks its messages and what it reads from a
 * scene. Malformed lines are refused at loading, with file name and line number, while a node that
 * is missing or not shown comes up only when the script runs. The tests act as the frame loop:
 * Advance runs commands as far as they can go, and FramePassed then tells the runner how long the
 * frame took, which is what lets a wait run out. Printed lines reach the tests through the print
 * hook.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/ScriptRunner.h"
#include "platform/scene/Scene.h"
#include "platform/ui/EventSystem.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {

// Returns the load error, or a fixed word on success, so that both outcomes can be compared as
// text. Each call uses a new runner.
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
        // Finding the text at position 0 means the error starts with it, which lets the shorter
        // entries leave out the rest of the message.
        EXPECT_EQ(LoadError(std::string("wait 1\n") + c.line + "\n").rfind(c.message, 0), 0u)
            << c.line << ": " << LoadError(std::string("wait 1\n") + c.line + "\n");
    }
    // Both ends of the time range and the lower end for drags are themselves allowed.
    EXPECT_EQ(LoadError("wait 0\nwait 3600\ndrag -100000\ndrag 250.5\n"), "(loaded)");
}

TEST(ScriptRunner, BytesInMessagesAreEscaped) {
    // Control bytes and 0xff come out as \x and two hex digits, while the printable "[2J" stays.
    // Printed raw, the escape sequence would clear a terminal.
    EXPECT_EQ(LoadError(std::string("jump\x01\xff\x1b[2J\n")), "qa.txt:1: unknown command 'jump\\x01\\xff\\x1b[2J'");
    EXPECT_EQ(LoadError("drag \x7f\n"), "qa.txt:1: drag needs a number of pixels from -100000 to 100000 (got '\\x7f')");
    ScriptRunner runner;
    std::string error;
    // The file name is escaped as well, since its line break would split the message in two.
    EXPECT_FALSE(runner.LoadText("jump\n", "bad\nname.txt", error));
    EXPECT_EQ(error, "bad\\x0aname.txt:1: unknown command 'jump'");
}

// A screen that appears when it will: the script goes on the frame it is shown, and fails
// naming it once the time allowed has passed.
TEST(ScriptRunner, AwaitGoesOnWhenTheNodeIsShownAndFailsWhenItIsNot) {
    Scene scene({100.0f, 100.0f});
    EventSystem events;
    GameObject& panel = scene.CreateObject("EndPanel");
    panel.SetActive(false);
    std::vector<std::string> printed;
    ScriptRunner::Hooks hooks;
    hooks.print = [&printed](const std::string& line) { printed.push_back(line); };
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.LoadText("await EndPanel 2\nprint EndPanel\nawait EndPanel 0\nprint EndPanel\n", "qa.txt", error)) << error;
    // 30 frames of 1/60 s are 0.5 s, well within the 2 s allowed, so Advance must go on returning
    // true while it waits.
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_TRUE(runner.Advance(scene, events, hooks)) << runner.error();
        runner.FramePassed(1.0f / 60.0f);
    }
    EXPECT_TRUE(printed.empty()) << "went on before the node was shown";
    panel.SetActive(true);
    // One call runs the rest of the script. The second await allows 0 s and passes because the
    // node is already shown.
    ASSERT_TRUE(runner.Advance(scene, events, hooks)) << runner.error();
    EXPECT_EQ(printed, (std::vector<std::string>{"EndPanel = active", "EndPanel = active"})) << "a shown node is not waited for";
    EXPECT_TRUE(runner.finished());

    panel.SetActive(false);
    // Loading again on a finished runner replaces the old script and starts from its first line.
    ASSERT_TRUE(runner.LoadText("await EndPanel 0.5\nprint EndPanel\n", "qa.txt", error)) << error;
    int frames = 0;
    // The limit of 100 frames keeps the test from hanging should the await never give up.
    while (runner.Advance(scene, events, hooks) && frames < 100) {
        runner.FramePassed(0.1f);
        ++frames;
    }
    // Five frames of 0.1 s use up the 0.5 s, and the sixth Advance reports the failure.
    EXPECT_EQ(frames, 5);
    EXPECT_EQ(runner.error(), "qa.txt:1: 'EndPanel' was not shown within 0.5 s");
    EXPECT_EQ(LoadError("await EndPanel\n").rfind("qa.txt:1: await needs a node path and a time", 0), 0u);
}

// A tester outside the game (a browser's DevTools) taps where the game says a node is, in
// screen pixels from the top-left, as pages and pictures count them.
TEST(ScriptRunner, RectGivesANodesPlaceFromTheTopLeft) {
    Scene scene({400.0f, 800.0f});
    EventSystem events;
    GameObject& button = scene.CreateObject("Pause");
    // Anchors and pivot are both the top-left corner and y points up, so (16, -24) lies 16 right
    // of it and 24 below. The top edge is at 800 - 24 = 776 from the bottom, which counts as 24
    // from the top.
    button.transform().SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    button.transform().SetPivot({0.0f, 1.0f});
    button.transform().SetAnchoredPosition({16.0f, -24.0f});
    button.transform().SetSizeDelta({100.0f, 60.0f});
    std::vector<std::string> printed;
    ScriptRunner::Hooks hooks;
    hooks.print = [&printed](const std::string& line) { printed.push_back(line); };
    ScriptRunner runner;
    std::string error;
    ASSERT_TRUE(runner.LoadText("rect Pause\nrect Missing\n", "qa.txt", error)) << error;
    // The second command fails the script, but the first has printed its line by then.
    EXPECT_FALSE(runner.Advance(scene, events, hooks));
    EXPECT_EQ(printed, (std::vector<std::string>{"Pause rect = 16 24 100 60"}));
    EXPECT_EQ(runner.error(), "qa.txt:2: no node 'Missing'");
    EXPECT_EQ(LoadError("rect\n"), "qa.txt:1: rect needs a node path");
}

TEST(ScriptRunner, AFolderIsNoScript) {
    TempFolder folder;
    ScriptRunner runner;
    std::string error;
    // On Linux a folder can be opened as a file stream, so it needs a check of its own apart from
    // files that cannot be read.
    EXPECT_FALSE(runner.LoadFile(folder.path(), error));
    EXPECT_EQ(error, folder.path().string() + ": a folder, not a script");
    EXPECT_FALSE(runner.LoadFile(folder.path() / "none.txt", error));
    EXPECT_EQ(error, (folder.path() / "none.txt").string() + ": cannot read the script");
    // The same runner still loads a good file after two failed attempts.
    EXPECT_TRUE(runner.LoadFile(folder.Write("ok.txt", "wait 0.5\n"), error)) << error;
}

}  // namespace
