// The daily board's two costs: playing a try again to check it, and reading a day's board.
// A check's cost is its frames; the figure that matters is checks per second per core of a
// five-minute try (18,000 frames), reported from the frames per second of real tries (the
// built-in player's, which end sooner). Board reads run against SQLite, and against
// PostgreSQL when BLOCKSHOT_BENCH_POSTGRES holds a connection string.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "BuildSettings.h"
#ifdef BLOCKSHOT_WITH_POSTGRES
#include "PostgresStore.h"
#endif
#include "SqliteStore.h"
#include "challenge/ChallengeReplay.h"
#include "challenge/ChallengeVerifier.h"
#include "challenge/ScratchFolder.h"

namespace {

using namespace blockshot;

constexpr double kFiveMinutesOfFrames = 5 * 60 * 60;
constexpr const char* kDay = "2026-12-25";

// A try of the built-in player, played by the real game.
const ChallengeReplay& Try() {
    static ChallengeReplay replay = [] {
        static ScratchFolder folder;
        std::string error;
        folder.Make("blockshot-bench-try", error);
        const std::string command = std::string(BLOCKSHOT_BENCH_BIN) + "/blockshot --headless --daily --autoplay --day " +
                                    kDay + " --data-dir " + folder.path().string() + " >/dev/null 2>&1";
        ChallengeReplay parsed;
        if (std::system(command.c_str()) != 0) return parsed;
        std::ifstream in(folder.path() / "daily" / kDay / "try-1.replay");
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ChallengeReplay::Parse(text, BuildSettings::kGameVersion, 1'000'000, parsed, error);
        return parsed;
    }();
    return replay;
}

void BM_VerifyTry(benchmark::State& state) {
    const ChallengeReplay& replay = Try();
    if (replay.frames == 0) return state.SkipWithError("no try to check (is bin/blockshot built?)");
    for (auto _ : state) {
        const ChallengeVerdict verdict = ChallengeVerifier::Play(replay, BLOCKSHOT_BENCH_ASSETS);
        if (!verdict.accepted) return state.SkipWithError(verdict.reason.c_str());
    }
    const double frames = static_cast<double>(replay.frames) * static_cast<double>(state.iterations());
    state.counters["frames/s"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
    state.counters["5-min tries/s"] = benchmark::Counter(frames / kFiveMinutesOfFrames, benchmark::Counter::kIsRate);
}
// Per core: the rates are over the process's CPU time, whatever else the machine runs.
BENCHMARK(BM_VerifyTry)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// A day with a thousand players; each read is what GET /api/daily/DAY?around=NAME asks.
void ReadBoard(benchmark::State& state, board::BoardStore& store) {
    for (int i = 0; i < 1000; ++i) {
        board::Entry e;
        e.day = kDay;
        e.name = "player" + std::to_string(i);
        e.score = (i * 7919) % 5000;
        e.frames = 1000 + i;
        store.Add(e, "try");
    }
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store.Top(kDay, 10));
        benchmark::DoNotOptimize(store.Find(kDay, "player" + std::to_string(i++ % 1000)));
    }
    state.counters["reads/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_BoardReadSqlite(benchmark::State& state) {
    ScratchFolder folder;
    std::string error;
    folder.Make("blockshot-bench-board", error);
    board::SqliteStore store(folder.path() / "board.sqlite");
    ReadBoard(state, store);
}
BENCHMARK(BM_BoardReadSqlite);

void BM_BoardReadPostgres(benchmark::State& state) {
    const char* connection = std::getenv("BLOCKSHOT_BENCH_POSTGRES");
    if (!connection) return state.SkipWithError("set BLOCKSHOT_BENCH_POSTGRES to a connection string");
#ifdef BLOCKSHOT_WITH_POSTGRES
    board::PostgresStore store(connection);
    ReadBoard(state, store);
#else
    state.SkipWithError("built without PostgreSQL");
#endif
}
BENCHMARK(BM_BoardReadPostgres);

}  // namespace

BENCHMARK_MAIN();
