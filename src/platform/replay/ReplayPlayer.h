#pragma once
#include "platform/replay/Replay.h"

namespace engine {

class EventSystem;
class LocalRewardedVideoService;
class ReplayReader;

// Feeds a recording back into a running game as it is read: before each frame, what reached
// the game in that frame of the recording is posted again, through the same doors. Only the
// events of one frame are held at a time, and they are bounded (see ReplayReader).
class ReplayPlayer {
public:
    explicit ReplayPlayer(ReplayReader& reader) : m_reader(reader) {}

    // Delivers the events recorded before `frame` and sets `dt` to the frame's length. False
    // when the recording has no frame `frame` (its end, or damage): the replay is over.
    bool Feed(long long frame, EventSystem& events, LocalRewardedVideoService& ads, float& dt);
    // The recording's outcome, as far as it has been read: whole once Feed said it is over
    // (the run banked as the recording closed is read with its last frame).
    ReplayOutcome Recorded() const;

private:
    // The next event into m_next unless one is waiting; false when there is none.
    bool Peek();

    ReplayReader& m_reader;
    ReplayEvent m_next;
    bool m_hasNext = false;
    float m_frameTime = 1.0f / 60.0f;
    std::vector<float> m_runScores;
    std::vector<float> m_runLengths;
};

}  // namespace engine
