// The replay reader: any bytes are refused in one line, or read with every event in frame
// order inside the frames to play, and damage names the file, the line and the frame.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzCheck.h"
#include "platform/replay/ReplayReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::Replay replay;
    std::string error;
    const bool read = engine::ReplayReader::Parse(text, "fuzz.replay", "0.1", replay, error);
    FUZZ_CHECK(read == error.empty(), "a replay is read or refused, not both");
    if (!read) {
        FUZZ_CHECK(error.rfind("fuzz.replay", 0) == 0, "a refusal names the file");
        FUZZ_CHECK(error.find('\n') == std::string::npos, "a refusal is one line");
        return 0;
    }
    if (!replay.damage.empty()) {
        FUZZ_CHECK(replay.damage.rfind("fuzz.replay:", 0) == 0, "damage names the file and line");
        FUZZ_CHECK(replay.damage.find("breaks at frame " + std::to_string(replay.frames)) != std::string::npos,
                   "damage names the frame play stops at");
    }
    long long last = 0;
    for (const engine::ReplayEvent& event : replay.events) {
        FUZZ_CHECK(event.frame >= last, "events come in frame order");
        FUZZ_CHECK(event.frame <= replay.frames, "no event lies past the frames to play");
        last = event.frame;
    }
    return 0;
}
