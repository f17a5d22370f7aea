// The real game playing itself headless and drawn every frame, as `--headless --autoplay
// --render` runs it, with every operator new of this program counted: once warm, a frame of
// play allocates nothing, and a run's end allocates only for what it writes to disk.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GameComponents.h"
#include "GameIdentity.h"
#include "ResetClassWideState.h"
#include "core/GameDataManager.h"
#include "desktop/DesktopShell.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/PlayerMove.h"
#include "persistence/JsonSaver.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "support/AllocationCounter.h"
#include "support/SceneHarness.h"

namespace blockshot::test {
namespace {

// What one frame allocated, split where the frame loop splits it.
struct FrameAllocations {
    long long step = 0;    // the bot, the engine's frame, the shell
    long long render = 0;  // drawing the frame
    std::size_t bakes = 0;  // sprite copies the drawing made
    bool banked = false;   // a run was closed (and so saved) in this frame
};

// Which power-ups and picked-up suits the shooter has on, one bit each.
constexpr int kPowerUps = 1 | 2 | 4;
constexpr int kSuits = 8 | 16;
int WornPickups(const PlayerMove& ship) {
    return (ship.m_bIsAddAttack ? 1 : 0) | (ship.m_bIsAddSpeed ? 2 : 0) | (ship.m_bIsAddMore ? 4 : 0) |
           (ship.m_bIsSuitEquip ? 8 : 0) | (ship.m_bIsSuitWeapon ? 16 : 0);
}

// The headless launch's frame, in its order: the bot acts, the engine steps, the shell
// (records, desktop settings) sees the frame pass, the canvas draws.
class CountedPlay {
public:
    explicit CountedPlay(unsigned seed = 7) {
        ResetClassWideState();
        HarnessOptions options;
        options.screenSize = {540.0f, 960.0f};  // a quarter of the pixels: the same play, cheaper drawing
        options.seed = seed;
        options.registerComponents = RegisterGameComponents;
        m_harness = std::make_unique<SceneHarness>(std::move(options));
        m_shell = std::make_unique<DesktopShell>(m_harness->engine(), m_harness->dataDir());
        m_harness->engine().LoadMainScene();
        m_shell->AttachRecords("DRAG TO MOVE");
        const engine::EngineConfig& config = m_harness->engine().config();
        m_canvas = std::make_unique<engine::HeadlessCanvas>(config.assetsDir / kFontPath, config.screenSize);
        m_player = std::make_unique<AutoPlayer>(m_harness->scene());
    }
    ~CountedPlay() {
        m_player.reset();
        m_canvas.reset();
        m_harness.reset();
        m_shell.reset();
        ResetClassWideState();
    }

    FrameAllocations Frame() {
        FrameAllocations frame;
        GameDataManager& data = *GameDataManager::Instance();
        const int bankedBefore = data.m_iRunsBanked;
        const long long start = counting::AllocationCount();
        m_player->Act(m_harness->engine().events());
        m_harness->engine().Step(SceneHarness::kFrameTime);
        m_shell->FramePassed(SceneHarness::kFrameTime);
        const long long stepped = counting::AllocationCount();
        const std::size_t bakesBefore = m_canvas->renderer().textures().bakes();
        m_canvas->renderer().Render(m_harness->scene());
        frame.step = stepped - start;
        frame.render = counting::AllocationCount() - stepped;
        frame.bakes = m_canvas->renderer().textures().bakes() - bakesBefore;
        frame.banked = data.m_iRunsBanked != bankedBefore;
        return frame;
    }

    // Frames until the first run has ended and the next one is under way: every screen has
    // been built, the pool handed out its stock, the save's buffers have their size.
    void WarmUp() {
        GameDataManager& data = *GameDataManager::Instance();
        for (int frame = 0; frame < kMaxWarmUpFrames && !(data.m_iRunsBanked >= 1 && data.m_bIsMovement); ++frame) Frame();
        ASSERT_GE(data.m_iRunsBanked, 1) << "no run ended within " << kMaxWarmUpFrames << " frames";
        ASSERT_TRUE(data.m_bIsMovement);
    }

    // What the writes of a run's end allocate when made on their own, from the same record:
    // the save file's (JSON and cipher) and the desktop settings file's.
    long long WritesOfARunEnd() {
        const long long start = counting::AllocationCount();
        GameDataManager::Instance()->Save();
        m_shell->SaveSettings();
        return counting::AllocationCount() - start;
    }

    // Found while a run is under way: it is hidden between runs.
    const PlayerMove& ship() const { return *m_harness->scene().FindObjectOfType<PlayerMove>(); }

