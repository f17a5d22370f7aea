#include "challenge/DailyLaunch.h"

#include "BuildSettings.h"
#include "challenge/DailyTries.h"
#include "platform/app/Engine.h"

namespace blockshot {

bool DailyLaunch::Prepare(engine::EngineConfig& config, engine::Date day, std::filesystem::path playerFolder,
                          std::string& error) {
    m_day = day;
    m_playerFolder = std::move(playerFolder);
    if (!m_scratch.Make("blockshot-daily", error)) return false;
    ChallengeRun::Configure(config, day, m_scratch.path());
    return true;
}

bool DailyLaunch::Start(engine::Engine& engine, bool desktopControls, bool followMouse, std::string& error) {
    m_file = DailyTries(m_playerFolder, m_day).NextFile(error);
    if (m_file.empty()) return false;
    ChallengeReplay header;
    header.gameVersion = BuildSettings::kGameVersion;
    header.day = m_day;
    header.desktopControls = desktopControls;
    header.followMouse = followMouse;
    if (!m_recorder.Start(m_file, header.HeaderLines(), engine.events(), engine.ads(), error)) return false;
    m_run.Begin();
    return true;
}

void DailyLaunch::BeginFrame(long long frame) {
    if (!m_run.ended()) m_recorder.BeginFrame(frame, ChallengeReplay::kFrameTime);
}

bool DailyLaunch::EndFrame(long long framesPlayed) {
    if (m_run.ended()) return false;
    m_recorder.EndFrame();
    if (!m_run.Observe(framesPlayed)) return false;
    m_recorder.Finish(ChallengeReplay::EndLine(m_run.endFrame(), m_run.score()));
    m_best = DailyTries(m_playerFolder, m_day).BestScore();
    return true;
}

}  // namespace blockshot
