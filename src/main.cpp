// Blockshot: command line, backend choice, and the loop.
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "GameComponents.h"
#include "GameIdentity.h"
#include "ResetClassWideState.h"
#include "challenge/BoardAddress.h"
#include "challenge/BoardChoice.h"
#include "challenge/BoardPanel.h"
#include "challenge/ChallengeDay.h"
#include "challenge/ChallengeReplay.h"
#include "challenge/ChallengeScreens.h"
#include "challenge/DailyLaunch.h"
#include "challenge/DailySubmit.h"
#include "challenge/MenuName.h"
#include "challenge/NextLaunch.h"
#include "platform/audio/AudioSystem.h"
#include "core/GameDataManager.h"
#include "desktop/DesktopShell.h"
#include "gameplay/AutoPlayer.h"
#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/app/CommandLine.h"
#include "platform/app/DesktopFeedback.h"
#include "platform/app/Engine.h"
#include "platform/app/HeadlessApp.h"
#include "platform/app/ScriptRunner.h"
#include "platform/app/SdlApp.h"
#ifndef __EMSCRIPTEN__
#include "platform/app/ComposeCache.h"
#endif
#include "platform/app/StopSignals.h"
#include "platform/app/render/GpuProbe.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebApp.h"
#include "platform/web/WebFeedback.h"
#include "shell/WebPage.h"
#endif
#include "platform/app/render/HeadlessCanvas.h"
#include "platform/app/render/Renderer.h"
#include "platform/device/Device.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/Sprite.h"
#include "platform/scene/Scene.h"
#include "shell/DataFolderChoice.h"
#include "shell/InstallLayout.h"
#include "replay/ReplaySession.h"
#include "screens/SaveNotice.h"
#include "screens/UIMainPanel.h"

namespace {

namespace fs = std::filesystem;

#ifdef __EMSCRIPTEN__
using WindowApp = engine::WebApp;
using Feedback = engine::WebFeedback;
using PageLink = blockshot::WebPage;
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
using WindowApp = engine::SdlApp;
using Feedback = engine::DesktopFeedback;
// A desktop window has no page around it to tell anything.
struct PageLink {
    void FramePlayed(bool) {}
};
#endif

// Everything one run needs besides the engine: the optional script, autoplay and capture.
class Session {
public:
    Session(engine::Engine& engine, const engine::LaunchOptions& options, blockshot::DesktopShell& shell,
            blockshot::ReplaySession& replay, blockshot::DailyLaunch* daily, blockshot::NextLaunch& next)
        : m_engine(engine), m_options(options), m_shell(shell), m_replay(replay), m_daily(daily), m_next(next) {}

    bool Prepare(std::string& error) {
        if (!m_options.script.empty() && !m_script.LoadFile(m_options.script, error)) return false;
        if (m_options.autoplay) m_autoPlayer.emplace(m_engine.scene());
        m_hooks.ads = &m_engine.ads();
        m_hooks.print = [](const std::string& line) {
            std::printf("%s\n", line.c_str());
            std::fflush(stdout);  // as it happens, for whoever watches the output
        };
        m_hooks.screenshot = [this](const std::string& file) { return Capture(file); };
        return true;
    }

    void SetCaptureRenderer(engine::Renderer* renderer) { m_renderer = renderer; }
    // A board to offer the try to; its answers are picked up once a frame.
    // A daily try's end card offers SUBMIT; `playerFolder` keeps the player's name.
    void SetBoard(blockshot::BoardClient& board, fs::path playerFolder) {
        m_board = &board;
        if (m_daily) m_submit = std::make_unique<blockshot::DailySubmit>(m_engine.scene(), board, m_shell, std::move(playerFolder));
    }

