#include "platform/app/render/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool ContainsNoCase(std::string_view text, std::string_view word) {
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == lower(b); }) != text.end();
}

}  // namespace

std::optional<RendererPreference> ParseRendererPreference(std::string_view text) {
    if (text == "auto") return RendererPreference::Auto;
    if (text == "software") return RendererPreference::Software;
    if (text == "gpu") return RendererPreference::Gpu;
    return std::nullopt;
}

bool IsCpuRasterizer(std::string_view glRenderer) {
    // Mesa's three ("Software Rasterizer" is the old swrast's own name) and the CPU
    // rasterizer browsers fall back to for WebGL.
    constexpr std::string_view kCpuRasterizers[] = {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader"};
    return std::any_of(std::begin(kCpuRasterizers), std::end(kCpuRasterizers),
                       [&](std::string_view name) { return ContainsNoCase(glRenderer, name); });
}

RendererChoice ChooseRenderer(RendererPreference preference, bool acceleratedMade, std::string_view glRenderer) {
    const std::string gl = glRenderer.empty() ? std::string("not OpenGL") : "OpenGL on " + std::string(glRenderer);
    switch (preference) {
    case RendererPreference::Software:
        return {RendererKind::Software, "asked for with --renderer software"};
    case RendererPreference::Gpu:
        if (!acceleratedMade) return {RendererKind::Software, "asked for the GPU, but SDL has no accelerated renderer here"};
        return {RendererKind::Gpu, "asked for with --renderer gpu (" + gl + ")"};
    case RendererPreference::Auto:
        break;
    }
    if (!acceleratedMade) return {RendererKind::Software, "SDL has no accelerated renderer here"};
    if (IsCpuRasterizer(glRenderer)) return {RendererKind::Software, gl + " is a CPU rasterizer"};
    return {RendererKind::Gpu, gl};
}

const char* RendererKindName(RendererKind kind) { return kind == RendererKind::Gpu ? "gpu" : "software"; }

std::optional<RendererKind> ParseRendererKind(std::string_view name) {
    if (name == RendererKindName(RendererKind::Software)) return RendererKind::Software;
    if (name == RendererKindName(RendererKind::Gpu)) return RendererKind::Gpu;
    return std::nullopt;
}

}  // namespace engine
