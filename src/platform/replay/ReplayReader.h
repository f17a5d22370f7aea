#pragma once
#include <cstddef>
#include <filesystem>
#include <istream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/replay/Replay.h"

namespace engine {

// Reads back what ReplayWriter wrote, one line at a time: memory stays within a line (the
// header's save line is the longest), however long the recording.
//
// A file that is no replay, comes from another format or game version, or has a header that
// cannot be used is refused: Open is false, with one line naming the file in `error`. Damage
// after the header is not a refusal: the events before it are given, then Next stops;
// `frames` is the frame the damage is in and `damage` names the line and what is wrong, so a
// player can watch up to the break. A recording without its end mark (the game was killed)
// counts as damaged at its last frame.
//
// Bounds, so that no file can hold a replay for long between two frames: at most kMaxFrames
// frames (an end mark or event past it is damage), at most kMaxEventsPerFrame events in one
// frame, lines of at most kMaxLineBytes.
class ReplayReader {
public:
    static constexpr long long kMaxFrames = 10'000'000;  // 46 hours at 60 frames a second
    static constexpr int kMaxEventsPerFrame = 10'000;
    static constexpr std::size_t kMaxLineBytes = 8u << 20;

    ReplayReader();
    ReplayReader(const ReplayReader&) = delete;
    ReplayReader& operator=(const ReplayReader&) = delete;
    ~ReplayReader();

    // Opens `file` and reads its header.
    bool Open(const std::filesystem::path& file, std::string_view gameVersion, std::string& error);
    // The same over text in memory; `name` stands for the file in messages.
    bool OpenText(std::string text, const std::string& name, std::string_view gameVersion, std::string& error);

    const ReplayHeader& header() const { return m_header; }
    // The next event, in recorded order (frames never decrease). False once the end mark or
    // damage is reached; finished() is then true.
    bool Next(ReplayEvent& event);
    bool finished() const { return m_finished; }
    // Once finished: the frames to play, the recording's final save hash (empty if unknown)
    // and what is wrong (empty for a whole file).
    long long frames() const { return m_frames; }
    const std::string& finalSaveHash() const { return m_finalSaveHash; }
    const std::string& damage() const { return m_damage; }

    // A whole replay into memory, for tests and fuzzing.
    static bool Read(const std::filesystem::path& file, std::string_view gameVersion, Replay& out, std::string& error);
    static bool Parse(std::string_view text, const std::string& name, std::string_view gameVersion, Replay& out,
                      std::string& error);
    // One event line ("45 down 540 960 0"), for recordings with headers of their own; false
    // with `why` if it is not one.
    static bool ParseEventLine(std::string_view line, ReplayEvent& event, std::string& why);

private:
    bool Start(std::unique_ptr<std::istream> in, const std::string& name, std::string_view gameVersion, std::string& error);
    // The next line, without its line break (and a stray '\r'); false at the end of the file.
    // A line longer than kMaxLineBytes is cut there and marked too long.
    bool NextLine();
    bool ReadHeader(std::string_view gameVersion, std::string& error);
    bool Damaged(const std::string& why);

    std::unique_ptr<std::istream> m_in;
    std::string m_name;
    std::string m_line;  // reused for every line
    bool m_lineTooLong = false;
    long long m_lineNumber = 0;
    ReplayHeader m_header;
    long long m_lastFrame = 0;
    int m_eventsInFrame = 0;
    bool m_finished = false;
    long long m_frames = 0;
    std::string m_finalSaveHash;
    std::string m_damage;
};

}  // namespace engine
