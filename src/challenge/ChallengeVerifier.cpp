#include "challenge/ChallengeVerifier.h"

#include <cmath>
#include <exception>

#include "GameComponents.h"
#include "GameIdentity.h"
#include "ResetClassWideState.h"
#include "challenge/ChallengeRun.h"
#include "challenge/ScratchFolder.h"
#include "desktop/DesktopShell.h"
#include "platform/app/Engine.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/replay/ReplayVerdict.h"
#include "platform/ui/EventSystem.h"

namespace blockshot {

ChallengeVerdict ChallengeVerifier::Play(const ChallengeReplay& replay, const std::filesystem::path& assetsDir) {
    ChallengeVerdict verdict;
    ScratchFolder scratch;
    if (!scratch.Make("blockshot-verify", verdict.reason)) return verdict;

    engine::EngineConfig config;
    config.assetsDir = assetsDir;
    DescribeGame(config);
    config.registerComponents = RegisterGameComponents;
    ChallengeRun::Configure(config, replay.day, scratch.path());

    try {
        ResetClassWideState();
        engine::Engine engine(config);
        DesktopShell shell(engine, scratch.path());
        shell.settings().followMouse = replay.followMouse;
        engine.LoadMainScene();
        if (replay.desktopControls) shell.Attach();
        ChallengeRun run;
        run.Begin();
        std::size_t next = 0;
        long long frame = 0;
        while (frame < replay.frames) {
            for (; next < replay.events.size() && replay.events[next].frame <= frame; ++next) {
                const engine::ReplayEvent& event = replay.events[next];
                if (event.kind == engine::ReplayEvent::Kind::Input) engine.events().Post(event.input);
                if (event.kind == engine::ReplayEvent::Kind::Ad) engine.ads().Decide(event.ad);
            }
            engine.Step(ChallengeReplay::kFrameTime);
            ++frame;
            if (run.Observe(frame)) break;
        }
        verdict.score = run.score();
        verdict.endFrame = run.endFrame();
        if (!run.ended()) {
            verdict.reason = "the run was still going at frame " + std::to_string(frame) + ", where the try says it ended";
        } else {
            engine::ReplayOutcome recorded;
            recorded.frames = replay.frames;
            recorded.runScores = {static_cast<float>(replay.score)};
            engine::ReplayOutcome replayed;
            replayed.frames = run.endFrame();
            replayed.runScores = {static_cast<float>(std::round(run.score()))};
            verdict.reason = engine::ReplayVerdict::Difference(recorded, replayed);
            verdict.accepted = verdict.reason.empty();
        }
    } catch (const std::exception& e) {
        verdict.reason = std::string("the game stopped: ") + e.what();
    }
    ResetClassWideState();
    return verdict;
}

}  // namespace blockshot
