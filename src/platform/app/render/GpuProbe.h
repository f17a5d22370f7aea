#pragma once
#include <string>

namespace engine {

// What SDL's accelerated renderer turns out to be on this machine: whether one can be made,
// and its OpenGL GL_RENDERER string (empty when it is not OpenGL).
struct GpuProbeResult {
    bool acceleratedMade = false;
    std::string glRenderer;
};

// Asks the machine for its accelerated renderer. Making one loads the OpenGL driver, and a
// CPU rasterizer's driver is big (llvmpipe keeps some 70 MB resident after its renderer is
// gone), so the game asks in a short-lived copy of itself: the program runs itself with
// kChildVariable set, and that run answers on its standard output and exits.
class GpuProbe {
public:
    static constexpr const char* kChildVariable = "ENGINE_GPU_PROBE_CHILD";

    // Asks here: needs SDL video; the driver stays loaded.
    static GpuProbeResult InThisProcess();
    // Asks a child run of this program, which must call AnswerIfChild first thing; `childName`
    // is the child's argv[0], what a process list shows while it runs. Falls back to
    // InThisProcess where a child cannot be run (or does not answer in a few seconds).
    static GpuProbeResult InChildProcess(const std::string& childName);
    // First thing in main: in a probe run, answers and returns true (the program then exits).
    static bool AnswerIfChild();
};

}  // namespace engine