    static constexpr int kMaxWarmUpFrames = 4 * 60 * 60;

private:
    std::unique_ptr<SceneHarness> m_harness;
    std::unique_ptr<DesktopShell> m_shell;
    std::unique_ptr<engine::HeadlessCanvas> m_canvas;
    std::unique_ptr<AutoPlayer> m_player;
};

constexpr int kPlayedFrames = 3000;  // fifty seconds of play after the warm-up
// A session whose bot catches a suit and a power-up within two of those spans (most seeds'
// bot, dodging blocks, catches none).
constexpr unsigned kPickingSeed = 11;

// The whole session's sprite copies are made before the play they show in: the field's looks
// while the menu shows, the play and end screens' own when they are first built. So after
// the first run, drawing makes no copy and allocates nothing, whatever the runs pick up (a
// suit or power-up first seen minutes in was a copy made in its frame).
TEST(AllocationFreePlay, AFrameOfPlayAllocatesNothingOnceWarm) {
    CountedPlay play(kPickingSeed);
    play.WarmUp();
    const PlayerMove& ship = play.ship();
    int frames = 0;
    int pickupsSeen = 0;
    for (int frame = 0; frame < 2 * kPlayedFrames; ++frame) {
        const FrameAllocations counted = play.Frame();
        pickupsSeen |= WornPickups(ship);
        EXPECT_EQ(counted.bakes, 0u) << "frame " << frame << " drawn";
        if (counted.banked) continue;  // the next test's
        ++frames;
        EXPECT_EQ(counted.step, 0) << "frame " << frame << " of play";
        EXPECT_EQ(counted.render, 0) << "frame " << frame << " drawn";
    }
    EXPECT_GT(frames, 2 * kPlayedFrames - 10);
    EXPECT_NE(pickupsSeen & kPowerUps, 0) << "a power-up was picked up";
    EXPECT_NE(pickupsSeen & kSuits, 0) << "a suit was picked up";
}

TEST(AllocationFreePlay, ARunsEndAllocatesOnlyForTheFilesItWrites) {
    CountedPlay play;
    play.WarmUp();
    int runEnds = 0;
    for (int frame = 0; frame < 2 * kPlayedFrames && runEnds < 2; ++frame) {
        const FrameAllocations counted = play.Frame();
        if (!counted.banked) continue;
        ++runEnds;
        // Measured straight after, from the same record; a save's text buffer may still grow
        // once as the totals gain a digit, which a write made after it no longer sees.
        const long long writes = play.WritesOfARunEnd();
        EXPECT_GT(writes, 0);
        EXPECT_LE(counted.step, writes + 2) << "run end " << runEnds << " at frame " << frame << ": "
                                            << counted.step << " allocations, its writes alone " << writes;
        EXPECT_EQ(counted.render, 0) << "the frame of run end " << runEnds << " drawn";
    }
    EXPECT_EQ(runEnds, 2) << "two runs end within " << 2 * kPlayedFrames << " frames";
}

// The save's own share of a run end: with its paths and buffers kept, a save allocates for its
// JSON (the tree and the writer) and nothing else: the cipher, the Base64 text and the file's
// paths reuse theirs.
TEST(AllocationFreePlay, ASaveWithKeptBuffersAllocatesOnlyForItsJson) {
    SceneHarness harness;
    PlayerCache record;
    record.m_fGrossScore = 123456.0f;
    for (const char* name : {"attack", "speed", "more", "crit"}) record.m_listPlayerAttribute.push_back({name, 7, 99.5f});
    for (int i = 0; i < 24; ++i) record.m_listPlayerSuit.push_back({"suit" + std::to_string(i), 0.5f, true, i == 3});
    const JsonSaver::Target target((harness.dataDir() / "GameInfo.txt").string());
    JsonSaver::Buffers buffers;
    JsonSaver::SetData(target, record, buffers);  // the buffers take their size

    long long start = counting::AllocationCount();
    JsonSaver::SerializeObject(record, buffers.json);
    const long long json = counting::AllocationCount() - start;
    start = counting::AllocationCount();
    const std::string dumped = nlohmann::json(record).dump();
    const long long freshText = counting::AllocationCount() - start;
    start = counting::AllocationCount();
    JsonSaver::SetData(target, record, buffers);
    const long long save = counting::AllocationCount() - start;

    EXPECT_EQ(buffers.json, dumped) << "the same text as a plain dump";
    EXPECT_LT(json, freshText) << "the text goes into the kept buffer";
    EXPECT_EQ(save, json) << "sealing and writing add nothing";
    EXPECT_EQ(JsonSaver::GetData<PlayerCache>(target.file).m_listPlayerSuit.size(), 24u) << "and the file reads back";
}

}  // namespace
}  // namespace blockshot::test
