#pragma once
#include <filesystem>

#include "platform/device/Device.h"

namespace engine {
struct EngineConfig;
}

namespace blockshot {

// The start and the end of a daily challenge try, the same for the player's game and for a
// board checking it. The try is the first run of a launch made for it: the day's seed, the
// reference screen, a fresh record in a scratch data folder (so the player's save is neither
// read nor written, and nothing the run banks is kept), and a plain date, as the Christmas
// window would change the blocks' sprites and so the draws.
class ChallengeRun {
public:
    static constexpr float kScreenWidth = 1080.0f;
    static constexpr float kScreenHeight = 1920.0f;

    // Points `config` at the day's try; `scratchFolder` becomes its data folder.
    static void Configure(engine::EngineConfig& config, engine::Date day, const std::filesystem::path& scratchFolder);
    // Once the main scene is loaded (and the desktop shell attached, where there is one),
    // before the first frame: the run starts as the Game button starts it.
    void Begin();
    // After every frame. True from the frame the run stopped on (a death, or MAIN MENU from
    // the pause); its score is then kept.
    bool Observe(long long framesPlayed);

    bool ended() const { return m_endFrame > 0; }
    long long endFrame() const { return m_endFrame; }
    double score() const { return m_score; }

private:
    long long m_endFrame = 0;
    double m_score = 0.0;
};

}  // namespace blockshot
