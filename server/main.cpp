// blockshot-server: the daily challenge's board. It keeps a try only after playing it again
// to the same end (see BoardServer and VerifyPool); --verify is that check, run as a child.
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "BoardServer.h"
#include "BuildSettings.h"
#include "SqliteStore.h"
#include "Submission.h"
#include "VerifyPool.h"
#include "challenge/ChallengeReplay.h"
#include "challenge/ChallengeVerifier.h"
#include "shell/InstallLayout.h"
#ifdef BLOCKSHOT_WITH_POSTGRES
#include "PostgresStore.h"
#endif

namespace {

namespace fs = std::filesystem;
using namespace blockshot;

constexpr long long kMaxTryFrames = 30 * 60 * 60;

const char* kUsage =
    "usage: blockshot-server [OPTION]...\n"
    "\n"
    "  --host ADDR              listen on ADDR (default 127.0.0.1)\n"
    "  --port N                 listen on port N (default 8080; 0: any free port)\n"
    "  --db FILE                keep the boards in this SQLite file (default board.sqlite)\n"
    "  --postgres CONNINFO      keep them in PostgreSQL instead (a libpq connection string)\n"
    "  --web DIR                also serve the web build in DIR\n"
    "  --cert FILE --key FILE   serve HTTPS with this PEM certificate and private key\n"
    "                           (the key must not be readable by other users)\n"
    "  --assets DIR             the game's assets (default: found beside the program)\n"
    "  --workers N              check at most N tries at once (default 2)\n"
    "  --posts-per-minute N     tries one address may send a minute (default 10)\n"
    "  --help                   print this help and exit\n";

// The child side of a check: one try on stdin, one line out.
int VerifyChild(const fs::path& assets) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string text;
    char buffer[65536];
    for (ssize_t n; (n = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) {
        if (text.size() + static_cast<std::size_t>(n) > board::Submission::kMaxBodyBytes) {
            std::printf("refused the try is too large\n");
            return 0;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ChallengeReplay replay;
    std::string error;
    if (!ChallengeReplay::Parse(text, BuildSettings::kGameVersion, kMaxTryFrames, replay, error)) {
        std::printf("refused %s\n", error.c_str());
        return 0;
    }
    // The game's log goes nowhere a request could read it.
    if (std::freopen("/dev/null", "w", stderr) == nullptr) return 1;
    const ChallengeVerdict verdict = ChallengeVerifier::Play(replay, assets);
    if (verdict.accepted) {
        std::printf("accepted %.0f %lld\n", verdict.score, verdict.endFrame);
    } else {
        std::printf("refused %s\n", verdict.reason.c_str());
    }
    return 0;
}

bool Number(const std::string& text, int& out) {
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || value < 0 || value > 1000000) return false;
    out = static_cast<int>(value);
    return true;
}

board::BoardServer* g_server = nullptr;  // for the stop signal's thread only

}  // namespace

int main(int argc, char** argv) {
    board::BoardServer::Options options;
    board::VerifyPool::Limits limits;
    fs::path db = "board.sqlite";
    std::string postgres;
    fs::path assets;
    bool verify = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        bool ok = true;
        if (a == "--help" || a == "-h") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (a == "--verify") {
            verify = true;
        } else if (a == "--host") {
            ok = value(options.host) && !options.host.empty();
        } else if (a == "--port") {
            ok = value(v) && Number(v, options.port) && options.port <= 65535;
        } else if (a == "--db") {
            ok = value(v) && !v.empty();
            db = v;
        } else if (a == "--postgres") {
            ok = value(postgres) && !postgres.empty();
        } else if (a == "--web") {
            ok = value(v) && !v.empty();
            options.webFolder = v;
        } else if (a == "--cert") {
            ok = value(v) && !v.empty();
            options.certFile = v;
        } else if (a == "--key") {
            ok = value(v) && !v.empty();
            options.keyFile = v;
        } else if (a == "--assets") {
            ok = value(v) && !v.empty();
            assets = v;
        } else if (a == "--workers") {
            ok = value(v) && Number(v, limits.workers) && limits.workers >= 1;
        } else if (a == "--posts-per-minute") {
            ok = value(v) && Number(v, options.postsPerMinute) && options.postsPerMinute >= 1;
        } else {
            ok = false;
        }
        if (!ok) {
            std::fprintf(stderr, "blockshot-server: bad option '%s'\n%s", a.c_str(), kUsage);
            return 2;
        }
    }
    if (options.certFile.empty() != options.keyFile.empty()) {
        std::fprintf(stderr, "blockshot-server: --cert and --key go together\n%s", kUsage);
        return 2;
    }
    if (assets.empty()) assets = FindAssetsDir();
    if (verify) return VerifyChild(assets);
    std::error_code ec;
    if (!fs::is_regular_file(assets / "Scenes" / "Main.json", ec)) {
        std::fprintf(stderr, "blockshot-server: no game assets in %s (use --assets DIR)\n", assets.c_str());
        return 1;
    }
    // A check that dies early closes its pipe: that is its answer, not a reason to stop.
    ::signal(SIGPIPE, SIG_IGN);

    std::unique_ptr<board::BoardStore> store;
    try {
        if (!postgres.empty()) {
#ifdef BLOCKSHOT_WITH_POSTGRES
            store = std::make_unique<board::PostgresStore>(postgres);
#else
            std::fprintf(stderr, "blockshot-server: built without PostgreSQL\n");
            return 1;
#endif
        } else {
            store = std::make_unique<board::SqliteStore>(db);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "blockshot-server: %s\n", e.what());
        return 1;
    }
    board::VerifyPool verifier(fs::read_symlink("/proc/self/exe", ec), assets, limits);
    board::BoardServer server(options, *store, verifier);
    std::string error;
    if (!server.Bind(error)) {
        std::fprintf(stderr, "blockshot-server: %s\n", error.c_str());
        return 1;
    }
    // SIGINT and SIGTERM stop the server from a thread of their own, so no handler runs
    // inside the HTTP library.
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);
    g_server = &server;
    std::thread waiter([stops] {
        int signal = 0;
        sigwait(&stops, &signal);
        if (g_server) g_server->Stop();
    });
    waiter.detach();
    server.Run();
    std::fprintf(stderr, "blockshot-server: stopped (%lld tries refused)\n", server.refusedTries());
    return 0;
}
