#include <emscripten.h>

#include "platform/app/render/GpuProbe.h"

// The browser's answer to what the GPU is. SDL's own probe is no use here: every SDL window
// is the one canvas, and a canvas that once had a WebGL context can never take the 2D one the
// software renderer draws through. Nor is its GL_RENDERER, which a browser reduces to "WebKit
// WebGL". So the page is asked, on a scratch canvas of its own, whether there is WebGL at all
// and who draws it (WEBGL_debug_renderer_info's unmasked renderer, where the browser tells).
// A browser has no child runs to keep the driver out of (GpuProbeChild::kAvailable is false):
// the page is asked in place, before the window's first renderer is made.

namespace engine {

namespace {

EM_JS(int, PageWebGlRenderer, (char* name, int size), {
    const canvas = document.createElement('canvas');
    const gl = canvas.getContext('webgl2') || canvas.getContext('webgl');
    if (!gl) return 0;
    const info = gl.getExtension('WEBGL_debug_renderer_info');
    stringToUTF8(String(gl.getParameter(info ? info.UNMASKED_RENDERER_WEBGL : gl.RENDERER) || ""), name, size);
    // A browser keeps only a few contexts alive: give this one back now, not at collection.
    const lose = gl.getExtension('WEBGL_lose_context');
    if (lose) lose.loseContext();
    return 1;
});

}  // namespace

GpuProbeResult GpuProbe::InThisProcess() {
    char name[256] = {};
    GpuProbeResult result;
    result.acceleratedMade = PageWebGlRenderer(name, sizeof name) != 0;
    result.glRenderer = name;
    return result;
}

}  // namespace engine
