/*
 * Drives the rewarded-video service through loading, showing, earning and closing, with time moved
 * by hand on the scene's clock. The service's callbacks append one word each to a log, and the
 * tests compare that log with the order they expect. State such as IsLoaded changes inside the
 * call itself, while notices wait for Poll, so a test has to run Frame or Poll before it reads the
 * log. A request needs Initialize first, and each showing uses up the loaded video.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

// Drives the stand-in service the way the game's ad wrapper does, recording every notice.
class RewardedVideoFlow : public testing::Test {
protected:
    void SetUp() override {
        RewardedVideo& video = m_service.rewardedVideo();
        video.onLoaded = [this] { m_log.push_back("loaded"); };
        video.onRewarded = [this](const Reward&) { m_log.push_back("rewarded"); };
        video.onClosed = [this] { m_log.push_back("closed"); };
        video.onFailedToLoad = [this](std::string_view) { m_log.push_back("failed"); };
    }

    // One frame of `seconds` game time, then the frame loop's Poll.
    void Frame(float seconds) {
        // The clock moves before Poll, so Poll already sees the new time. Frame(0.0f) therefore
        // delivers waiting notices without letting any load or countdown progress.
        m_scene.clock().BeginFrame(seconds);
        m_service.Poll();
    }

    // Leaves a ready video and an empty log, so a test sees only the notices of its own steps. It
    // may run more than once in a test, which also calls Initialize again.
    void StartAndLoad() {
        m_service.Initialize("app");
        m_service.rewardedVideo().Load(AdRequest{{"device"}}, "unit");
        Frame(LocalRewardedVideoService::kLoadSeconds);
        m_log.clear();
    }

    using Log = std::vector<std::string>;
    // The scene must stay declared before the service: members are built in this order, and the
    // service takes the scene in its constructor.
    Scene m_scene{{1080, 1920}};
    LocalRewardedVideoService m_service{m_scene};
    Log m_log;
};

TEST_F(RewardedVideoFlow, NothingHappensBeforeInitialize) {
    RewardedVideo& video = m_service.rewardedVideo();
    video.Load(AdRequest{}, "unit");
    // Five seconds is well past the load delay, so the silence comes from the missing Initialize
    // and not from a load still under way.
    Frame(5.0f);
    m_service.LoadNow();
    video.Show();
    Frame(0.1f);
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(video.IsLoaded());
    EXPECT_FALSE(m_service.isShowing());
}

TEST_F(RewardedVideoFlow, LoadsAfterTheDelayAndSaysSoOnceFromPoll) {
    m_service.Initialize("app-id");
    m_service.rewardedVideo().Load(AdRequest{{"test-device"}}, "unit-id");
    EXPECT_EQ(m_service.appId(), "app-id");
    EXPECT_EQ(m_service.lastUnitId(), "unit-id");
    EXPECT_EQ(m_service.lastRequest().testDevices, std::vector<std::string>{"test-device"});

    // 1.4 s is just short of the delay and the next 0.1 s brings the total to 1.5 s, which
    // completes it. The further second shows that the notice is not repeated by later polls.
    Frame(1.4f);
    EXPECT_FALSE(m_service.IsLoaded());
    EXPECT_TRUE(m_log.empty());
    Frame(0.1f);
    EXPECT_TRUE(m_service.IsLoaded());
    Frame(1.0f);
    EXPECT_EQ(m_log, Log{"loaded"});
}

TEST_F(RewardedVideoFlow, NoticesWaitForPoll) {
    m_service.Initialize("app");
    m_service.rewardedVideo().Load(AdRequest{}, "unit");
    // No time passes here: LoadNow ends the wait by itself, and only the notice is left for Poll.
    m_service.LoadNow();
    EXPECT_TRUE(m_service.IsLoaded());
    EXPECT_TRUE(m_log.empty()) << "never from inside a call";
    m_service.Poll();
    EXPECT_EQ(m_log, Log{"loaded"});
}

TEST_F(RewardedVideoFlow, ShowRunsTheCountdownAndUsesTheVideoUp) {
    StartAndLoad();
    m_service.Show();
    EXPECT_TRUE(m_service.isShowing());
    EXPECT_FALSE(m_service.IsLoaded());
    EXPECT_FLOAT_EQ(m_service.secondsLeft(), LocalRewardedVideoService::kCountdownSeconds);
    // Two of the five countdown seconds pass, leaving 3. The second Show must not set the
    // countdown back to 5.
    Frame(2.0f);
    EXPECT_NEAR(m_service.secondsLeft(), 3.0f, 1e-4f);
    m_service.Show();  // already on screen
    EXPECT_NEAR(m_service.secondsLeft(), 3.0f, 1e-4f);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(RewardedVideoFlow, ClosingBeforeTheCountdownEndsGivesNoReward) {
    StartAndLoad();
    m_service.Show();
    // 4.9 s is just short of the 5 s countdown, so closing here must leave "rewarded" out of the
    // log.
    Frame(4.9f);
    m_service.CloseNow();
    EXPECT_FALSE(m_service.isShowing());
    Frame(0.0f);
    EXPECT_EQ(m_log, Log{"closed"});
}

TEST_F(RewardedVideoFlow, ClosingAfterTheCountdownRewardsThenCloses) {
    // Both passes share one fixture. StartAndLoad loads a new video, since the first pass used its
    // own up, and clears the first pass's log.
    for (const bool byHook : {false, true}) {
        SCOPED_TRACE(byHook ? "Earn()" : "countdown ran out");
        StartAndLoad();
        m_service.Show();
        if (byHook) {
            // No Poll runs between Earn and CloseNow, so both notices wait together and must come
            // out of a single Poll in the right order.
            m_service.Earn();
        } else {
            Frame(LocalRewardedVideoService::kCountdownSeconds);
        }
        EXPECT_EQ(m_service.secondsLeft(), 0.0f);
        EXPECT_TRUE(m_service.isShowing()) << "the viewer closes it, not the countdown";
        m_service.CloseNow();
        Frame(0.0f);
        EXPECT_EQ(m_log, (Log{"rewarded", "closed"}));
    }
}

TEST_F(RewardedVideoFlow, ShowWithoutALoadedVideoDoesNothing) {
    m_service.Initialize("app");
    m_service.Show();
    // With nothing on screen, closing must not queue a "closed" notice.
    m_service.CloseNow();
    Frame(1.0f);
    EXPECT_FALSE(m_service.isShowing());
    EXPECT_TRUE(m_log.empty());
}

TEST_F(RewardedVideoFlow, AFailedLoadIsReportedAndNotRetried) {
    m_service.Initialize("app");
    m_service.rewardedVideo().Load(AdRequest{}, "unit");
    m_service.FailLoad();
    // Ten seconds would be enough for several load delays, so a hidden retry would show up as a
    // second entry in the log.
    Frame(10.0f);
    EXPECT_EQ(m_log, Log{"failed"});
    EXPECT_FALSE(m_service.IsLoaded());

    m_service.rewardedVideo().Load(AdRequest{}, "unit");  // a new request may succeed
    Frame(LocalRewardedVideoService::kLoadSeconds);
    EXPECT_EQ(m_log, (Log{"failed", "loaded"}));
}

TEST_F(RewardedVideoFlow, ADecisionMadeBeforeARequestIsKeptForTheNextOne) {
    m_service.Initialize("app");
    m_service.FailLoad();  // nothing asked for yet
    Frame(0.1f);
    EXPECT_TRUE(m_log.empty());
    m_service.rewardedVideo().Load(AdRequest{}, "unit");
    Frame(0.0f);
    EXPECT_EQ(m_log, Log{"failed"}) << "the first request fails at once";

    m_service.LoadNow();  // after a failure, for the next request
    m_service.rewardedVideo().Load(AdRequest{}, "unit");
    Frame(0.0f);
    EXPECT_EQ(m_log, (Log{"failed", "loaded"})) << "without the load's delay";

    // The ready video is not spoiled by this: it can still be shown and closed, and the failure is
    // spent on the Load after it. The closing comes before the countdown ends, so no "rewarded"
    // appears.
    m_service.FailLoad();  // a video is ready: the one after it fails
    m_service.rewardedVideo().Show();
    m_service.CloseNow();
    m_service.rewardedVideo().Load(AdRequest{}, "unit");
    Frame(LocalRewardedVideoService::kLoadSeconds);
    EXPECT_EQ(m_log, (Log{"failed", "loaded", "closed", "failed"}));
}

// The game's wrapper asks for the next video from inside the closed notice and clears its
// ready flag right after asking: the next video must still arrive, and later.
TEST_F(RewardedVideoFlow, RequestingFromTheClosedNoticeLoadsTheNextVideo) {
    StartAndLoad();
    m_service.rewardedVideo().onClosed = [this] {
        // This runs inside Poll, so the new request is made while notices are being delivered.
        m_log.push_back("closed");
        m_service.rewardedVideo().Load(AdRequest{}, "unit");
    };
    m_service.Show();
    m_service.CloseNow();
    Frame(0.0f);
    EXPECT_EQ(m_log, Log{"closed"});
    // The new request waits the full delay from the moment it was made: 1.0 s is too short, and
    // 1.0 + 0.5 = 1.5 s completes it.
    Frame(1.0f);
    EXPECT_FALSE(m_service.IsLoaded());
    Frame(0.5f);
    EXPECT_EQ(m_log, (Log{"closed", "loaded"}));
}

TEST_F(RewardedVideoFlow, LoadingWhileAVideoIsReadyAnswersAtOnce) {
    StartAndLoad();
    m_service.rewardedVideo().Load(AdRequest{}, "unit");
    // A zero-length frame is enough, because the video is already there and only the notice has to
    // be delivered.
    Frame(0.0f);
    EXPECT_EQ(m_log, Log{"loaded"});
    EXPECT_TRUE(m_service.IsLoaded());
}

}  // namespace
