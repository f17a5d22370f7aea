#include "challenge/DailyLaunch.h"

#include "BuildSettings.h"
#include "challenge/ChallengeDay.h"
#include "challenge/DailyTries.h"
#include "platform/app/Engine.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace blockshot {

bool DailyLaunch::Prepare(engine::EngineConfig& config, engine::Date day, std::filesystem::path playerFolder,
                          std::string& error) {
    m_day = day;
    m_playerFolder = std::move(playerFolder);
    m_best = DailyTries(m_playerFolder, m_day).BestScore();
    if (!m_scratch.Make("blockshot-daily", error)) return false;
    ChallengeRun::Configure(config, day, m_scratch.path());
    return true;
}

#ifdef __EMSCRIPTEN__
namespace {

// A browser keeps the site's storage small and may clear it all when it fills: a week of
// tries is kept there, and always every try the board still takes (today's and yesterday's)
// and the day being played. A desktop keeps every try, as the player's own files.
constexpr int kBrowserDaysKept = 7;

}  // namespace
#endif

bool DailyLaunch::Start(engine::Engine& engine, bool desktopControls, bool followMouse, std::string& error) {
#ifdef __EMSCRIPTEN__
    const engine::Date today = ChallengeDay::TodayUtc();
    const engine::Date alwaysKept[] = {m_day, today, ChallengeDay::DayBefore(today)};
    DailyTries::ForgetOldDays(m_playerFolder, kBrowserDaysKept, alwaysKept);
#endif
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
#ifdef __EMSCRIPTEN__
    // The page stores its folder when a file is renamed into it; a try is written in place,
    // so without this it (and the days forgotten at its start) would be lost on a reload.
    emscripten_run_script("Module.storeData()");
#endif
    m_best = DailyTries(m_playerFolder, m_day).BestScore();
    return true;
}

}  // namespace blockshot
