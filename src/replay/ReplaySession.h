#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "gameplay/RunTally.h"
#include "platform/replay/Replay.h"
#include "platform/replay/ReplayPlayer.h"
#include "platform/replay/ReplayReader.h"
#include "platform/replay/ReplayRecorder.h"

namespace engine {
class Engine;
struct EngineConfig;
}  // namespace engine

namespace blockshot {

class DesktopSettings;

// The replay side of one launch. A launch that plays records itself: into the file given
// with --record, and always into the data folder's replays/ (the newest five are kept). A
// launch with --replay plays a recording back instead, in a scratch data folder that starts
// with the recorded save, so the player's own save is never touched.
//
// Both end by printing the run scores, the banked totals and a hash of the final save
// record, the lines a test compares between a recording and its replay.
class ReplaySession {
public:
    ReplaySession() = default;
    ReplaySession(const ReplaySession&) = delete;
    ReplaySession& operator=(const ReplaySession&) = delete;
    ~ReplaySession();  // removes the scratch data folder

    // --replay FILE: reads the recording and points `config` at the run it came from. False,
    // with one line in `error`, if the file is refused (see ReplayReader).
    bool LoadReplay(const std::filesystem::path& file, engine::EngineConfig& config, std::string& error);
    // --record FILE, before the main scene loads: false, with one line in `error`, for a file
    // of the data folder. An empty `file` is fine.
    static bool CheckRecordTarget(engine::Engine& engine, const std::filesystem::path& file, std::string& error);
    // Every other launch, after the main scene has loaded and before the first frame (the
    // header holds the save as the boot read it). `file` may be empty.
    // `settings` are the player's, whose follow-mouse the replay must apply too.
    bool StartRecording(engine::Engine& engine, const DesktopSettings& settings, const std::filesystem::path& file,
                        std::string& error);

    bool replaying() const { return m_player.has_value(); }
    // The replay's scratch data folder (replays only; empty otherwise).
    const std::filesystem::path& scratchFolder() const { return m_scratchFolder; }
    // The runs banked so far in this launch: what every summary reports.
    const RunTally& runs() const { return m_tally; }
    // Around each frame. BeginFrame may change the frame's length: to the recorded one in a
    // replay. False when a replay has no frame `frame`: it is over, and the frame not run.
    bool BeginFrame(engine::Engine& engine, long long frame, float& dt);
    void EndFrame(engine::Engine& engine);
    // Counts a run banked outside a frame (by the close of the game).
    void ObserveRuns(engine::Engine& engine);

    // After the last frame and the final save: closes the recording and, when `report`,
    // prints the summary and, for a replay played to its end, whether it ended as the
    // recording did (ReplayVerdict: frames, run scores, run lengths, save hash). The exit
    // status: 1 for a damaged replay or one that ended differently.
    int Finish(engine::Engine& engine, long long framesPlayed, bool report);

    // A short hash of the save file in `dataFolder` ("none" when there is none).
    static std::string SaveHash(const std::string& dataFolder);

private:
    void PrintSummary(const std::string& saveHash) const;
    void FinishRecording(engine::Engine& engine, long long frames, const std::string& hash);

    RunTally m_tally;
    engine::ReplayReader m_reader;
    std::optional<engine::ReplayPlayer> m_player;
    bool m_replayOver = false;
    std::filesystem::path m_scratchFolder;
    std::unique_ptr<engine::ReplayRecorder> m_recorder;
    std::filesystem::path m_keptCopy;  // replays/ entry to fill from --record FILE at the end
};

}  // namespace blockshot
