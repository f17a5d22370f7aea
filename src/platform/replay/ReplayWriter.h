#pragma once
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/replay/Replay.h"

namespace engine {

// Writes a replay as text, one line per event, as the run goes: a run that dies half way
// still leaves every frame before the end of its last flushed line.
//
//   blockshot replay 3
//   game 0.1
//   seed 1234
//   date 2026-05-01
//   screen 1080 1920
//   setting follow-mouse off   (none or more: the player's settings that change what input does)
//   save none | save <hex of the save file's bytes>
//   0 dt 0.0166666675          (the frame's length, written when it changes)
//   45 down 540 960 0          (also move, up: x y pointer)
//   46 hover 512 700           (the mouse with no button held)
//   50 key 1073741904 down     (an SDL keycode, down or up; "repeat" after an auto-repeat)
//   51 button 13 down          (a controller button)
//   52 axis 0 -0.5             (a controller axis)
//   300 focus lost             (or gained)
//   310 ad earn                (load, fail, earn, close)
//   1900 run 1218 31.25        (a run banked in this frame: its score and length in seconds)
//   2000 run 80 4.5            (one banked as the game closed, after its last frame)
//   end 2000 <save hash>       (the session closed after 2000 frames; "-": no outcome kept)
//
// Numbers are written with nine significant digits, which gives back every float exactly.
// Events are buffered and cost no allocation.
class ReplayWriter {
public:
    static constexpr std::size_t kBufferBytes = 64u << 10;

    ReplayWriter() = default;
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;
    ~ReplayWriter();

    // Creates `file` and writes the header. False with `error` if it cannot.
    bool Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error);
    // The same with a header of the caller's own (whole lines), for recordings that start
    // from something other than a save: the event lines after it are the same.
    bool Open(const std::filesystem::path& file, std::string_view headerLines, std::string& error);
    bool isOpen() const { return m_file != nullptr; }

    void Write(const ReplayEvent& event);
    // The end mark and the final save hash; closes the file. False if writing failed.
    bool Finish(long long frames, const std::string& saveHash);
    // Closes the file with an end line of the caller's own. False if writing failed.
    bool Finish(std::string_view endLine);
    // Pushes buffered lines to the file (a focus loss may be the last thing a phone does).
    void Flush();

private:
    void WriteInput(long long frame, const InputEvent& input);

    std::FILE* m_file = nullptr;
};

}  // namespace engine
