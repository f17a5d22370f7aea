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
    if (moving && !m_wasMoving) {
        m_startedAt = now;
        m_startSeen = true;
        m_stopSeen = false;
    }
    if (!moving && m_wasMoving) {
        m_stoppedAt = now;
        m_stopSeen = true;
    }
    m_wasMoving = moving;
    if (data.m_iRunsBanked == m_banked) return false;
    m_banked = data.m_iRunsBanked;
    m_scores.push_back(data.m_fLastBankedScore);
    const double stopped = m_stopSeen ? m_stoppedAt : now;
    m_lengths.push_back(m_startSeen ? static_cast<float>(stopped - m_startedAt) : 0.0f);
    m_startSeen = false;
    m_stopSeen = false;
    return true;
}

std::string RunTally::ScoresText() const { return ListText(m_scores, "%.0f"); }

std::string RunTally::LengthsText() const { return ListText(m_lengths, "%.2f"); }

}  // namespace blockshot
