#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "RenderTestSupport.h"
#include "platform/app/SdlApp.h"
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

using namespace engine;
using namespace rendertest;

namespace {

constexpr Vector2 kScreen{200.0f, 400.0f};

class ClickRecorder : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEventData& event) override { clicks.push_back(event.position); }
    std::vector<Vector2> clicks;
};

class DownRecorder : public Component, public IPointerDownHandler {
public:
    void OnPointerDown(const PointerEventData& event) override { downs.push_back(event); }
    std::vector<PointerEventData> downs;
};

class FocusRecorder : public Component {
public:
    void OnApplicationFocus(bool hasFocus) override { seen.push_back(hasFocus); }
    std::vector<bool> seen;
};

// A window of the dummy video driver (the test environment's), square, so the portrait
// logical screen is letterboxed left and right: 150 x 300 at x 75.
class SdlAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        SdlAppConfig config;
        config.fontFile = FontFile();
        config.logicalSize = kScreen;
        config.windowWidth = 300;
        config.windowHeight = 300;
        config.renderer = RendererPreference::Software;
        app = std::make_unique<SdlApp>(config);
        std::string error;
        ASSERT_TRUE(app->Init(error)) << error;
    }

    void Push(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(app->window());
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }

    void PushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(app->window());
        e.window.event = event;
        SDL_PushEvent(&e);
    }

    Scene scene{kScreen};
    std::unique_ptr<SdlApp> app;
};

TEST_F(SdlAppTest, PointerMapsThroughTheLetterboxWithYUp) {
    EventSystem events;
    GameObject& surface = scene.CreateObject("surface");
    Place(surface, -50, -50, 300, 500);
    surface.AddComponent<Image>();
    auto& recorder = surface.AddComponent<DownRecorder>();

    struct Case {
        int wx, wy;
        Vector2 screen;
    };
    const Case cases[] = {{75, 0, {0, 400}}, {150, 150, {100, 200}}, {225, 300, {200, 0}}, {75, 300, {0, 0}}};
    for (const Case& c : cases) {
        Push(SDL_MOUSEBUTTONDOWN, c.wx, c.wy);
        Push(SDL_MOUSEBUTTONUP, c.wx, c.wy);
    }
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.windowID = SDL_GetWindowID(app->window());
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.5f;   // the window's middle...
    finger.tfinger.y = 0.25f;  // ...a quarter down
    SDL_PushEvent(&finger);

    app->Run(scene, &events, [&](float) {
        events.ProcessPending(scene);
        app->Quit();
    });
    ASSERT_EQ(recorder.downs.size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_NEAR(recorder.downs[i].position.x, cases[i].screen.x, 1.0f) << "window " << cases[i].wx << "," << cases[i].wy;
        EXPECT_NEAR(recorder.downs[i].position.y, cases[i].screen.y, 1.0f) << "window " << cases[i].wx << "," << cases[i].wy;
        EXPECT_EQ(recorder.downs[i].pointerId, -1);
    }
    EXPECT_NEAR(recorder.downs.back().position.x, 100.0f, 1.0f);
    EXPECT_NEAR(recorder.downs.back().position.y, 300.0f, 1.0f);
    EXPECT_EQ(recorder.downs.back().pointerId, 7);
}

TEST_F(SdlAppTest, ClickThroughTheWindowReachesTheButtonUnderIt) {
    EventSystem events;
    GameObject& button = scene.CreateObject("button");
    Place(button, 80, 180, 40, 40);
    button.AddComponent<Image>();
    auto& recorder = button.AddComponent<ClickRecorder>();

    Push(SDL_MOUSEBUTTONDOWN, 150, 150);
    Push(SDL_MOUSEBUTTONUP, 150, 150);
    Push(SDL_MOUSEBUTTONDOWN, 80, 20);  // far from the button: no click
    Push(SDL_MOUSEBUTTONUP, 80, 20);
    int frames = 0;
    app->Run(scene, &events, [&](float) {
        events.ProcessPending(scene);
        app->renderer()->Render(scene);
        if (++frames == 2) app->Quit();
    });
    ASSERT_EQ(recorder.clicks.size(), 1u);
    EXPECT_NEAR(recorder.clicks[0].x, 100.0f, 1.0f);
    EXPECT_NEAR(recorder.clicks[0].y, 200.0f, 1.0f);
}

