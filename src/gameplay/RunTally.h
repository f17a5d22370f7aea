#pragma once
#include <string>
#include <vector>

namespace blockshot {

class GameDataManager;

// The scores and lengths of the runs played so far, seen from outside the game: a run ends
// when play stops, and its score is the last one shown while it was in play.
class RunTally {
public:
    // Once per frame, with the game clock. True when a run ended since the last call.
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
    bool m_wasMoving = false;
    float m_lastScore = 0.0f;
};

}  // namespace blockshot
