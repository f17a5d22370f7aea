// Replay files: what is written reads back exactly; other versions are refused in one line;
// damage keeps what came before it and names the frame; the replay folder keeps the newest.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include "support/TempFolder.h"
#include "platform/replay/ReplayFolder.h"
#include "platform/replay/ReplayReader.h"
#include "platform/replay/ReplayVerdict.h"
#include "platform/replay/ReplayWriter.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The reader is given this as the running game's version. It must equal the version on the "game"
// line of GoodText, or the text cases are refused before they reach the line they spoil.
constexpr const char* kVersion = "0.1";

// Fields that belong to other kinds of event keep their defaults, and the round trip compares
// those too.
ReplayEvent Input(long long frame, const InputEvent& input) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEvent::Kind::Input;
    e.input = input;
    return e;
}

// Only the pointer part is filled in; input.kind stays at the InputEvent default.
ReplayEvent Pointer(long long frame, PointerKind kind, float x, float y, int id) {
    InputEvent input;
    input.pointer = {kind, {x, y}, id};
    return Input(frame, input);
}

// A short valid recording as text, for the damage cases to spoil.
std::string GoodText() {
    return "blockshot replay 3\ngame 0.1\nseed 9\ndate 2026-05-01\nscreen 1080 1920\nsetting follow-mouse on\nsave none\n"
           "0 dt 0.0166666675\n"
           "10 down 540 500 7\n"
           "12 move 560 500 7\n"
           "20 up 560 500 7\n"
           "end 30 0123abcd\n";
}

