#pragma once

namespace engine {

// The game clock of one scene. The frame loop advances it; everything else reads it.
// Kept per scene (not process-wide) so tests can run scenes side by side.
class Clock {
public:
    static constexpr float kFixedDeltaTime = 0.02f;  // the physics step

    float time() const { return static_cast<float>(m_time); }   // seconds since start
    double timeAsDouble() const { return m_time; }
    float deltaTime() const { return m_deltaTime; }             // length of this frame
    float fixedDeltaTime() const { return kFixedDeltaTime; }
    float timeScale() const { return m_timeScale; }
    long long frameCount() const { return m_frameCount; }

    void BeginFrame(float unscaledDelta) {
        m_deltaTime = unscaledDelta * m_timeScale;
        m_time += m_deltaTime;
        ++m_frameCount;
    }
    void SetTimeScale(float scale) { m_timeScale = scale; }

    // A paused clock stands still: the frame loop then only handles input, lays out and draws,
    // so no Update, timer, physics step or animation sees time pass.
    bool paused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }

private:
    double m_time = 0.0;
    float m_deltaTime = 0.0f;
    float m_timeScale = 1.0f;
    long long m_frameCount = 0;
    bool m_paused = false;
};

}  // namespace engine
