#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Which SDL renderer a window gets. The accelerated one is only worth it on a real GPU: on a
// machine whose only OpenGL is a CPU rasterizer (Mesa's llvmpipe, softpipe, swrast) it costs
// several times what SDL's software renderer does for the same frame.
enum class RendererPreference { Auto, Software, Gpu };
enum class RendererKind { Software, Gpu };

struct RendererChoice {
    RendererKind kind = RendererKind::Software;
    std::string reason;  // for the log: why this one
};

// What a display was found to have, kept so that the next launch on it needs no probe.
// `display` is DisplayIdentity's text for it.
struct RendererVerdict {
    std::string display;
    RendererKind kind = RendererKind::Software;
    bool operator==(const RendererVerdict&) const = default;
};

// "auto", "software" or "gpu"; none for anything else.
std::optional<RendererPreference> ParseRendererPreference(std::string_view text);

// True when `glRenderer` (OpenGL's GL_RENDERER string) names a rasterizer that runs on the CPU.
bool IsCpuRasterizer(std::string_view glRenderer);

// The decision, given what the accelerated renderer turned out to be: `acceleratedMade` says
// whether SDL could make one at all, and `glRenderer` is its GL_RENDERER string (empty when it
// is not OpenGL, or the string could not be read; such a renderer counts as a GPU).
RendererChoice ChooseRenderer(RendererPreference preference, bool acceleratedMade, std::string_view glRenderer);

const char* RendererKindName(RendererKind kind);
// "software" or "gpu" (RendererKindName's names); none for anything else.
std::optional<RendererKind> ParseRendererKind(std::string_view name);

}  // namespace engine
