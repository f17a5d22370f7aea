// The ad wrapper over the stand-in video service: the ready flag, the one event per closed
// video, and what happens when there is no video or no service yet.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "BuildSettings.h"
#include "GameComponents.h"
#include "ads/ADS.h"
#include "events/EVENT_ZAMO.h"
#include "events/EventManagerTable.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/scene/Scene.h"
#include "support/SceneHarness.h"

namespace blockshot::test {
namespace {

constexpr int kOK = static_cast<int>(EVENT_ZAMO::ON_WatchAdsOK);
constexpr int kFail = static_cast<int>(EVENT_ZAMO::ON_WatchAdsFail);

// One event as a listener saw it, with the wrapper's flags at that moment.
struct Heard {
    int type;
    bool ready;
    bool reward;
    bool bare;  // no sender and an empty argument table
};

// Listens for both outcomes on the game bus for as long as it lives.
class OutcomeListener {
public:
    OutcomeListener() {
        for (int type : {kOK, kFail}) EventManagerTable::Game_EventManager.AddEventListener(type, Delegate());
    }
    ~OutcomeListener() {
        for (int type : {kOK, kFail}) EventManagerTable::Game_EventManager.RemoveEventListener(type, Delegate());
    }
    OutcomeListener(const OutcomeListener&) = delete;
    OutcomeListener& operator=(const OutcomeListener&) = delete;

    std::vector<Heard> Take() {
        std::vector<Heard> taken;
        taken.swap(m_heard);
        return taken;
    }

private:
    CEventListenerDelegate Delegate() {
        static const char tag = 0;
        return CEventListenerDelegate(this, &tag, [this](const CBaseEvent& evt) {
            const bool bare = evt.sender == nullptr && evt.arguments && evt.arguments->empty();
            m_heard.push_back({evt.type, ADS::m_bIsRewardADSReady, ADS::m_bIsGetReward, bare});
        });
    }

    std::vector<Heard> m_heard;
};

class AdWrapper : public ::testing::Test {
protected:
    void SetUp() override { ADS::ResetForNewGame(); }
    void TearDown() override { ADS::ResetForNewGame(); }

    // One frame of game time, then the notices that came due.
    void Frame(float seconds = 1.0f / 60.0f) {
        scene.clock().BeginFrame(seconds);
        service.Poll();
    }
    // The game's start-up order.
    void Start() {
        ADS::InitAds(service);
        ADS::InstanceRewardedAds();
        ADS::RequestRewardedVideo();
    }
    void StartAndLoad() {
        Start();
        service.LoadNow();
        Frame();
        ASSERT_TRUE(ADS::m_bIsRewardADSReady);
    }
    // Shows the loaded video and closes it, after its countdown or before.
    void Watch(bool toTheEnd) {
        ADS::ShowRewardedAds();
        ASSERT_TRUE(service.isShowing());
        EXPECT_TRUE(ADS::m_bIsRewardADSReady) << "ready while the video is on screen";
        if (toTheEnd) service.Earn();
        service.CloseNow();
        Frame();
    }
    void ExpectLoadingTheNextVideo() {
        EXPECT_FALSE(ADS::m_bIsRewardADSReady);
        EXPECT_FALSE(ADS::m_bIsGetReward);
        EXPECT_FALSE(service.IsLoaded());
        EXPECT_EQ(service.lastUnitId(), BuildSettings::kAdUnitId);
        EXPECT_EQ(service.lastRequest().testDevices, std::vector<std::string>{BuildSettings::kAdTestDevice});
    }

    engine::Scene scene{{1080.0f, 1920.0f}};
    engine::LocalRewardedVideoService service{scene};
    OutcomeListener listener;
};

struct OutcomeCase {
    bool toTheEnd;
    int event;
};
void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << (c.toTheEnd ? "watched" : "closed early"); }

class Outcome : public AdWrapper, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(Outcome, AClosedVideoSendsExactlyOneEventThenTheNextVideoLoads) {
    const OutcomeCase& c = GetParam();
    StartAndLoad();

    Watch(c.toTheEnd);
    const std::vector<Heard> heard = listener.Take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, c.event);
    EXPECT_TRUE(heard[0].ready) << "listeners still see the video as ready";
    EXPECT_EQ(heard[0].reward, c.toTheEnd);
    EXPECT_TRUE(heard[0].bare);
    ExpectLoadingTheNextVideo();

    // Nothing more comes of that video, and nothing can be shown until the next one loads.
    ADS::ShowRewardedAds();
    Frame(0.5f);
    EXPECT_FALSE(service.isShowing());
    EXPECT_TRUE(listener.Take().empty());
    EXPECT_FALSE(ADS::m_bIsRewardADSReady);

