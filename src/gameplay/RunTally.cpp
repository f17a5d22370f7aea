#include "gameplay/RunTally.h"

#include <cstdio>

#include "core/GameDataManager.h"

namespace blockshot {

namespace {

std::string ListText(const std::vector<float>& values, const char* format) {
    if (values.empty()) return "none";
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        char buffer[40];
        if (i > 0) text += ", ";
        std::snprintf(buffer, sizeof buffer, format, static_cast<double>(values[i]));
        text += buffer;
    }
    return text;
}

}  // namespace

bool RunTally::Observe(const GameDataManager& data, double now) {
    const bool moving = data.m_bIsMovement;
    if (moving) m_lastScore = data.m_fCurScore;
    if (moving && !m_wasMoving) m_startedAt = now;
    const bool ended = m_wasMoving && !moving;
    if (ended) {
        m_scores.push_back(m_lastScore);
        m_lengths.push_back(static_cast<float>(now - m_startedAt));
    }
    m_wasMoving = moving;
    return ended;
}

std::string RunTally::ScoresText() const { return ListText(m_scores, "%.0f"); }

std::string RunTally::LengthsText() const { return ListText(m_lengths, "%.2f"); }

}  // namespace blockshot
