#include "platform/app/render/DisplayIdentity.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// The variables that pick an OpenGL driver other than the one the hardware would get.
constexpr const char* kDriverVariables[] = {"LIBGL_ALWAYS_SOFTWARE", "GALLIUM_DRIVER", "MESA_LOADER_DRIVER_OVERRIDE",
                                            "__GLX_VENDOR_LIBRARY_NAME", "DRI_PRIME", "__NV_PRIME_RENDER_OFFLOAD"};

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

#if defined(__linux__)
std::string FirstLine(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}
#endif

// "vendor:device/driver" of every render node, sorted; empty where the kernel lists none.
std::string RenderNodes() {
    std::vector<std::string> nodes;
#if defined(__linux__)
    std::error_code ec;
    std::filesystem::directory_iterator entry("/sys/class/drm", ec);
    for (const std::filesystem::directory_iterator end; !ec && entry != end; entry.increment(ec)) {
        if (entry->path().filename().string().rfind("renderD", 0) != 0) continue;
        const std::filesystem::path device = entry->path() / "device";
        std::error_code noDriver;
        const std::filesystem::path driver = std::filesystem::read_symlink(device / "driver", noDriver);
        nodes.push_back(FirstLine(device / "vendor") + ":" + FirstLine(device / "device") + "/" + driver.filename().string());
    }
#endif
    std::sort(nodes.begin(), nodes.end());
    std::string text;
    for (const std::string& node : nodes) text += (text.empty() ? "" : ",") + node;
    return text;
}

}  // namespace

std::string DisplayIdentity() {
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string text = driver ? driver : "none";
    if (driver && std::strcmp(driver, "x11") == 0) text += " " + Variable("DISPLAY");
    if (driver && std::strcmp(driver, "wayland") == 0) text += " " + Variable("WAYLAND_DISPLAY");
    const char* monitor = SDL_GetDisplayName(0);
    text += std::string("; monitor ") + (monitor ? monitor : "?");
    const std::string gpus = RenderNodes();
    text += "; gpus " + (gpus.empty() ? std::string("none") : gpus);
    for (const char* name : kDriverVariables) {
        const std::string value = Variable(name);
        if (!value.empty()) text += std::string("; ") + name + "=" + value;
    }
    return text;
}

}  // namespace engine