TEST_F(SdlAppTest, FocusChangesReachTheSceneAndCloseEndsTheLoop) {
    auto& recorder = scene.CreateObject("listener").AddComponent<FocusRecorder>();
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    int frames = 0;
    app->Run(scene, nullptr, [&](float) { ++frames; });
    EXPECT_EQ(recorder.seen, (std::vector<bool>{false, true}));
    EXPECT_EQ(frames, 0) << "the window closed before any frame was due";
}

class InputRecorder : public IInputListener {
public:
    void OnInput(const InputEvent& event) override { seen.push_back(event); }
    std::vector<InputEvent> seen;
};

TEST_F(SdlAppTest, KeysControllerButtonsAndFocusReachTheGameThroughTheOneQueue) {
    EventSystem events;
    InputRecorder recorder;
    events.AddListener(&recorder);
    auto& focus = scene.CreateObject("listener").AddComponent<FocusRecorder>();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.windowID = SDL_GetWindowID(app->window());
    key.key.keysym.sym = SDLK_RIGHT;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    SDL_PushEvent(&key);
    SDL_Event pad{};
    pad.type = SDL_CONTROLLERBUTTONDOWN;
    pad.cbutton.button = SDL_CONTROLLER_BUTTON_START;
    SDL_PushEvent(&pad);
    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);

    std::vector<float> steps;
    app->Run(scene, &events, [&](float dt) {
        steps.push_back(dt);
        events.ProcessPending(scene);
        PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    });
    ASSERT_EQ(recorder.seen.size(), 4u);
    EXPECT_EQ(recorder.seen[0].kind, InputKind::Key);
    EXPECT_EQ(recorder.seen[0].code, SDLK_RIGHT);
    EXPECT_TRUE(recorder.seen[0].down);
    EXPECT_FALSE(recorder.seen[1].down);
    EXPECT_EQ(recorder.seen[2].kind, InputKind::ControllerButton);
    EXPECT_EQ(recorder.seen[2].code, SDL_CONTROLLER_BUTTON_START);
    EXPECT_EQ(recorder.seen[3].kind, InputKind::Focus);
    EXPECT_FALSE(recorder.seen[3].down);
    EXPECT_EQ(focus.seen, (std::vector<bool>{false})) << "the scene hears of focus from the queue";
    EXPECT_EQ(steps, (std::vector<float>{0.0f})) << "one frame of no time takes the focus loss to the game";
}

TEST_F(SdlAppTest, ScreenshotIsTheWholeLogicalScreenAndMatchesTheHeadlessOne) {
    GameObject& block = scene.CreateObject("block");
    Place(block, 0, 0, 120, 60);
    block.AddComponent<Image>().SetColor({0.9f, 0.3f, 0.1f, 1.0f});
    GameObject& label = scene.CreateObject("label");
    Place(label, 0, 300, 200, 100);
    label.AddComponent<Text>().SetText("Blockshot 42");
    label.GetComponent<Text>()->SetFontSize(24);

    app->renderer()->Render(scene);
    app->renderer()->Present();
    const auto windowFile = TempPng("window");
    ASSERT_TRUE(app->renderer()->SavePng(scene, windowFile.string())) << SDL_GetError();

    HeadlessCanvas canvas(FontFile(), kScreen);
    const auto headlessFile = TempPng("headless");
    ASSERT_TRUE(canvas.renderer().SavePng(scene, headlessFile.string())) << SDL_GetError();

    Png fromWindow(windowFile);
    Png headless(headlessFile);
    ASSERT_TRUE(fromWindow.ok());
    EXPECT_EQ(fromWindow.width(), 200) << "the capture is the logical screen, not the 300 x 300 window";
    EXPECT_EQ(fromWindow.height(), 400);
    EXPECT_TRUE(fromWindow.SameAs(headless));
}

