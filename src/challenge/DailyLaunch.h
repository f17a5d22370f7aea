#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "challenge/ChallengeReplay.h"
#include "challenge/ChallengeRun.h"
#include "challenge/ScratchFolder.h"
#include "platform/replay/ReplayRecorder.h"

namespace engine {
class Engine;
struct EngineConfig;
}  // namespace engine

namespace blockshot {

// A launch of the game that is one try at the day's challenge: it plays in a scratch data
// folder and records the try into the player's own folder (see DailyTries).
class DailyLaunch {
public:
    // Before the engine is made: points `config` at the day's try.
    bool Prepare(engine::EngineConfig& config, engine::Date day, std::filesystem::path playerFolder, std::string& error);
    // Once the main scene is loaded (and the desktop shell attached when `desktopControls`):
    // recording starts and so does the run.
    bool Start(engine::Engine& engine, bool desktopControls, bool followMouse, std::string& error);

    // Around every frame; EndFrame is true on the frame the try ended.
    void BeginFrame(long long frame);
    bool EndFrame(long long framesPlayed);

    bool ended() const { return m_run.ended(); }
    engine::Date day() const { return m_day; }
    double score() const { return m_run.score(); }
    long long frames() const { return m_run.endFrame(); }
    // The day's best finished try: the earlier tries' until this one ends, then with it.
    std::optional<double> best() const { return m_best; }
    const std::filesystem::path& replayFile() const { return m_file; }

private:
    engine::Date m_day;
    std::filesystem::path m_playerFolder;
    ScratchFolder m_scratch;
    ChallengeRun m_run;
    engine::ReplayRecorder m_recorder;
    std::filesystem::path m_file;
    std::optional<double> m_best;
};

}  // namespace blockshot
