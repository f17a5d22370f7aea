// Saving happens at the end of every run and on focus loss; loading once per start.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "persistence/JsonSaver.h"
#include "persistence/PlayerCache.h"

namespace {

blockshot::PlayerCache FullRecord() {
    blockshot::PlayerCache record;
    record.m_fCumulativeScore = 1234567.8f;
    record.m_fGrossScore = 98765.4f;
    for (const char* name : {"attack", "speed", "more", "crit"}) record.m_listPlayerAttribute.push_back({name, 12, 3456.7f});
    for (const char* name : {"101", "102", "103", "104", "105", "106", "201", "202", "203", "204", "205", "206", "401", "402"}) {
        record.m_listPlayerSuit.push_back({name, 2345.6f, true, false});
    }
    return record;
}

struct Folder {
    Folder() : path(std::filesystem::temp_directory_path() / ("blockshot-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~Folder() { std::filesystem::remove_all(path); }
    std::filesystem::path path;
};

void BM_Save(benchmark::State& state) {
    Folder folder;
    const std::string file = (folder.path / "GameInfo.txt").string();
    const blockshot::PlayerCache record = FullRecord();
    for (auto _ : state) blockshot::JsonSaver::SetData(file, record);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Load(benchmark::State& state) {
    Folder folder;
    const std::string file = (folder.path / "GameInfo.txt").string();
    blockshot::JsonSaver::SetData(file, FullRecord());
    for (auto _ : state) {
        benchmark::DoNotOptimize(blockshot::JsonSaver::GetData<blockshot::PlayerCache>(file).m_fGrossScore);
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
