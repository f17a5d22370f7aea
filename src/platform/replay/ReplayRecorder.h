#pragma once
#include <filesystem>
#include <string>

#include "platform/replay/ReplayWriter.h"

namespace engine {

class EventSystem;
class LocalRewardedVideoService;

// Writes down everything that reaches the game, at the places it enters: every input as the
// event system hands it on (pointer, hover, keys, controller, focus), the video service's
// outside decisions, and each frame's length when it changes. The caller marks the frames.
// Finish undoes what Start hooked into; a recorder that is never finished must not outlive
// the event system and the video service.
class ReplayRecorder {
public:
    static constexpr long long kFlushEveryFrames = 60;

    ReplayRecorder() = default;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;
    ~ReplayRecorder() = default;

    bool Start(const std::filesystem::path& file, const ReplayHeader& header, EventSystem& events,
               LocalRewardedVideoService& ads, std::string& error);
    // With a header of the caller's own (see ReplayWriter).
    bool Start(const std::filesystem::path& file, std::string_view headerLines, EventSystem& events,
               LocalRewardedVideoService& ads, std::string& error);
    // Frame `frame` of `dt` seconds is about to run; what arrives now belongs to it.
    void BeginFrame(long long frame, float dt);
    // The frame has run; what arrives from now on belongs to the next one. Every
    // kFlushEveryFrames frames the file is brought up to date, so a killed game's replay
    // plays up to its last second.
    void EndFrame();
    // A run banked now (in the frame that is running, or after the last one as the game
    // closes); the file is brought up to date at once.
    void RecordRun(float score, float lengthSeconds);
    // Closes the file with the end mark; nothing more is recorded. False if writing failed.
    bool Finish(long long frames, const std::string& saveHash);
    bool Finish(std::string_view endLine);
    bool recording() const { return m_writer.isOpen(); }

    const std::filesystem::path& file() const { return m_path; }

private:
    void Hook(const std::filesystem::path& file, EventSystem& events, LocalRewardedVideoService& ads);
    void Detach();
    void Record(const ReplayEvent& event) { m_writer.Write(event); }

    ReplayWriter m_writer;
    std::filesystem::path m_path;
    EventSystem* m_events = nullptr;
    LocalRewardedVideoService* m_ads = nullptr;
    long long m_frame = 0;
    float m_frameTime = 0.0f;
};

}  // namespace engine
