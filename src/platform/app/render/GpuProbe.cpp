#include "platform/app/render/GpuProbe.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#if defined(__linux__)
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace engine {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

#if defined(__linux__)
constexpr Uint64 kAnswerTimeoutMs = 5000;

// The child's answer: "1" or "0" for whether it made one, then the GL_RENDERER line.
bool ParseAnswer(const std::string& answer, GpuProbeResult& result) {
    if (answer.size() < 2 || (answer[0] != '0' && answer[0] != '1') || answer[1] != '\n') return false;
    result.acceleratedMade = answer[0] == '1';
    const std::size_t end = answer.find('\n', 2);
    result.glRenderer = answer.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    return true;
}
#endif

}  // namespace

std::string GpuProbe::GlRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name || std::strncmp(info.name, "opengl", 6) != 0) return {};
    using GetString = const unsigned char*(SDLCALL*)(unsigned);
    GetString getString = nullptr;
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (!address) return {};
    std::memcpy(&getString, &address, sizeof getString);  // an object pointer to a function pointer
    const unsigned char* name = getString(kGlRenderer);
    return name ? std::string(reinterpret_cast<const char*>(name)) : std::string();
}

// The browser asks its page instead (web/WebGpuProbe.cpp).
#if !defined(__EMSCRIPTEN__)
GpuProbeResult GpuProbe::InThisProcess() {
    constexpr Uint32 kAcceleratedFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
    GpuProbeResult result;
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, kAcceleratedFlags)) {
            result.acceleratedMade = true;
            result.glRenderer = GlRendererOf(accelerated);
            SDL_DestroyRenderer(accelerated);
        }
        SDL_DestroyWindow(window);
    }
    return result;
}
#endif

bool GpuProbe::AnswerIfChild() {
    if (!std::getenv(kChildVariable)) return false;
    GpuProbeResult result;
    if (SDL_Init(SDL_INIT_VIDEO) == 0) {
        result = InThisProcess();
        SDL_Quit();
    }
    std::printf("%d\n%s\n", result.acceleratedMade ? 1 : 0, result.glRenderer.c_str());
    return true;
}

#if defined(__linux__)

GpuProbeChild::GpuProbeChild(const std::string& childName) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    // The child starts with no signal blocked, whatever this program blocks.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
    std::vector<std::string> variables;
    for (char** e = environ; *e; ++e) variables.emplace_back(*e);
    variables.push_back(std::string(GpuProbe::kChildVariable) + "=1");
    std::vector<char*> envp;
    for (std::string& v : variables) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string name = childName;
    char* argv[] = {name.data(), nullptr};
    const bool spawned = posix_spawn(&m_child, "/proc/self/exe", &actions, &attributes, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    if (!spawned) {
        close(fds[0]);
        m_child = -1;
        return;
    }
    m_answerFd = fds[0];
    m_deadline = SDL_GetTicks64() + kAnswerTimeoutMs;
    m_state = State::Asking;
}

GpuProbeChild::~GpuProbeChild() { Reap(true); }

void GpuProbeChild::Reap(bool kill) {
    if (m_answerFd >= 0) close(m_answerFd);
    m_answerFd = -1;
    if (m_child <= 0) return;
    if (kill) ::kill(m_child, SIGKILL);
    int status = 0;
    waitpid(m_child, &status, 0);
    m_child = -1;
    if (!kill && WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
    m_state = State::Failed;
}

GpuProbeChild::State GpuProbeChild::Poll(GpuProbeResult& result) {
    while (m_state == State::Asking) {
        pollfd ready{m_answerFd, POLLIN, 0};
        if (poll(&ready, 1, 0) <= 0) {
            if (SDL_GetTicks64() < m_deadline) return m_state;
            Reap(true);  // a stuck driver: give up on it
            break;
        }
        char buffer[256];
        const ssize_t got = read(m_answerFd, buffer, sizeof buffer);
        if (got > 0) {
            m_answer.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        // The answer is whole once the child has closed its end and exited cleanly.
        m_state = got == 0 && ParseAnswer(m_answer, m_result) ? State::Answered : State::Failed;
        Reap(got != 0);
    }
    if (m_state == State::Answered) result = m_result;
    return m_state;
}

#else

GpuProbeChild::GpuProbeChild(const std::string&) {}
GpuProbeChild::~GpuProbeChild() = default;
GpuProbeChild::State GpuProbeChild::Poll(GpuProbeResult&) { return m_state; }

#endif

}  // namespace engine
