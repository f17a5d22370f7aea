#pragma once
#include <string>
#include <vector>

namespace blockshot {

class GameDataManager;

// The runs closed so far, as the game banked them: a run's score is what its close put into
// the totals (doubled after a watched video, its last frame's points included), its length the
// game time from its start until play stopped. One tally feeds every summary of a launch, so
// they cannot disagree.
class RunTally {
public:
    // After each frame, with the game clock, and again after anything that may bank outside
    // a frame (the close of the game). True when a run was banked since the last call.
    bool Observe(const GameDataManager& data, double now);

    const std::vector<float>& scores() const { return m_scores; }
    const std::vector<float>& lengths() const { return m_lengths; }  // seconds of game time
    // "65, 83, 65", or "none".
    std::string ScoresText() const;
    // "31.25, 40.10", or "none".
    std::string LengthsText() const;

private:
    std::vector<float> m_scores;
    std::vector<float> m_lengths;
    double m_startedAt = 0.0;
    double m_stoppedAt = 0.0;
    bool m_wasMoving = false;
    bool m_startSeen = false;  // the open run was seen in play (one can start and end in a frame)
    bool m_stopSeen = false;
    int m_banked = 0;
};

}  // namespace blockshot
