#include "gameplay/RunTally.h"

#include <cstdio>

#include "core/GameDataManager.h"

namespace blockshot {

bool RunTally::Observe(const GameDataManager& data) {
    const bool moving = data.m_bIsMovement;
    if (moving) m_lastScore = data.m_fCurScore;
    const bool ended = m_wasMoving && !moving;
    if (ended) m_scores.push_back(m_lastScore);
    m_wasMoving = moving;
    return ended;
}

std::string RunTally::ScoresText() const {
    if (m_scores.empty()) return "none";
    std::string text;
    for (std::size_t i = 0; i < m_scores.size(); ++i) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%s%.0f", i == 0 ? "" : ", ", m_scores[i]);
        text += buffer;
    }
    return text;
}

}  // namespace blockshot
