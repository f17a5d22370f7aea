/*
 * Steps a FrameLoop by hand and checks which stages ran, how often and in what order. The
 * recording stages and the Recorder component append to one shared log, so its entries show where
 * component callbacks and timers fall between the stages. The physics tests pass a lone fixedStep
 * stage instead and count how many steps of 0.02 s a given frame length yields.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/app/FrameLoop.h"
#include "platform/scene/Scene.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

// Notes its Start/Update, sets a timer once and asks for its own destruction on request.
class Recorder : public Component {
public:
    explicit Recorder(Log& log) : m_log(log) {}
    bool destroyOnUpdate = false;

protected:
    void Start() override {
        m_log.push_back("Start");
        // The zero delay falls due within the same frame, but only after Update, so the log reads
        // Start, Update, timer.
        Invoke([this] { m_log.push_back("timer"); }, 0.0f);
    }
    void Update() override {
        m_log.push_back("Update");
        // Destruction is put off to the end of the frame: the first test finds OnDestroy behind
        // render, so the object is still there for the later stages.
        if (destroyOnUpdate) scene().Destroy(gameObject());
    }
    void OnDestroy() override { m_log.push_back("OnDestroy"); }

private:
    Log& m_log;
};

// The stages hold the log by reference, so it must outlive the loop they are given to.
FrameStages RecordingStages(Log& log) {
    FrameStages stages;
    stages.input = [&log](Scene&) { log.push_back("input"); };
    // The text has six decimals, and the cut keeps four characters: 0.02 becomes "0.020000" and
    // then "0.02".
    stages.fixedStep = [&log](float dt) { log.push_back("physics " + std::to_string(dt).substr(0, 4)); };
    stages.animate = [&log](float) { log.push_back("animate"); };
    stages.layout = [&log](Scene&) { log.push_back("layout"); };
    stages.render = [&log](Scene&) { log.push_back("render"); };
    return stages;
}

TEST(FrameLoop, RunsTheStagesInTheEngineOrder) {
    Log log;
    Scene scene({1080, 1920});
    scene.CreateObject("probe").AddComponent<Recorder>(log).destroyOnUpdate = true;
    FrameLoop loop(scene, RecordingStages(log));

    loop.Step(0.02f);

    // A frame of 0.02 s owes exactly one physics step, and that step comes before the component
    // has had its Start.
    EXPECT_EQ(log, (Log{"input", "physics 0.02", "Start", "Update", "timer", "animate", "layout", "render", "OnDestroy"}));
    EXPECT_FLOAT_EQ(scene.clock().deltaTime(), 0.02f);
    EXPECT_EQ(scene.rootCount(), 0u);
}

TEST(FrameLoop, APausedClockLeavesOnlyInputLayoutAndDrawing) {
    Log log;
    Scene scene({1080, 1920});
    scene.CreateObject("probe").AddComponent<Recorder>(log);
    FrameLoop loop(scene, RecordingStages(log));
    loop.Step(0.01f);  // half a physics step banked, the timer set
    log.clear();

    scene.clock().SetPaused(true);
    // If paused time counted, these frames would owe 100 physics steps.
    for (int i = 0; i < 100; ++i) loop.Step(0.02f);
    EXPECT_EQ(std::count(log.begin(), log.end(), "input"), 100);
    EXPECT_EQ(std::count(log.begin(), log.end(), "render"), 100);
    // 100 frames with three entries each leave no room for a physics, Update or animate entry.
    EXPECT_EQ(log.size(), 300u) << "nothing but input, layout and render";
    EXPECT_FLOAT_EQ(scene.clock().time(), 0.01f);

    log.clear();
    scene.clock().SetPaused(false);
    loop.Step(0.01f);  // the banked half step completes: time went on from where it stood
    // 0.01 s from before the pause and 0.01 s now make one step of 0.02 s. Start and the timer had
    // their turn in the first frame and do not come again.
    EXPECT_EQ(log, (Log{"input", "physics 0.02", "Update", "animate", "layout", "render"}));
}

TEST(FrameLoop, AnAbsentSystemIsSkipped) {
    Log log;
    Scene scene({1080, 1920});
    scene.CreateObject("probe").AddComponent<Recorder>(log);
    // With no systems given, components and timers still get their turn.
    FrameLoop loop(scene, FrameSystems{});
    loop.Step(1.0f / 60.0f);
    EXPECT_EQ(log, (Log{"Start", "Update", "timer"}));
}

// Physics steps follow game time, not frames: a table of frame lengths and the steps they give.
TEST(FrameLoop, PhysicsStepsComeFromAnAccumulatorOfFrameTime) {
    struct Case {
        float dt;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {1.0f / 60.0f, 60, 50},  // one second at 60 frames/s: 50 steps of 0.02 s
        {1.0f / 60.0f, 3, 2},    // 0.05 s: two steps, 0.01 s carried
        {0.02f, 100, 100},       // exactly one step per frame, float dust notwithstanding
        {0.01f, 10, 5},
        {1.0f / 30.0f, 30, 50},
        {0.5f, 4, 4 * FrameLoop::kMaxFixedStepsPerFrame},  // stalls are capped, not caught up
    };
    for (const Case& c : cases) {
        // A new scene and loop for each case keep carried time from leaking into the next one.
        Scene scene({1080, 1920});
        int steps = 0;
        FrameStages stages;
        stages.fixedStep = [&steps](float dt) {
            EXPECT_FLOAT_EQ(dt, 0.02f);
            ++steps;
        };
        FrameLoop loop(scene, stages);
        for (int i = 0; i < c.frames; ++i) loop.Step(c.dt);
        EXPECT_EQ(steps, c.expectedSteps) << "dt " << c.dt << " x " << c.frames;
    }
}

TEST(FrameLoop, AStallDropsTheBacklogInsteadOfSpiralling) {
    Scene scene({1080, 1920});
    int steps = 0;
    FrameStages stages;
    stages.fixedStep = [&steps](float) { ++steps; };
    FrameLoop loop(scene, stages);
    // 2 s would owe 100 steps. The frame runs up to the cap and forgets the rest, so the next 0.02
    // s gives just one.
    loop.Step(2.0f);
    EXPECT_EQ(loop.fixedStepsLastFrame(), FrameLoop::kMaxFixedStepsPerFrame);
    loop.Step(0.02f);
    EXPECT_EQ(loop.fixedStepsLastFrame(), 1) << "the stall left nothing owed";
    EXPECT_EQ(steps, FrameLoop::kMaxFixedStepsPerFrame + 1);
}

}  // namespace
