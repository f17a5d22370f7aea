/*
 * Checks the choice between software and GPU drawing at three levels: the decision function on
 * fixed inputs, the command line that supplies the preference, and a real SDL window where the
 * decision takes effect. The first two levels need no SDL video, because the driver names are
 * plain strings passed in as data. The last one starts the video subsystem itself and depends on a
 * strict order: the window outlives the renderer, and the framebuffer hint is read both while the
 * renderer lives and after it has gone.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "platform/app/CommandLine.h"
#include "platform/app/render/RendererChoice.h"
#include "platform/app/render/WindowRenderer.h"

using namespace engine;

namespace {

// GL_RENDERER strings as real drivers report them.
constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
constexpr const char* kSoftpipe = "softpipe";
constexpr const char* kOldSwrast = "Software Rasterizer";
constexpr const char* kIntel = "Mesa Intel(R) UHD Graphics 620 (KBL GT2)";
constexpr const char* kNvidia = "NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2";
constexpr const char* kRadeon = "AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)";

// One row of the decision table: the first three fields are the arguments to ChooseRenderer in
// order, the last is the kind it must return.
struct ChoiceCase {
    RendererPreference preference;
    bool acceleratedMade;
    const char* glRenderer;
    RendererKind expected;
};

// The rows pin an order of precedence. A Software preference wins even with a working GPU; without
// an accelerated renderer the result is Software even when Gpu was asked for; only Auto looks at
// the driver name. So llvmpipe gives Software under Auto but Gpu under an explicit Gpu preference.
// The upper-case row requires the name match to ignore case.
TEST(RendererChoiceTest, CpuRasterizersGetTheSoftwareRendererRealGpusKeepTheirs) {
    const std::vector<ChoiceCase> cases = {
        {RendererPreference::Auto, true, kLlvmpipe, RendererKind::Software},
        {RendererPreference::Auto, true, kSoftpipe, RendererKind::Software},
        {RendererPreference::Auto, true, kOldSwrast, RendererKind::Software},
        {RendererPreference::Auto, true, "LLVMPIPE", RendererKind::Software},
        {RendererPreference::Auto, true, kIntel, RendererKind::Gpu},
        {RendererPreference::Auto, true, kNvidia, RendererKind::Gpu},
        // Its name mentions LLVM, the compiler behind its shaders, not llvmpipe.
        {RendererPreference::Auto, true, kRadeon, RendererKind::Gpu},
        // Accelerated but not OpenGL (Direct3D, Metal): a GPU.
        {RendererPreference::Auto, true, "", RendererKind::Gpu},
        {RendererPreference::Auto, false, "", RendererKind::Software},
        // The flag wins over what the machine has, except that no GPU cannot be conjured.
        {RendererPreference::Software, true, kNvidia, RendererKind::Software},
        {RendererPreference::Gpu, true, kLlvmpipe, RendererKind::Gpu},
        {RendererPreference::Gpu, false, "", RendererKind::Software},
    };
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run reports each
    // failing row.
    for (const ChoiceCase& c : cases) {
        const RendererChoice choice = ChooseRenderer(c.preference, c.acceleratedMade, c.glRenderer);
        EXPECT_EQ(choice.kind, c.expected) << "GL renderer '" << c.glRenderer << "', accelerated " << c.acceleratedMade;
        EXPECT_FALSE(choice.reason.empty());
    }
}

TEST(RendererChoiceTest, TheReasonNamesTheRasterizerItAvoided) {
    const RendererChoice choice = ChooseRenderer(RendererPreference::Auto, true, kLlvmpipe);
    // The search is exact, so the driver string has to appear in the reason unaltered, version and
    // case included.
    EXPECT_NE(choice.reason.find(kLlvmpipe), std::string::npos) << choice.reason;
    EXPECT_NE(choice.reason.find("CPU rasterizer"), std::string::npos) << choice.reason;
}

TEST(RendererChoiceTest, CommandLineTakesTheThreeChoicesAndRejectsOthers) {
    // With no arguments the parse still succeeds and leaves the choice to Auto.
    EXPECT_EQ(ParseCommandLine({}).options->renderer, RendererPreference::Auto);
    const std::pair<const char*, RendererPreference> accepted[] = {
        {"auto", RendererPreference::Auto}, {"software", RendererPreference::Software}, {"gpu", RendererPreference::Gpu}};
    for (const auto& [text, preference] : accepted) {
        const ParseResult parsed = ParseCommandLine({"--renderer", text});
        // A failed parse leaves options empty and puts its message in error, so this must stop the
        // test before options is dereferenced below.
        ASSERT_TRUE(parsed.options) << text << ": " << parsed.error;
        EXPECT_EQ(parsed.options->renderer, preference) << text;
    }
    // An unknown value, a known value in the wrong case and a flag with its value left out must
    // each fail with an error that names the flag. Unlike driver names, option values are
    // case-sensitive.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--renderer", "opengl"}, {"--renderer", "GPU"}, {"--renderer"}}) {
        const ParseResult parsed = ParseCommandLine(args);
        EXPECT_FALSE(parsed.options) << args.back();
        EXPECT_NE(parsed.error.find("--renderer"), std::string::npos) << parsed.error;
    }
}

TEST(RendererChoiceTest, RenderEveryFrameIsForHeadlessRuns) {
    const ParseResult headless = ParseCommandLine({"--headless", "--frames", "10", "--render"});
    ASSERT_TRUE(headless.options) << headless.error;
    EXPECT_TRUE(headless.options->render);
    // The same headless run without the flag shows that rendering is off by default.
    EXPECT_FALSE(ParseCommandLine({"--headless", "--frames", "10"}).options->render);
    const ParseResult windowed = ParseCommandLine({"--render"});
    EXPECT_FALSE(windowed.options);
    EXPECT_NE(windowed.error.find("--render"), std::string::npos) << windowed.error;
}

// The software choice turns framebuffer acceleration off for the window (SDL would otherwise
// show the frame through an OpenGL texture), and the window renderer's end restores the hint.
TEST(RendererChoiceTest, SoftwareWindowRendererTurnsFramebufferAccelerationOffUntilItGoes) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("choice", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    {
        // The inner block ends the renderer's life before the hint is checked again and before the
        // window it draws to is destroyed.
        WindowRenderer::Setup setup;
        setup.preference = RendererPreference::Software;
        WindowRenderer renderer(setup);
        // Software drawing asks for no extra window flags, which is why the plain hidden window
        // made above will do.
        EXPECT_EQ(renderer.windowFlags(), 0u);
        ASSERT_TRUE(renderer.Create(window)) << SDL_GetError();
        EXPECT_EQ(renderer.choice().kind, RendererKind::Software);
        SDL_RendererInfo info{};
        ASSERT_EQ(SDL_GetRendererInfo(renderer.sdl(), &info), 0);
        EXPECT_TRUE(info.flags & SDL_RENDERER_SOFTWARE);
        ASSERT_NE(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
        EXPECT_STREQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), "0");
    }
    // Null here means the hint is back to unset, so the test relies on nothing, the environment
    // included, having set it beforehand.
    EXPECT_EQ(SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION), nullptr);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