TEST(ReplayFile, WhatIsWrittenReadsBackExactly) {
    TempFolder folder;
    ReplayHeader header;
    header.gameVersion = kVersion;
    // The largest 32-bit unsigned value, which a signed 32-bit parse could not hold.
    header.seed = 4294967295u;
    header.date = {2026, 12, 24};
    header.screen = {800.0f, 1600.0f};
    header.settings = {{"follow-mouse", "on"}, {"x-2", "0.5"}};
    // The length is passed because the second byte is a zero: built from the literal alone, the
    // string would end after "a".
    header.saveRecord = std::string("a\0b\n\xff\x01 z", 8);  // any bytes, line breaks included

    std::vector<ReplayEvent> events;
    ReplayEvent dt;
    dt.kind = ReplayEvent::Kind::FrameTime;
    // 1/60 has no exact binary form. Nine significant digits are enough to bring any float back
    // unchanged, as in the 0.0166666675 of GoodText; fewer may land on a neighbouring value.
    dt.frameTime = 1.0f / 60.0f;
    events.push_back(dt);
    // Two events share frame 3, so a frame number may repeat and the order within the frame must
    // hold. The ids include a negative one and the largest a 32-bit int can hold, and the
    // coordinates include a negative one and some that text with few decimals would round away.
    events.push_back(Pointer(3, PointerKind::Down, 1.0f / 3.0f, 1919.99994f, -1));
    events.push_back(Pointer(3, PointerKind::Move, -0.000123456789f, 3.0e-7f, 2147483647));
    events.push_back(Pointer(4, PointerKind::Up, 540.5f, 0.0f, 0));
    events.push_back(Input(5, InputEvent::Hover({12.5f, 1e-3f})));
    // The two presses in frame 6 differ only in the last argument, so the file has to tell a
    // repeat from a first press. The code is also too large for a float to hold exactly, so it
    // must be read as an integer.
    events.push_back(Input(6, InputEvent::Key(1073741904, true)));
    events.push_back(Input(6, InputEvent::Key(1073741904, true, true)));
    events.push_back(Input(7, InputEvent::Key(97, false)));
    events.push_back(Input(7, InputEvent::Button(13, true)));
    events.push_back(Input(8, InputEvent::Button(0, false)));
    events.push_back(Input(8, InputEvent::Axis(0, -0.333333343f)));
    events.push_back(Input(9, InputEvent::Focus(false)));
    events.push_back(Input(9, InputEvent::Focus(true)));
    for (AdDecision d : {AdDecision::Load, AdDecision::Fail, AdDecision::Earn, AdDecision::Close}) {
        ReplayEvent ad;
        ad.frame = 11;
        ad.kind = ReplayEvent::Kind::Ad;
        ad.ad = d;
        events.push_back(ad);
    }
    // The same event object is used again: its kind is still FrameTime, so only the frame and the
    // time change.
    dt.frame = 12;
    dt.frameTime = 0.0999999f;
    events.push_back(dt);
    dt.frame = 13;
    dt.frameTime = 0.0f;  // the frame a window runs as its focus goes
    events.push_back(dt);
    ReplayEvent run;
    run.frame = 40;  // banked as the game closed, after its last frame
    run.kind = ReplayEvent::Kind::Run;
    run.runScore = 1218.0f;
    run.runLength = 31.2666683f;
    events.push_back(run);

    const fs::path file = folder.path() / "run.replay";
    ReplayWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(file, header, error)) << error;
    for (const ReplayEvent& e : events) writer.Write(e);
    // The end frame may equal the last event's frame, here the run banked at 40, but may not come
    // before it: the damage cases reject "end 5" after an event at frame 20.
    ASSERT_TRUE(writer.Finish(40, "feedc0de"));

    Replay replay;
    ASSERT_TRUE(ReplayReader::Read(file, kVersion, replay, error)) << error;
    // Read also succeeds on a damaged recording, so its result alone doesn't show that the whole
    // file was understood.
    EXPECT_EQ(replay.damage, "");
    EXPECT_EQ(replay.header.seed, header.seed);
    EXPECT_EQ(replay.header.date.year, 2026);
    EXPECT_EQ(replay.header.date.day, 24);
    EXPECT_EQ(replay.header.screen, header.screen);
    EXPECT_EQ(replay.header.saveRecord, header.saveRecord);
    ASSERT_EQ(replay.header.settings.size(), 2u);
    EXPECT_EQ(replay.header.settings[1].name, "x-2");
    EXPECT_EQ(replay.header.settings[1].value, "0.5");
    EXPECT_EQ(replay.frames, 40);
    EXPECT_EQ(replay.finalSaveHash, "feedc0de");
    // This has to stop the test on a mismatch, since the loop below indexes both lists by the same
    // i.
    ASSERT_EQ(replay.events.size(), events.size());
    // Every field is compared whatever the event's kind, so a value that leaks into a field of
    // another kind shows up as well.
    for (std::size_t i = 0; i < events.size(); ++i) {
        const ReplayEvent& a = events[i];
        const ReplayEvent& b = replay.events[i];
        EXPECT_EQ(a.frame, b.frame) << i;
        EXPECT_EQ(a.kind, b.kind) << i;
        EXPECT_EQ(a.frameTime, b.frameTime) << i;  // bit for bit
        EXPECT_EQ(a.input.kind, b.input.kind) << i;
        EXPECT_EQ(a.input.pointer.kind, b.input.pointer.kind) << i;
        EXPECT_EQ(a.input.pointer.position, b.input.pointer.position) << i;
        EXPECT_EQ(a.input.pointer.pointerId, b.input.pointer.pointerId) << i;
        EXPECT_EQ(a.input.code, b.input.code) << i;
        EXPECT_EQ(a.input.down, b.input.down) << i;
        EXPECT_EQ(a.input.repeat, b.input.repeat) << i;
        EXPECT_EQ(a.input.value, b.input.value) << i;
        EXPECT_EQ(a.ad, b.ad) << i;
        EXPECT_EQ(a.runScore, b.runScore) << i;
        EXPECT_EQ(a.runLength, b.runLength) << i;
    }

    // No save file at the start reads back as none, not as an empty one.
    header.saveRecord.reset();
    // The writer, the path and the Replay are all used a second time. Open must start the file
    // over, and Read must clear the record and hash left from the first reading.
    ASSERT_TRUE(writer.Open(file, header, error));
    ASSERT_TRUE(writer.Finish(0, ""));
    ASSERT_TRUE(ReplayReader::Read(file, kVersion, replay, error)) << error;
    EXPECT_FALSE(replay.header.saveRecord.has_value());
    EXPECT_EQ(replay.finalSaveHash, "");
}

