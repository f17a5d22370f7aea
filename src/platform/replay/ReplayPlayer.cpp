/*
 * Plays recorded events back frame by frame. Feed pulls them from the reader through Peek and
 * hands them to the event system, the ad service or its own run lists, which Recorded joins with
 * the reader's totals. Frames have to be fed in rising order, as the reader only goes forward.
 */
#include "platform/replay/ReplayPlayer.h"

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/replay/ReplayReader.h"
#include "platform/ui/EventSystem.h"

namespace engine {

bool ReplayPlayer::Peek() {
    if (!m_hasNext) m_hasNext = m_reader.Next(m_next);
    return m_hasNext;
}

bool ReplayPlayer::Feed(long long frame, EventSystem& events, LocalRewardedVideoService& ads, float& dt) {
    // An event of a later frame stays in m_next for a later call, because m_hasNext is cleared
    // only after a delivery.
    for (; Peek() && m_next.frame <= frame; m_hasNext = false) {
        switch (m_next.kind) {
            case ReplayEvent::Kind::FrameTime: m_frameTime = m_next.frameTime; break;
            case ReplayEvent::Kind::Input: events.Post(m_next.input); break;
            case ReplayEvent::Kind::Ad: ads.Decide(m_next.ad); break;
            case ReplayEvent::Kind::Run:
                m_runScores.push_back(m_next.runScore);
                m_runLengths.push_back(m_next.runLength);
                break;
        }
    }
    dt = m_frameTime;
    // With 100 frames recorded, frame 99 still plays and frame 100 ends it, after a run stored at
    // frame 100 has been collected.
    return !(m_reader.finished() && frame >= m_reader.frames());
}

ReplayOutcome ReplayPlayer::Recorded() const {
    ReplayOutcome outcome;
    outcome.frames = m_reader.frames();
    outcome.runScores = m_runScores;
    outcome.runLengths = m_runLengths;
    outcome.saveHash = m_reader.finalSaveHash();
    return outcome;
}

}  // namespace engine