    Frame(engine::LocalRewardedVideoService::kLoadSeconds);
    EXPECT_TRUE(ADS::m_bIsRewardADSReady) << "the next video has loaded";
}

INSTANTIATE_TEST_SUITE_P(Endings, Outcome, ::testing::Values(OutcomeCase{true, kOK}, OutcomeCase{false, kFail}),
                         [](const auto& info) { return info.param.toTheEnd ? std::string("Watched") : std::string("ClosedEarly"); });

TEST_F(AdWrapper, TheRewardOfOneVideoNeverCarriesOverToTheNext) {
    StartAndLoad();
    Watch(true);
    ASSERT_EQ(listener.Take().at(0).type, kOK);

    service.LoadNow();
    Frame();
    ASSERT_TRUE(ADS::m_bIsRewardADSReady);
    EXPECT_FALSE(ADS::m_bIsGetReward);
    Watch(false);
    const std::vector<Heard> heard = listener.Take();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].type, kFail);
    EXPECT_FALSE(heard[0].reward);
}

TEST_F(AdWrapper, ShowingWithNoVideoLoadedDoesNothing) {
    Start();
    ADS::ShowRewardedAds();
    Frame(0.5f);
    EXPECT_FALSE(service.isShowing());
    EXPECT_FALSE(ADS::m_bIsRewardADSReady);
    EXPECT_FALSE(ADS::m_bIsGetReward);
    EXPECT_TRUE(listener.Take().empty());
}

TEST_F(AdWrapper, AFailedFirstLoadLeavesEveryOfferUnavailable) {
    Start();
    service.FailLoad();
    Frame();
    EXPECT_FALSE(ADS::m_bIsRewardADSReady);

    // Not retried: long after a load would have taken, there is still no video.
    for (int i = 0; i < 5; ++i) Frame(engine::LocalRewardedVideoService::kLoadSeconds);
    EXPECT_FALSE(ADS::m_bIsRewardADSReady);
    ADS::ShowRewardedAds();
    Frame();
    EXPECT_FALSE(service.isShowing());
    EXPECT_TRUE(listener.Take().empty());
}

TEST_F(AdWrapper, NothingHappensBeforeTheServiceIsInitialised) {
    ADS::InstanceRewardedAds();
    ADS::RequestRewardedVideo();
    ADS::ShowRewardedAds();
    ADS::HandleRewardBasedVideoLoaded();
    ADS::HandleRewardBasedVideoRewarded();
    ADS::HandleRewardBasedVideoClosed();
    EXPECT_FALSE(ADS::m_bShowRewardAds);
    EXPECT_FALSE(ADS::m_bIsRewardADSReady);
    EXPECT_FALSE(ADS::m_bIsGetReward);
    EXPECT_FALSE(service.isInitialized());
    EXPECT_FALSE(static_cast<bool>(service.onLoaded)) << "no handler attached";
    EXPECT_TRUE(listener.Take().empty());

    // Initialised, but the videos not set up yet: the handlers still do nothing.
    ADS::InitAds(service);
    EXPECT_TRUE(ADS::m_bIsInit);
    EXPECT_EQ(service.appId(), BuildSettings::kAdAppId);
    ADS::RequestRewardedVideo();
    EXPECT_TRUE(service.lastUnitId().empty()) << "no load requested";
    ADS::HandleRewardBasedVideoLoaded();
    ADS::HandleRewardBasedVideoRewarded();
    ADS::HandleRewardBasedVideoClosed();
    EXPECT_FALSE(ADS::m_bIsRewardADSReady);
    EXPECT_FALSE(ADS::m_bIsGetReward);
    EXPECT_TRUE(listener.Take().empty());
}

// The game's own start-up: the videos start loading before the first frame and one is ready
// once the stand-in has loaded it.
TEST(AdWrapperInTheGame, TheFirstVideoLoadsAtStartUp) {
    ADS::ResetForNewGame();
    {
        HarnessOptions options;
        options.registerComponents = RegisterGameComponents;
        options.loadMainScene = true;
        SceneHarness harness(std::move(options));
        harness.Step();
        engine::LocalRewardedVideoService& service = harness.engine().ads();
        EXPECT_TRUE(ADS::m_bIsInit);
        EXPECT_TRUE(ADS::m_bShowRewardAds);
        EXPECT_FALSE(ADS::m_bIsRewardADSReady);
        EXPECT_EQ(service.appId(), BuildSettings::kAdAppId);
        EXPECT_EQ(service.lastUnitId(), BuildSettings::kAdUnitId);

        harness.AdvanceSeconds(engine::LocalRewardedVideoService::kLoadSeconds + 0.1f);
        EXPECT_TRUE(ADS::m_bIsRewardADSReady);
    }
    ADS::ResetForNewGame();
}

}  // namespace
}  // namespace blockshot::test
