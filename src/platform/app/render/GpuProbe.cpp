#include "platform/app/render/GpuProbe.h"

#include <SDL.h>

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

constexpr Uint32 kAcceleratedFlags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// GL_RENDERER of an OpenGL (or OpenGL ES / WebGL) renderer, whose context SDL leaves current
// after making it; empty for any other kind.
std::string GlRendererName(SDL_Renderer* renderer) {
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

#if defined(__linux__)
constexpr int kAnswerTimeoutMs = 5000;

// The child's answer: "1" or "0" for whether it made one, then the GL_RENDERER line.
bool AskChild(const std::string& childName, GpuProbeResult& result) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return false;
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
    pid_t child = 0;
    const bool spawned = posix_spawn(&child, "/proc/self/exe", &actions, &attributes, argv, envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    close(fds[1]);
    std::string answer;
    bool finished = false;
    while (spawned) {
        pollfd wait{fds[0], POLLIN, 0};
        if (poll(&wait, 1, kAnswerTimeoutMs) <= 0) break;  // a stuck driver: give up on it
        char buffer[256];
        const ssize_t got = read(fds[0], buffer, sizeof buffer);
        if (got <= 0) {
            finished = got == 0;
            break;
        }
        answer.append(buffer, static_cast<std::size_t>(got));
    }
    close(fds[0]);
    if (spawned) {
        if (!finished) kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return false;
    }
    if (!spawned || answer.size() < 2 || (answer[0] != '0' && answer[0] != '1') || answer[1] != '\n') return false;
    result.acceleratedMade = answer[0] == '1';
    const std::size_t end = answer.find('\n', 2);
    result.glRenderer = answer.substr(2, end == std::string::npos ? std::string::npos : end - 2);
    return true;
}
#endif

}  // namespace

GpuProbeResult GpuProbe::InThisProcess() {
    GpuProbeResult result;
    if (SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN)) {
        if (SDL_Renderer* accelerated = SDL_CreateRenderer(window, -1, kAcceleratedFlags)) {
            result.acceleratedMade = true;
            result.glRenderer = GlRendererName(accelerated);
            SDL_DestroyRenderer(accelerated);
        }
        SDL_DestroyWindow(window);
    }
    return result;
}

GpuProbeResult GpuProbe::InChildProcess([[maybe_unused]] const std::string& childName) {
#if defined(__linux__)
    GpuProbeResult result;
    if (AskChild(childName, result)) return result;
#endif
    return InThisProcess();
}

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

}  // namespace engine