// A fault in the header makes Parse return false with an error, while a fault among the events
// still returns true and is reported as damage.
TEST(ReplayFile, OtherVersionsAndBadHeadersAreRefusedInOneLine) {
    struct Case {
        std::string from, to;  // in GoodText
        std::string message;
    };
    const Case cases[] = {
        // Recorded before the settings and banked runs were kept.
        {"blockshot replay 3", "blockshot replay 2", "t.replay: a replay of format 2; this game reads format 3"},
        {"game 0.1", "game 0.2", "t.replay: recorded by Blockshot 0.2; this is Blockshot 0.1 and cannot play it"},
        {"blockshot replay 3", "PK\x03\x04", "t.replay: not a Blockshot replay"},
        {"seed 9", "seed -9", "t.replay:3: the seed is not"},
        {"date 2026-05-01", "date 2026-5-1", "t.replay:4: the date is not YYYY-MM-DD"},
        {"screen 1080 1920", "screen 1080", "t.replay:5: the screen"},
        {"setting follow-mouse on", "setting Follow on", "t.replay:6: a setting needs a NAME"},
        {"setting follow-mouse on", "setting follow-mouse", "t.replay:6: a setting needs a NAME"},
        {"setting follow-mouse on", "setting a b\nsetting a c", "t.replay:7: the setting 'a' is given twice"},
        {"save none", "save 0g", "t.replay:7: the save record is not hex"},
        {"save none", "saved none", "t.replay:7: expected the 'save' line"},
        {"setting follow-mouse on\nsave none\n0 dt 0.0166666675\n10 down 540 500 7\n12 move 560 500 7\n20 up 560 500 7\nend 30 0123abcd\n",
         "", "t.replay:5: the replay ends inside its header"},
    };
    for (const Case& c : cases) {
        std::string text = GoodText();
        // Only the first match is replaced. If `from` is not in the text, find gives npos and
        // replace throws, so a mistyped case fails instead of testing the unspoiled text.
        text.replace(text.find(c.from), c.from.size(), c.to);
        Replay replay;
        std::string error;
        EXPECT_FALSE(ReplayReader::Parse(text, "t.replay", kVersion, replay, error)) << c.to;
        // Searching backwards from position 0 can match only at the start, so this asks whether
        // the error begins with the message. The cases can then leave out the end of a long one.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

TEST(ReplayFile, DamageKeepsWhatCameBeforeAndNamesItsFrame) {
    struct Case {
        std::string from, to;  // in GoodText
        long long frames;      // played before the break
        std::size_t events;    // kept
        std::string message;
    };
    const Case cases[] = {
        {"12 move 560 500 7", "12 mvoe 560 500 7", 10, 2, "t.replay:10: the replay breaks at frame 10: unknown event 'mvoe'"},
        {"12 move 560 500 7", "12 move 560 nan 7", 10, 2, "t.replay:10: the replay breaks at frame 10: move needs X Y POINTER"},
        {"12 move 560 500 7", "12 move 560 1e30 7", 10, 2, "t.replay:10: the replay breaks at frame 10: move needs X Y POINTER"},
        {"12 move 560 500 7", "12 move 560 500 7 8 9 10 11 12", 10, 2, "t.replay:10: the replay breaks at frame 10: move needs"},
        {"12 move 560 500 7", "8 move 560 500 7", 10, 2, "t.replay:10: the replay breaks at frame 10: frame 8 comes after"},
        {"0 dt 0.0166666675", "0 dt -0.01", 0, 0, "t.replay:8: the replay breaks at frame 0: dt needs"},
        {"12 move 560 500 7", "12 key 97 sideways", 10, 2, "t.replay:10: the replay breaks at frame 10: key needs CODE"},
        {"12 move 560 500 7", "12 axis 0 1.5", 10, 2, "t.replay:10: the replay breaks at frame 10: axis needs CODE"},
        {"12 move 560 500 7", "12 run 75", 10, 2, "t.replay:10: the replay breaks at frame 10: run needs the SCORE"},
        {"12 move 560 500 7", "12 run -1 3", 10, 2, "t.replay:10: the replay breaks at frame 10: run needs the SCORE"},
        {"end 30 0123abcd\n", "end 30 0123abcd\nstray\n", 30, 4, "t.replay:13: the replay breaks at frame 30: more after the end"},
        {"end 30 0123abcd\n", "end 5 0123abcd\n", 20, 4, "t.replay:12: the replay breaks at frame 20: the end mark needs"},
        // No file can hold a game for weeks: the end mark and events are bounded.
        {"end 30 0123abcd\n", "end 1000000000000 0123abcd\n", 20, 4, "t.replay:12: the replay breaks at frame 20: the end mark needs"},
        {"20 up 560 500 7", "10000001 up 560 500 7", 12, 3, "t.replay:11: the replay breaks at frame 12: frame 10000001 is past"},
        // The game was killed mid-line: the half line is the damage.
        {"20 up 560 500 7\nend 30 0123abcd\n", "20 up 5", 12, 3, "t.replay:11: the replay breaks at frame 12: up needs X Y POINTER"},
        {"end 30 0123abcd\n", "", 20, 4, "t.replay:11: the replay breaks at frame 20: the recording stops without its end mark"},
    };
    for (const Case& c : cases) {
        std::string text = GoodText();
        text.replace(text.find(c.from), c.from.size(), c.to);
        Replay replay;
        std::string error;
        ASSERT_TRUE(ReplayReader::Parse(text, "t.replay", kVersion, replay, error)) << c.to << ": " << error;
        EXPECT_EQ(replay.frames, c.frames) << c.to;
        // Neither the broken line nor the end mark counts as an event.
        EXPECT_EQ(replay.events.size(), c.events) << c.to;
        EXPECT_EQ(replay.damage.rfind(c.message, 0), 0u) << replay.damage;
    }
}

// However many lines a frame has, the game looks at its stop flag again after a bounded
// number of them.
TEST(ReplayFile, AFrameOfMoreEventsThanTheCapIsDamageAtThatFrame) {
    std::string text = GoodText();
    std::string flood;
    // The `<=` makes one line more than the cap: with 10000 allowed, i runs from 0 to 10000 and
    // gives 10001 lines. Frame 15 fits between the events at 12 and 20, so the order stays valid
    // and only the count is at fault.
    for (int i = 0; i <= ReplayReader::kMaxEventsPerFrame; ++i) flood += "15 move " + std::to_string(i % 900) + " 500 7\n";
    text.insert(text.find("20 up"), flood);
    Replay replay;
    std::string error;
    ASSERT_TRUE(ReplayReader::Parse(text, "t.replay", kVersion, replay, error)) << error;
    EXPECT_EQ(replay.frames, 15);
    // The 3 are the events at frames 0, 10 and 12. The flood is kept up to the cap, and "20 up" is
    // lost with the line that went over it.
    EXPECT_EQ(replay.events.size(), 3u + ReplayReader::kMaxEventsPerFrame);
    EXPECT_NE(replay.damage.find("breaks at frame 15: more than 10000 events in one frame"), std::string::npos) << replay.damage;
}

TEST(ReplayVerdict, NamesTheFirstDifferenceAndPassesOnlyAnExactMatch) {
    const ReplayOutcome recorded{2000, {7.0f, 1218.0f}, {12.5f, 31.25f}, "81aa8a68a8fffb76"};
    EXPECT_EQ(ReplayVerdict::Difference(recorded, recorded), "");
    struct Case {
        ReplayOutcome replayed;
        std::string message;
    };
    // The third case differs in both lists but reports the scores, so they are compared before the
    // lengths. In the fourth, 31.2500019 is the very next float after 31.25: the comparison allows
    // no tolerance, and the message needs nine digits to show the two apart.
    const Case cases[] = {
        {{1999, {7.0f, 1218.0f}, {12.5f, 31.25f}, "81aa8a68a8fffb76"}, "the replay played 1999 frames, the recording 2000"},
        {{2000, {31.0f, 1218.0f}, {12.5f, 31.25f}, "81aa8a68a8fffb76"}, "the replay banked run scores 31, 1218, the recording 7, 1218"},
        {{2000, {7.0f}, {12.5f}, "81aa8a68a8fffb76"}, "the replay banked run scores 7, the recording 7, 1218"},
        {{2000, {7.0f, 1218.0f}, {12.5f, 31.2500019f}, "81aa8a68a8fffb76"},
         "the replay's run lengths (s) are 12.5, 31.2500019, the recording's 12.5, 31.25"},
        {{2000, {7.0f, 1218.0f}, {12.5f, 31.25f}, "0000000000000000"},
         "the replay ended with save hash 0000000000000000, the recording with 81aa8a68a8fffb76"},
    };
    // The whole message is compared here, not just its start.
    for (const Case& c : cases) EXPECT_EQ(ReplayVerdict::Difference(recorded, c.replayed), c.message);
}

TEST(ReplayFolder, KeepsTheNewestFiveReplaysAndOtherFiles) {
    TempFolder data;
    const ReplayFolder folder(data.path());
    std::vector<fs::path> made;
    std::string error;
    for (int i = 0; i < 7; ++i) {
        const fs::path file = folder.NewFile(error);
        ASSERT_FALSE(file.empty()) << error;
        EXPECT_EQ(std::find(made.begin(), made.end(), file), made.end()) << "a new name each time";
        // The file must exist before its time can be set, as last_write_time throws on a missing
        // one.
        std::ofstream(file) << i;
        // Written one after another: give each a later time than the one before.
        fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(i));
        made.push_back(file);
    }
    // Its time is about now, earlier than the times given to replays 2 to 6, so a prune that took
    // every file for a replay would delete it.
    std::ofstream(folder.folder() / "notes.txt") << "mine";
    folder.Prune();

    // `made` runs from oldest to newest, so of the seven the first two go and 2 to 6 stay.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(fs::exists(made[i]), i >= 2) << made[i];
    EXPECT_TRUE(fs::exists(folder.folder() / "notes.txt"));
}

}  // namespace
}  // namespace engine