    // One frame: the script and the autoplayer act like a player, then the engine steps.
    bool Frame(float dt) {
        if (m_shell.quitRequested() || m_next != blockshot::NextLaunch::None) return false;
        if (m_board) m_board->Poll();
        if (m_daily) {
            // A try is played in frames of one length everywhere, so a board can play it again.
            dt = blockshot::ChallengeReplay::kFrameTime;
            m_daily->BeginFrame(m_frames);
        } else if (!m_replay.BeginFrame(m_engine, m_frames, dt)) {
            return false;
        }
        if (!m_options.script.empty()) {
            if (!m_script.Advance(m_engine.scene(), m_engine.events(), m_hooks)) return false;
        }
        // The built-in player plays a try, never its end card.
        if (m_autoPlayer && !dailyDone()) m_autoPlayer->Act(m_engine.events());
        m_engine.Step(dt);
        if (m_shell.TakeScreenshotRequest()) SaveScreenshot();
        m_shell.FramePassed(dt);
        if (m_options.render) {
            if (engine::Renderer* canvas = HeadlessRenderer()) canvas->Render(m_engine.scene());
        }
        m_replay.EndFrame(m_engine);
        m_script.FramePassed(dt);
        ++m_frames;
        if (m_daily && m_daily->EndFrame(m_frames)) TryEnded();
        return true;
    }

    bool dailyDone() const { return m_daily && m_daily->ended(); }
    bool waitingOnBoard() const { return m_board && m_board->waiting(); }

    bool scriptDone() const { return m_options.script.empty() || m_script.finished(); }
    bool scriptFailed() const { return m_script.failed(); }
    const std::string& scriptError() const { return m_script.error(); }
    long long frames() const { return m_frames; }
    // The game is closing: a run still open is banked (and counted) before the closing save.
    void Close() {
        m_shell.BankOpenRun();
        m_replay.ObserveRuns(m_engine);
    }
    // After the final save: the replay's summary (when `report`) and exit status.
    int Finish(bool report) { return m_replay.Finish(m_engine, m_frames, report); }
    bool autoplay() const { return m_autoPlayer.has_value(); }
    bool replaying() const { return m_replay.replaying(); }
    const blockshot::RunTally& runs() const { return m_replay.runs(); }

    // F12: the logical frame as a PNG, and the notice saying where (drawn from the next frame
    // on, so the picture is the game's alone).
    void SaveScreenshot() {
        std::string error;
        const fs::path file = m_shell.NextScreenshotFile(error);
        const bool saved = !file.empty() && Capture(file.string());
        m_shell.ScreenshotTaken(file, saved, error);
    }

    bool Capture(const std::string& file) {
        engine::Renderer* renderer = m_renderer ? m_renderer : HeadlessRenderer();
        if (!renderer) return false;
        return renderer->SavePng(m_engine.scene(), file);
    }

private:
    void TryEnded() {
        const blockshot::DailyLaunch& daily = *m_daily;
        std::printf("daily: %s scored %.0f in %lld frames (best today %.0f), kept in %s\n",
                    blockshot::ChallengeDay::Text(daily.day()).c_str(), daily.score(), daily.frames(),
                    daily.best().value_or(daily.score()), daily.replayFile().string().c_str());
        std::fflush(stdout);
        blockshot::ChallengeScreens::EndActions actions;
        actions.again = [this] { blockshot::RequestLaunch(blockshot::NextLaunch::Daily, m_next); };
        actions.main = [this] { blockshot::RequestLaunch(blockshot::NextLaunch::Main, m_next); };
        if (m_submit) {
            actions.submit = [this] { m_submit->Press(); };
            actions.name = [this] { m_submit->ChangeName(); };
        }
        engine::GameObject& card =
            blockshot::ChallengeScreens::ShowEnd(m_engine.scene(), daily.day(), daily.score(), daily.best(), actions);
        if (m_submit) {
            m_submit->Offer(card, daily.replayFile());
        } else {
            m_shell.SetTopCard({&card, "Again", "Main"});
        }
    }

    // The window-less canvas, made on first use; null (with the reason printed) if it cannot be.
    engine::Renderer* HeadlessRenderer() {
        if (!m_canvas) {
            try {
                m_canvas = std::make_unique<engine::HeadlessCanvas>(m_engine.config().fontFile,
                                                                    m_engine.config().screenSize);
            } catch (const std::exception& e) {
                std::fprintf(stderr, "blockshot: %s\n", e.what());
                return nullptr;
            }
        }
        return &m_canvas->renderer();
    }

