#pragma once

namespace engine {

// Turns the measured time between two window frames into the length of the game's frame.
//
// A window paced to 60 Hz shows frames a little early or late; taken as measured, twelve of
// them sometimes add up to a hair under 0.2 s and a 0.2 s timer waits a thirteenth, so a
// steady rhythm stutters. A frame within a millisecond of the nominal length counts as
// exactly that frame, the same frame a headless run steps, and what it was off by is owed to
// the next one: over minutes the game clock keeps pace with the wall clock. A stall longer
// than the largest frame is dropped, not caught up.
class FrameTimer {
public:
    static constexpr float kNominal = 1.0f / 60.0f;  // as HeadlessApp steps
    static constexpr double kTolerance = 0.001;
    static constexpr float kMaxFrame = 0.1f;

    float Next(double measuredSeconds);

private:
    double m_owed = 0.0;  // measured time not yet handed to the game
};

}  // namespace engine
