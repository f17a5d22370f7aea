/*
 * Turns input, ad decisions, frame lengths and banked runs into ReplayEvents and passes them to
 * the writer. Start opens the file and hooks observers into the event system and the video
 * service; the caller then brackets each frame with BeginFrame and EndFrame, and Finish unhooks
 * and closes. The observers stamp events with the shared m_frame, so they rely on those calls to
 * keep it current.
 */
#include "platform/replay/ReplayRecorder.h"

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/InputEvent.h"

namespace engine {

bool ReplayRecorder::Start(const std::filesystem::path& file, const ReplayHeader& header, EventSystem& events,
                           LocalRewardedVideoService& ads, std::string& error) {
    // Opening comes first, so a failure leaves both services without an observer of this recorder.
    if (!m_writer.Open(file, header, error)) return false;
    Hook(file, events, ads);
    return true;
}

bool ReplayRecorder::Start(const std::filesystem::path& file, std::string_view headerLines, EventSystem& events,
                           LocalRewardedVideoService& ads, std::string& error) {
    if (!m_writer.Open(file, headerLines, error)) return false;
    Hook(file, events, ads);
    return true;
}

void ReplayRecorder::Hook(const std::filesystem::path& file, EventSystem& events, LocalRewardedVideoService& ads) {
    m_path = file;
    m_events = &events;
    m_ads = &ads;
    events.SetInputObserver([this](const InputEvent& input) {
        ReplayEvent event;
        // Read when the input arrives, not when the observer is set: after EndFrame of frame 59 it
        // is already 60.
        event.frame = m_frame;
        event.kind = ReplayEvent::Kind::Input;
        event.input = input;
        Record(event);
        // Focus going may be the last thing a phone does before it kills the app.
        if (input.kind == InputKind::Focus && !input.down) m_writer.Flush();
    });
    ads.SetDecisionObserver([this](AdDecision decision) {
        ReplayEvent event;
        event.frame = m_frame;
        event.kind = ReplayEvent::Kind::Ad;
        event.ad = decision;
        Record(event);
    });
}

void ReplayRecorder::Detach() {
    if (m_events) m_events->SetInputObserver(nullptr);
    if (m_ads) m_ads->SetDecisionObserver(nullptr);
    m_events = nullptr;
    m_ads = nullptr;
}

void ReplayRecorder::BeginFrame(long long frame, float dt) {
    m_frame = frame;
    // Compared exactly, so a run of equal lengths costs one line. The field starts at 0, so a
    // first frame of 1/60 s is written.
    if (dt == m_frameTime) return;
    m_frameTime = dt;
    ReplayEvent event;
    event.frame = frame;
    event.kind = ReplayEvent::Kind::FrameTime;
    event.frameTime = dt;
    Record(event);
}

void ReplayRecorder::EndFrame() {
    // Frames count from 0: ending frame 59 makes m_frame 60, which flushes.
    if (++m_frame % kFlushEveryFrames == 0) m_writer.Flush();
}

void ReplayRecorder::RecordRun(float score, float lengthSeconds) {
    ReplayEvent event;
    event.frame = m_frame;
    event.kind = ReplayEvent::Kind::Run;
    event.runScore = score;
    event.runLength = lengthSeconds;
    Record(event);
    m_writer.Flush();
}

bool ReplayRecorder::Finish(long long frames, const std::string& saveHash) {
    // The observers hold `this`, so they are removed before the file closes.
    Detach();
    return m_writer.Finish(frames, saveHash);
}

bool ReplayRecorder::Finish(std::string_view endLine) {
    Detach();
    return m_writer.Finish(endLine);
}

}  // namespace engine
