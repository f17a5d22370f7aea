/*
 * Pays each frame's length out of a running balance of measured time.
 */
#include "platform/app/FrameTimer.h"

#include <cmath>

namespace engine {

float FrameTimer::Next(double measuredSeconds) {
    m_owed += measuredSeconds;
    if (std::fabs(m_owed - kNominal) <= kTolerance) {
        // May leave a negative balance: 0.016 s measured leaves about -0.00067 s.
        m_owed -= kNominal;
        return kNominal;
    }
    if (m_owed >= kMaxFrame) {
        m_owed = 0.0;
        return kMaxFrame;
    }
    const float frame = m_owed > 0.0 ? static_cast<float>(m_owed) : 0.0f;
    m_owed -= frame;
    return frame;
}

}  // namespace engine
