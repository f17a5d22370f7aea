#pragma once
#include <cstddef>

#include "platform/replay/Replay.h"

namespace engine {

class EventSystem;
class LocalRewardedVideoService;

// Feeds a recording back into a running game: before each frame, what reached the game in
// that frame of the recording is posted again, through the same doors.
class ReplayPlayer {
public:
    explicit ReplayPlayer(const Replay& replay) : m_replay(replay) {}

    // Delivers the events recorded before `frame` and gives the frame's length.
    float Feed(long long frame, EventSystem& events, LocalRewardedVideoService& ads);
    bool finished(long long framesPlayed) const { return framesPlayed >= m_replay.frames; }

private:
    const Replay& m_replay;
    std::size_t m_next = 0;
    float m_frameTime = 1.0f / 60.0f;
};

}  // namespace engine
