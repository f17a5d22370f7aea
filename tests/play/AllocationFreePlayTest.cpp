// The real game playing itself headless and drawn every frame, as `--headless --autoplay
// --render` runs it, with every operator new of this program counted: once warm, a frame of
// play allocates nothing, and a run's end allocates only for the save's cipher.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "GameComponents.h"
#include "GameIdentity.h"
#include "ResetClassWideState.h"
#include "core/GameDataManager.h"
#include "desktop/DesktopShell.h"
#include "desktop/SettingsFile.h"
#include "gameplay/AutoPlayer.h"
#include "gameplay/PlayerMove.h"
#include "persistence/JsonSaver.h"
#include "screens/UIPanelManager.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"
#include "platform/scene/Scene.h"
#include "support/AllocationCounter.h"
#include "support/CryptoAllocationCounter.h"
#include "support/SceneHarness.h"

namespace blockshot::test {
namespace {

// What one frame allocated, split where the frame loop splits it.
struct FrameAllocations {
    long long step = 0;    // the bot, the engine's frame, the shell
    long long cipher = 0;  // OpenSSL's own, in the step (a save's cipher context)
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
        const long long cipherStart = counting::CryptoAllocationCount();
        m_player->Act(m_harness->engine().events());
        m_harness->engine().Step(SceneHarness::kFrameTime);
        m_shell->FramePassed(SceneHarness::kFrameTime);
        const long long stepped = counting::AllocationCount();
        frame.cipher = counting::CryptoAllocationCount() - cipherStart;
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
    // the save file's and the desktop settings file's.
    FrameAllocations WritesOfARunEnd() {
        FrameAllocations writes;
        const long long start = counting::AllocationCount();
        const long long cipherStart = counting::CryptoAllocationCount();
        GameDataManager::Instance()->Save();
        m_shell->SaveSettings();
        writes.step = counting::AllocationCount() - start;
        writes.cipher = counting::CryptoAllocationCount() - cipherStart;
        return writes;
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
// suit or power-up first seen minutes in was a copy made in its frame), and no step of play
// allocates either, whatever the field first does minutes in: seed 7 hands out a block-death
// effect never out before, seed 3 plays its first pickup sound and has more hit effects and
// bullets out than ever, seed 1 more sounds at once, seed 27 a row wider and more pickups
// than ever, seed 32 more block deaths.
struct WarmSession {
    unsigned seed;
    bool picksUp;  // its bot catches a power-up and a suit within the frames played
};
void PrintTo(const WarmSession& session, std::ostream* out) { *out << "seed " << session.seed; }

class AllocationFreeWarmPlay : public ::testing::TestWithParam<WarmSession> {};

TEST_P(AllocationFreeWarmPlay, AFrameOfPlayAllocatesNothingOnceWarm) {
    CountedPlay play(GetParam().seed);
    play.WarmUp();
    const PlayerMove& ship = play.ship();
    int frames = 0;
    int pickupsSeen = 0;
    for (int frame = 0; frame < 2 * kPlayedFrames; ++frame) {
        const FrameAllocations counted = play.Frame();
        pickupsSeen |= WornPickups(ship);
        EXPECT_EQ(counted.bakes, 0u) << "frame " << frame << " drawn";
        if (counted.banked) continue;  // the run end's own test
        ++frames;
        EXPECT_EQ(counted.step, 0) << "frame " << frame << " of play";
        EXPECT_EQ(counted.cipher, 0) << "frame " << frame << " of play";
        EXPECT_EQ(counted.render, 0) << "frame " << frame << " drawn";
    }
    EXPECT_GT(frames, 2 * kPlayedFrames - 10);
    if (!GetParam().picksUp) return;
    EXPECT_NE(pickupsSeen & kPowerUps, 0) << "a power-up was picked up";
    EXPECT_NE(pickupsSeen & kSuits, 0) << "a suit was picked up";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AllocationFreeWarmPlay,
                         ::testing::Values(WarmSession{kPickingSeed, true}, WarmSession{7, false}, WarmSession{3, false},
                                           WarmSession{1, false}, WarmSession{27, false}, WarmSession{32, false}),
                         [](const ::testing::TestParamInfo<WarmSession>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

// The screens of a first run are built while the menu shows, and what they can show is named
// ahead with the field's looks. So from the press of PLAY to the end card's close no frame
// makes a copy (a first run made two dozen: the score plate, every icon of its timers, the
// end card's panel, buttons and badge); no frame of play allocates; and the end card's first
// show only wakes it, where building it took some nine hundred allocations. Its creation hook
// still runs then, as the rules order it, and adds its listeners.
TEST(AllocationFreePlay, AFirstRunBakesNothingAndItsPlayAllocatesNothing) {
    CountedPlay play(1);
    GameDataManager& data = *GameDataManager::Instance();
    UIPanelManager& screens = *UIPanelManager::Instance();
    int frame = 0;
    for (; frame < CountedPlay::kMaxWarmUpFrames && !data.m_bIsMovement; ++frame) play.Frame();  // the menu, PLAY pressed
    ASSERT_TRUE(data.m_bIsMovement) << "the first run starts";
    const int runStart = frame;
    bool endCardShown = false;
    bool banked = false;
    for (; frame < CountedPlay::kMaxWarmUpFrames && !banked; ++frame) {
        const bool moving = data.m_bIsMovement;
        const FrameAllocations counted = play.Frame();
        banked = counted.banked;
        EXPECT_EQ(counted.bakes, 0u) << "frame " << frame - runStart << " of the first run drawn";
        EXPECT_EQ(counted.render, 0) << "frame " << frame - runStart << " of the first run drawn";
        if (moving && !data.m_bIsMovement) {
            endCardShown = screens.isShown(EUiId::ID_EndPanel);
            EXPECT_LT(counted.step, 32) << "the end card's first show wakes it; building it is done";
        } else if (!banked) {
            EXPECT_EQ(counted.step, 0) << "frame " << frame - runStart << " of the first run";
            EXPECT_EQ(counted.cipher, 0) << "frame " << frame - runStart << " of the first run";
        }
    }
    EXPECT_TRUE(endCardShown) << "the first death opens the end card";
    EXPECT_TRUE(banked) << "the end card is closed and the run banked";
}

// A run's end banks the score, saves, writes the best and last score to the settings file,
// hands the field back to the pool and shows the main screen with the new scores. Of all that
// only the save's cipher allocates: OpenSSL makes a cipher context for every save, as the store
// demands of each call. The save's JSON, sealed bytes and Base64, the settings' JSON, both files'
// paths and the scores line all go into kept storage.
TEST(AllocationFreePlay, ARunsEndAllocatesOnlyForTheFilesItWrites) {
    // Where libssl loads too (a sanitizer build), it starts OpenSSL before this program can
    // count it: the cipher's share is then not seen.
    const bool cipherCounted = counting::CryptoCounting();
    CountedPlay play;
    play.WarmUp();
    int runEnds = 0;
    for (int frame = 0; frame < 2 * kPlayedFrames && runEnds < 2; ++frame) {
        const FrameAllocations counted = play.Frame();
        if (!counted.banked) continue;
        ++runEnds;
        const FrameAllocations writes = play.WritesOfARunEnd();  // straight after, from the same record
        EXPECT_EQ(counted.step, 0) << "run end " << runEnds << " at frame " << frame << ": operator new";
        EXPECT_EQ(writes.step, 0) << "a save and a settings write on their own: operator new";
        if (cipherCounted) {
            EXPECT_GT(writes.cipher, 0) << "a save seals its record";
            EXPECT_EQ(counted.cipher, writes.cipher) << "run end " << runEnds << " at frame " << frame
                                                     << ": OpenSSL's allocations are those of one save's cipher";
        }
        EXPECT_EQ(counted.render, 0) << "the frame of run end " << runEnds << " drawn";
    }
    EXPECT_EQ(runEnds, 2) << "two runs end within " << 2 * kPlayedFrames << " frames";
}

// The files of a run's end, written again with their paths and text kept: the save's JSON goes
// straight into its kept text, its cipher bytes and Base64 into theirs, the settings' JSON into
// the settings file's own. Once each has its size, a write allocates nothing at all.
TEST(AllocationFreePlay, ASaveAndASettingsWriteWithKeptBuffersAllocateNothing) {
    SceneHarness harness;
    PlayerCache record;
    record.m_fGrossScore = 123456.0f;
    for (const char* name : {"attack", "speed", "more", "crit"}) record.m_listPlayerAttribute.push_back({name, 7, 99.5f});
    for (int i = 0; i < 24; ++i) record.m_listPlayerSuit.push_back({"suit" + std::to_string(i), 0.5f, true, i == 3});
    const JsonSaver::Target target((harness.dataDir() / "GameInfo.txt").string());
    JsonSaver::Buffers buffers;
    DesktopSettings settings;
    settings.RecordRun(98765.0f);
    settings.playerName = "a name on the board";
    settings.renderer = engine::RendererVerdict{"x11 :0; monitor DP-1", engine::RendererKind::Software};
    SettingsFile settingsFile(harness.dataDir());
    std::string problem;
    JsonSaver::SetData(target, record, buffers);  // the kept storage takes its size
    ASSERT_TRUE(settingsFile.Write(settings, problem)) << problem;

    record.m_fGrossScore = 654321.0f;  // as a run's end changes them: same length
    settings.RecordRun(12345.0f);
    long long start = counting::AllocationCount();
    JsonSaver::SetData(target, record, buffers);
    const long long save = counting::AllocationCount() - start;
    start = counting::AllocationCount();
    const bool written = settingsFile.Write(settings, problem);
    const long long settingsWrite = counting::AllocationCount() - start;

    EXPECT_EQ(save, 0);
    EXPECT_TRUE(written) << problem;
    EXPECT_EQ(settingsWrite, 0);
    EXPECT_EQ(JsonSaver::GetData<PlayerCache>(target.file).m_fGrossScore, 654321.0f) << "and the file reads back";
    EXPECT_EQ(DesktopSettings::Load(harness.dataDir(), problem).lastScore, 12345.0f);
}

}  // namespace
}  // namespace blockshot::test
