#pragma once
#include <SDL.h>

#include <string>

#if defined(__linux__)
#include <sys/types.h>
#endif

namespace engine {

// What SDL's accelerated renderer turns out to be on this machine: whether one can be made,
// and its OpenGL GL_RENDERER string (empty when it is not OpenGL).
struct GpuProbeResult {
    bool acceleratedMade = false;
    std::string glRenderer;
};

// Asks the machine for its accelerated renderer. Making one loads the OpenGL driver, and a
// CPU rasterizer's driver is big and slow to load (llvmpipe keeps some 70 MB resident after
// its renderer is gone and takes over a hundred milliseconds), so the game asks in a
// short-lived copy of itself (GpuProbeChild): the program runs itself with kChildVariable
// set, and that run answers on its standard output and exits.
class GpuProbe {
public:
    static constexpr const char* kChildVariable = "ENGINE_GPU_PROBE_CHILD";

    // Asks here: needs SDL video; the driver stays loaded.
    static GpuProbeResult InThisProcess();
    // GL_RENDERER of an OpenGL renderer just made (its context is current); empty for any
    // other kind of renderer.
    static std::string GlRendererOf(SDL_Renderer* renderer);
    // First thing in main: in a probe run, answers and returns true (the program then exits).
    static bool AnswerIfChild();
};

// A probe in a child run of this program, asked while the caller goes on: Poll once a frame
// until it has an answer. The child is killed if it has not answered within a few seconds
// (a driver that hangs), or when this object goes first.
class GpuProbeChild {
public:
    // Whether this platform can run one at all; where it cannot, ask GpuProbe::InThisProcess.
    static constexpr bool kAvailable =
#if defined(__linux__)
        true;
#else
        false;
#endif
    enum class State { Asking, Answered, Failed };

    // Starts the child; `childName` is its argv[0], what a process list shows while it runs.
    explicit GpuProbeChild(const std::string& childName);
    GpuProbeChild(const GpuProbeChild&) = delete;
    GpuProbeChild& operator=(const GpuProbeChild&) = delete;
    ~GpuProbeChild();

    // Never blocks. Answered: `result` holds the answer. Failed: the child could not be run,
    // died, or said nothing within the time allowed.
    State Poll(GpuProbeResult& result);

private:
    State m_state = State::Failed;
#if defined(__linux__)
    void Reap(bool kill);
    pid_t m_child = -1;
    int m_answerFd = -1;
    Uint64 m_deadline = 0;  // SDL_GetTicks64
    std::string m_answer;
    GpuProbeResult m_result;
#endif
};

}  // namespace engine