// The window is drawn at its own size, straight into its back buffer: a frame is there
// before Present, in the letterbox, with fine detail filtered to the drawn size rather than
// picked pixel by pixel from a bigger frame.
TEST_F(SdlAppTest, TheFrameIsDrawnAtTheWindowsOwnSizeStraightIntoIt) {
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int x = 0; x < 64; ++x) {
        const SDL_Rect column{x, 0, 1, 64};
        const Uint8 v = x % 2 == 0 ? 0 : 255;
        SDL_FillRect(pixels, &column, SDL_MapRGBA(pixels->format, v, v, v, 255));
    }
    Sprite stripes("stripes", pixels);
    GameObject& fine = scene.CreateObject("stripes");
    Place(fine, 100, 300, 64, 64);
    fine.AddComponent<Image>().SetSprite(&stripes);
    GameObject& block = scene.CreateObject("block");
    Place(block, 0, 0, 100, 100);
    block.AddComponent<Image>().SetColor({1.0f, 0.0f, 0.0f, 1.0f});

    app->renderer()->Render(scene);
    SDL_Renderer* sdl = app->renderer()->sdlRenderer();
    int width = 0;
    int height = 0;
    ASSERT_EQ(SDL_GetRendererOutputSize(sdl, &width, &height), 0);
    ASSERT_EQ(width, 300);
    std::vector<Uint32> frame(static_cast<std::size_t>(width * height));
    ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_RGB888, frame.data(), width * 4), 0) << SDL_GetError();
    const auto at = [&](int x, int y) { return frame[static_cast<std::size_t>(y * width + x)] & 0xFFFFFF; };
    // The 200 x 400 screen is 150 x 300 at x 75: the block's 100 x 100 is 75 x 75 at the bottom left.
    EXPECT_EQ(at(10, 150), 0x000000u) << "the bar";
    EXPECT_EQ(at(80, 295), 0xFF0000u);
    EXPECT_EQ(at(145, 230), 0xFF0000u);
    EXPECT_NE(at(155, 295), 0xFF0000u) << "right of the block";
    // The stripes' 64 x 64 is 48 x 48 from window (150, 27): each pixel a blend of a dark and
    // a light column, never a column picked out whole.
    for (int x = 152; x < 196; ++x) {
        const int grey = static_cast<int>(at(x, 50) & 0xFF);
        EXPECT_GT(grey, 50) << "window column " << x;
        EXPECT_LT(grey, 205) << "window column " << x;
    }
}

TEST(SdlAppWindowPlace, ARememberedPlaceIsKeptUnlessNoDisplayShowsIt) {
    struct Case {
        int x, y;
        bool kept;
    };
    for (const Case& c : {Case{20, 30, true}, Case{50000, 30, false}, Case{20, -9000, false}}) {
        SdlAppConfig config;
        config.fontFile = FontFile();
        config.logicalSize = kScreen;
        config.windowWidth = 200;
        config.windowHeight = 400;
        config.windowX = c.x;
        config.windowY = c.y;
        config.renderer = RendererPreference::Software;
        SdlApp app(config);
        std::string error;
        ASSERT_TRUE(app.Init(error)) << error;
        const SdlApp::WindowPlace place = app.windowedPlace();
        EXPECT_EQ(place.x == c.x && place.y == c.y, c.kept) << c.x << "," << c.y << " -> " << place.x << "," << place.y;
        EXPECT_EQ(place.width, 200);
        EXPECT_EQ(place.height, 400);
    }
}

TEST(SdlAppWindowSize, DefaultIsTheLargestThatFitsTheWorkAreaWithItsFrame) {
    struct Case {
        SDL_Rect usable;
        SdlApp::WindowFrame frame;
        int w, h;
    };
    for (const Case& c : {Case{{0, 0, 1280, 800}, {20, 1, 5, 1}, 436, 775}, Case{{0, 0, 1366, 768}, {20, 1, 5, 1}, 418, 743},
                          Case{{0, 0, 1024, 600}, {20, 1, 5, 1}, 323, 575}, Case{{0, 0, 3840, 2160}, {20, 1, 5, 1}, 1201, 2135},
                          Case{{0, 32, 1920, 1048}, {0, 0, 0, 0}, 590, 1048},
                          // A desktop narrower than tall: the width decides.
                          Case{{0, 0, 400, 2000}, {30, 2, 2, 2}, 396, 704}}) {
        int w = 0;
        int h = 0;
        SdlApp::FitWindowSize({1080, 1920}, c.usable, c.frame, w, h);
        EXPECT_EQ(w, c.w) << c.usable.w << "x" << c.usable.h;
        EXPECT_EQ(h, c.h) << c.usable.w << "x" << c.usable.h;
    }
}

}  // namespace
