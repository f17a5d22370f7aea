#pragma once
#include <string>
#include <vector>

namespace blockshot {

class GameDataManager;

// The scores of the runs played so far, seen from outside the game: a run ends when play
// stops, and its score is the last one shown while it was in play.
class RunTally {
public:
    // Once per frame. True when a run ended since the last call.
    bool Observe(const GameDataManager& data);

    const std::vector<float>& scores() const { return m_scores; }
    // "65, 83, 65", or "none".
    std::string ScoresText() const;

private:
    std::vector<float> m_scores;
    bool m_wasMoving = false;
    float m_lastScore = 0.0f;
};

}  // namespace blockshot