    engine::Engine& m_engine;
    const engine::LaunchOptions& m_options;
    blockshot::DesktopShell& m_shell;
    blockshot::ReplaySession& m_replay;
    blockshot::DailyLaunch* m_daily;
    blockshot::NextLaunch& m_next;
    engine::ScriptRunner m_script;
    engine::ScriptRunner::Hooks m_hooks;
    std::optional<blockshot::AutoPlayer> m_autoPlayer;
    std::unique_ptr<engine::HeadlessCanvas> m_canvas;
    engine::Renderer* m_renderer = nullptr;
    blockshot::BoardClient* m_board = nullptr;
    std::unique_ptr<blockshot::DailySubmit> m_submit;
    long long m_frames = 0;
};

// The closing save. False, after saying so on stderr, when it could not be written: the
// game still exits, but never as if the progress were safe.
bool SaveProgress() {
    engine::StopSignals::ClosingSaveBegins();
    if (const int signal = engine::StopSignals::Requested()) std::fprintf(stderr, "blockshot: stopped by SIG%s\n", engine::StopSignals::Name(signal));
    blockshot::GameDataManager* data = blockshot::GameDataManager::Instance();
    if (!data) return true;
    data->Save();
    const std::string& problem = data->saveSlot().problem();
    if (problem.empty()) return true;
    std::fprintf(stderr, "blockshot: exiting without saving: %s\n", problem.c_str());
    return false;
}

void PrintSummary(const Session& session) {
    if (session.autoplay()) std::printf("%s\n", blockshot::AutoPlayer::Summary(session.runs()).c_str());
    std::printf("blockshot: %lld frames played\n", session.frames());
}

int RunHeadless(Session& session, const engine::LaunchOptions& options) {
    const long long frames = options.frames;
    auto more = [&] {
        // A script may go on to the try's end card (SUBMIT, say).
        if (session.dailyDone()) return !session.scriptDone();
        if (options.daily && frames < 0) return true;
        if (options.runs > 0 && static_cast<int>(session.runs().scores().size()) >= options.runs) return false;
        if (frames >= 0) return session.frames() < frames;
        return options.runs > 0 || !session.scriptDone() || session.replaying();
    };
    while (more()) {
        if (!session.Frame(engine::HeadlessApp::kFrameTime) || engine::StopSignals::Requested()) break;
        // The board answers in its own time, not the game's: a headless run waits for it as a
        // window would, a frame's time a frame.
        if (session.waitingOnBoard()) std::this_thread::sleep_for(std::chrono::microseconds(16667));
        if (frames >= 0 && !options.script.empty() && session.scriptDone() && !options.autoplay) break;
    }
    if (session.scriptFailed()) {
        std::fprintf(stderr, "blockshot: %s\n", session.scriptError().c_str());
        return 1;
    }
    if (!options.screenshot.empty() && !session.Capture(options.screenshot)) {
        std::fprintf(stderr, "blockshot: could not write the screenshot %s\n", options.screenshot.c_str());
        return 1;
    }
    session.Close();
    const bool saved = SaveProgress();
    PrintSummary(session);
    const int status = session.Finish(true);
    return saved ? status : 1;
}

int RunWindowed(engine::Engine& engine, Session& session, const engine::LaunchOptions& options, blockshot::DesktopShell& shell,
                blockshot::ReplaySession& replay) {
    engine::SdlAppConfig config;
    config.title = engine.config().windowTitle;
    config.fontFile = engine.config().fontFile;
    config.iconFile = engine.config().iconFile;
    blockshot::DesktopSettings& remembered = shell.settings();
    if (remembered.window) {
        config.windowX = remembered.window->x;
        config.windowY = remembered.window->y;
        config.windowWidth = remembered.window->width;
        config.windowHeight = remembered.window->height;
    }
    config.fullscreen = remembered.fullscreen;
    config.logicalSize = options.screenSize;
    if (options.windowSize) {
        config.windowWidth = static_cast<int>(options.windowSize->x);
        config.windowHeight = static_cast<int>(options.windowSize->y);
    }
    if (options.windowMode != engine::LaunchOptions::WindowMode::Default) {
        config.fullscreen = options.windowMode == engine::LaunchOptions::WindowMode::Fullscreen;
    }
    config.renderer = options.renderer;
#ifndef __EMSCRIPTEN__
    // A browser's WebGL can change under the same page (another GPU, a blocked driver), and
    // asking the page costs next to nothing: the browser asks at every launch.
    config.knownRenderer = remembered.renderer;
#endif
    config.rendererChosen = [&engine](const engine::RendererChoice& choice) {
        engine.device().Log(std::string("renderer: ") + engine::RendererKindName(choice.kind) + " (" + choice.reason + ")");
    };
    config.windowNotice = [&engine](const std::string& line) { engine.device().Log(engine::Device::LogLevel::Warning, line); };
    config.firstFrameShown = [&engine] { engine.device().Log("first frame shown"); };
    config.gpuProbeChildName = engine.config().gpuProbeName;
    // In a browser the frames go on after this function has been left (see WebApp::Run): what
    // they use is on the heap or in main's frame, and the step reaches it by pointer.
    auto app = std::make_unique<WindowApp>(config);
    std::string error;
    if (!app->Init(error)) {
        std::fprintf(stderr, "blockshot: %s\n", error.c_str());
        return 1;
    }
    auto feedback = std::make_unique<Feedback>(engine.device());
    session.SetCaptureRenderer(app->renderer());
    if (replay.replaying()) {
        app->renderer()->SetCaption("Replay");
        // A replay brings its own input; the window's would change what happened.
        app->SetGameInput(false);
    }
    auto page = std::make_unique<PageLink>();
    app->Run(engine.scene(), &engine.events(), [window = app.get(), &engine, &session, &options, &shell,
                                                page = page.get()](float dt) {
        if (!session.Frame(dt)) {
            // A quit asked for (QUIT, the dialog) is no error; only a failed script has one.
            if (session.scriptFailed()) std::fprintf(stderr, "blockshot: %s\n", session.scriptError().c_str());
            window->Quit();
        }
        if (shell.TakeFullscreenToggle()) window->SetFullscreen(!window->fullscreen());
        if (window->TakeSettled()) {
            const engine::SdlApp::WindowPlace place = window->windowedPlace();
            engine.device().Log("window: " + std::to_string(place.width) + "x" + std::to_string(place.height) + " at " +
                                std::to_string(place.x) + "," + std::to_string(place.y));
        }
        window->SetCursorHidden(shell.cursorHidden());
        window->renderer()->Render(engine.scene());
        if (options.frames >= 0 && session.frames() >= options.frames) window->Quit();
        page->FramePlayed(engine.scene().clock().paused());
    });
    const engine::SdlApp::WindowPlace place = app->windowedPlace();
    remembered.window = blockshot::DesktopSettings::WindowPlace{place.x, place.y, place.width, place.height};
    remembered.fullscreen = app->fullscreen();
    remembered.renderer = app->rendererVerdict();
    session.Close();
    shell.SaveSettings();
    if (session.scriptFailed()) {
        SaveProgress();
        session.Finish(true);
        return 1;
    }
    const bool saved = SaveProgress();
    // A player's launch keeps the terminal quiet; QA runs (autoplay, a frame count, replays) report.
    const bool report = options.autoplay || options.frames >= 0 || !options.record.empty() || replay.replaying();
    if (report) PrintSummary(session);
    const int status = session.Finish(report);
    return saved ? status : 1;
}

// One launch: the game, a replay, or a try at the day's challenge, until it ends or asks for
// the next one in `next`.
int Launch(engine::LaunchOptions options, const std::string& program, blockshot::NextLaunch& next) {
    engine::EngineConfig config;
    config.assetsDir = options.assetsDir.empty() ? blockshot::FindAssetsDir() : fs::path(options.assetsDir);
    std::error_code ec;
    if (!fs::is_regular_file(config.assetsDir / "Scenes" / "Main.json", ec)) {
        std::fprintf(stderr, "%s: no game assets in %s (expected Scenes/Main.json there; use --assets DIR)\n",
                     program.c_str(), config.assetsDir.string().c_str());
        return 1;
    }
    config.screenSize = options.screenSize;
    config.seed = options.seedGiven ? options.seed : std::random_device{}();
    config.date = options.date;
    config.verbose = options.verbose;
    // A headless run has nobody to listen; skip probing sound cards (and their noise).
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    blockshot::DescribeGame(config);
    config.registerComponents = blockshot::RegisterGameComponents;

    // Outlives the engine: its scratch folder holds the replayed run's data folder.
    blockshot::ReplaySession replay;
    std::string error;
    blockshot::DataFolderChoice data;
    if (!options.replay.empty()) {
        // A replay plays in a scratch folder of its own and touches nothing of the player's.
        bool loaded = false;
        try {
            loaded = replay.LoadReplay(options.replay, config, error);
        } catch (const std::bad_alloc&) {
            error = "not enough memory to read the replay " + options.replay;
        }
        if (!loaded) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 1;
        }
        // However the game ends, even at once on a third stop signal, no scratch is left.
        engine::StopSignals::SetForcedEndCleanup([folder = replay.scratchFolder()] {
            // The game may still be writing its closing files into the folder; once the
            // folder itself is gone, nothing can be made in it again.
            std::error_code ignored;
            for (int attempt = 0; attempt < 100 && fs::exists(folder, ignored); ++attempt) {
                fs::remove_all(folder, ignored);
                if (fs::exists(folder, ignored)) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    } else {
        // Before anything opens the data folder: an older build's save comes over first.
        data = blockshot::DataFolderChoice::Make(options.dataDir, config.appName);
        if (data.folder.empty()) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), data.refusal.c_str());
            return 1;
        }
        if (!data.notice.empty()) std::fprintf(stderr, "%s: %s\n", program.c_str(), data.notice.c_str());
        config.dataDir = data.folder;
    }
    // A try plays in a scratch folder of its own; the player's folder keeps its replay.
    std::optional<blockshot::DailyLaunch> daily;
    if (options.daily) {
        daily.emplace();
        const engine::Date day = options.day.value_or(blockshot::ChallengeDay::TodayUtc());
        if (!daily->Prepare(config, day, data.folder, error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 1;
        }
        options.screenSize = config.screenSize;
    }

    try {
        engine::Engine engine(config);
        // The full-screen background is most of what the first frame decodes: it decodes on a
        // thread of its own while the scene loads and the window opens.
        if (!options.headless || options.render) {
            if (const engine::Sprite* background = engine.resources().LoadSprite("background")) background->DecodeAhead();
        }
        if (!data.logLine.empty()) {
            engine.device().Log(data.notice.empty() ? engine::Device::LogLevel::Info : engine::Device::LogLevel::Warning,
                                data.logLine);
        }
        if (!replay.replaying() && !daily && !blockshot::ReplaySession::CheckRecordTarget(engine, options.record, error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 1;
        }
        blockshot::DesktopShell shell(engine, engine.device().dataFolder());
        if (daily) {
            // The player's window, sound and mouse, kept apart: what the try changes stays in
            // its scratch folder.
            std::string problem;
            shell.settings() = blockshot::DesktopSettings::Load(data.folder, problem);
            engine.audio().SetMasterVolumes(shell.settings().musicVolume, shell.settings().effectsVolume);
            // The try's BEST and NEW BEST are the day's best try: a try never becomes the
            // player's own best, so against that best it would cheer for nothing.
            shell.settings().bestScore = static_cast<float>(daily->best().value_or(0.0));
        }
        engine.LoadMainScene();
        if (!data.notice.empty()) {
            if (auto* notice = engine.scene().FindObjectOfType<blockshot::SaveNotice>()) {
                notice->SetStandingNotice("Your save could not be moved; it is played from", data.folder.string());
            }
        }
        // In a browser the data folder goes back to the page's storage at every save, the
        // files that changed whole: the session's ever-growing replay stays out of it unless
        // one is asked for, and then it is written elsewhere (the page names the file).
        const bool recordSession = !kInBrowser || !options.record.empty();
        if (recordSession && !replay.replaying() && !daily &&
            !replay.StartRecording(engine, shell.settings(), options.record, error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 1;
        }
#ifdef __EMSCRIPTEN__
        shell.AttachRecords("DRAG TO MOVE");
        // Not in a try: a board plays touch tries again with no pause control, where a tap
        // on it would land on the field instead.
        if (!daily) shell.AttachTouchPause();
        const bool desktopControls = false;
#else
        shell.AttachRecords("DRAG OR \u2190 \u2192 TO MOVE");
        // Keys, the pause overlay and Quit; a browser tab has none of them (a hidden tab
        // simply gets no frames).
        shell.Attach();
        const bool desktopControls = true;
#endif
        if (daily) {
            if (!daily->Start(engine, desktopControls, desktopControls && shell.settings().followMouse, error)) {
                std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
                return 1;
            }
        } else if (!replay.replaying()) {
            if (blockshot::UIMainPanel* mainScreen = blockshot::UIMainPanel::Instance()) {
                blockshot::ChallengeScreens::AddDailyButton(mainScreen->gameObject(), [&next] {
                    blockshot::RequestLaunch(blockshot::NextLaunch::Daily, next);
                });
            }
        }
        // A replay plays what was recorded and nothing else: no board.
        std::unique_ptr<blockshot::BoardClient> board;
        if (!replay.replaying()) {
            std::string problem;
            board = blockshot::ConnectBoard(options.board, shell.settings(), problem);
            if (!problem.empty()) engine.device().Log(engine::Device::LogLevel::Warning, "no daily board: " + problem);
        }
        Session session(engine, options, shell, replay, daily ? &*daily : nullptr, next);
        if (!session.Prepare(error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return 1;
        }
        if (board) {
            session.SetBoard(*board, data.folder);
            if (blockshot::UIMainPanel* mainScreen = blockshot::UIMainPanel::Instance(); mainScreen && !daily) {
                blockshot::BoardPanel& panel = blockshot::BoardPanel::Attach(mainScreen->gameObject(), *board, &shell.settings().playerName);
                blockshot::MenuName::Attach(mainScreen->gameObject(), shell, &panel);
            }
        }
        return options.headless ? RunHeadless(session, options) : RunWindowed(engine, session, options, shell, replay);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "%s: out of memory; the game stops (the last save is kept)\n", program.c_str());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), e.what());
        return 1;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (engine::GpuProbe::AnswerIfChild()) return 0;  // a window run asking what the GPU is
    const std::string program = argc > 0 ? fs::path(argv[0]).filename().string() : "blockshot";
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    engine::StopSignals::Install(program.c_str());
    const engine::ParseResult parsed = engine::ParseCommandLine(args);
    if (parsed.helpRequested) {
        std::fputs(engine::UsageText(program, blockshot::GameHelp()).c_str(), stdout);
        return 0;
    }
    if (parsed.versionRequested) {
        std::printf("blockshot %s\n", BLOCKSHOT_VERSION);
        return 0;
    }
    if (!parsed.options) {
        std::fprintf(stderr, "%s: %s\n%s", program.c_str(), parsed.error.c_str(), engine::UsageText(program, blockshot::GameHelp()).c_str());
        return 2;
    }
    engine::LaunchOptions options = *parsed.options;
    if (std::string problem; !options.board.empty() && !blockshot::BoardAddress::Parse(options.board, problem)) {
        std::fprintf(stderr, "%s: %s\n", program.c_str(), problem.c_str());
        return 2;
    }
    // The field is laid out for a phone held upright: a landscape or square screen overlaps
    // the blocks and the ship.
    if (options.screenSize.y <= options.screenSize.x) {
        std::fprintf(stderr, "%s: --screen must be portrait, taller than wide (e.g. 1080x1920)\n", program.c_str());
        return 2;
    }
    engine::SdlApp::VideoHold video;
#ifndef __EMSCRIPTEN__
    // Refused before anything starts: without a display a window would play unseen.
    if (!options.headless) {
        if (const fs::path cache = blockshot::CacheFolder(); !cache.empty()) engine::UseComposeCache(cache / "compose");
        std::string noDisplay;
        if (!engine::SdlApp::DisplayAvailable(noDisplay, video)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), noDisplay.c_str());
            return 1;
        }
    }
#endif

    blockshot::NextLaunch next = blockshot::NextLaunch::None;
    for (;;) {
        const int status = Launch(options, program, next);
        if (next == blockshot::NextLaunch::None) return status;
        // The player asked for the other kind of launch: it starts in the same process, on a
        // clean slate.
        options.daily = next == blockshot::NextLaunch::Daily;
        options.day.reset();
        // A script plays once per process: run again in the launch it asked for, one that
        // presses AGAIN would ask for yet another try, for ever.
        options.script.clear();
        next = blockshot::NextLaunch::None;
        blockshot::ResetClassWideState();
    }
}
