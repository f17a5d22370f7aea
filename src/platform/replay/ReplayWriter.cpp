/*
 * Formats replay events as lines of text into a buffered C stream. Open creates the file and
 * writes the header, Write adds a line for the event's kind, and Finish adds the end line and
 * closes. All of them share m_file, which is null whenever no recording is open. Write errors are
 * not reported as they happen: they stay in the stream's error flag until Finish reads it.
 */
#include "platform/replay/ReplayWriter.h"

#include <cerrno>
#include <cstring>

#include "platform/replay/ReplayText.h"

namespace engine {

ReplayWriter::~ReplayWriter() {
    // Closing here writes out the buffer but adds no end mark, so an unfinished recording stays
    // recognisable as one.
    if (m_file) std::fclose(m_file);
}

bool ReplayWriter::Open(const std::filesystem::path& file, std::string_view headerLines, std::string& error) {
    // A recording still open is closed without an end mark before the new one starts.
    if (m_file) std::fclose(m_file);
    // "wb" empties an existing file, and binary mode keeps each line break a single '\n'.
    m_file = std::fopen(file.c_str(), "wb");
    if (!m_file) {
        error = "cannot write the replay " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    // Room for many frames between the recorder's flushes, so the file is written a whole
    // number of lines at a time and a killed game's replay ends at a line's end.
    std::setvbuf(m_file, nullptr, _IOFBF, kBufferBytes);
    // An empty view may hold no pointer at all, which fwrite must never be handed.
    if (!headerLines.empty()) std::fwrite(headerLines.data(), 1, headerLines.size(), m_file);
    return true;
}

bool ReplayWriter::Open(const std::filesystem::path& file, const ReplayHeader& header, std::string& error) {
    // The empty view adds no header lines, so the magic line below is the first in the file.
    if (!Open(file, std::string_view(), error)) return false;
    std::fprintf(m_file, "%s %d\n", ReplayText::kMagic, header.formatVersion);
    std::fprintf(m_file, "game %s\n", header.gameVersion.c_str());
    std::fprintf(m_file, "seed %u\n", static_cast<unsigned>(header.seed));
    std::fprintf(m_file, "date %04d-%02d-%02d\n", header.date.year, header.date.month, header.date.day);
    std::fprintf(m_file, "screen %.9g %.9g\n", static_cast<double>(header.screen.x), static_cast<double>(header.screen.y));
    for (const ReplaySetting& setting : header.settings) {
        std::fprintf(m_file, "setting %s %s\n", setting.name.c_str(), setting.value.c_str());
    }
    // A record that is present but empty gives "save " with no digits, which differs from "save
    // none".
    if (header.saveRecord) {
        std::fputs("save ", m_file);
        static constexpr char kHex[] = "0123456789abcdef";
        // The byte must be unsigned to index kHex: 0xAF gives 10 and 15, written "af", while a
        // negative char would index before the table.
        for (const unsigned char byte : *header.saveRecord) {
            std::fputc(kHex[byte >> 4], m_file);
            std::fputc(kHex[byte & 15], m_file);
        }
        std::fputc('\n', m_file);
    } else {
        std::fputs("save none\n", m_file);
    }
    return true;
}

void ReplayWriter::Write(const ReplayEvent& event) {
    // Without an open file events are dropped, so callers may go on recording after Finish or a
    // failed Open.
    if (!m_file) return;
    switch (event.kind) {
        case ReplayEvent::Kind::FrameTime:
            std::fprintf(m_file, "%lld dt %.9g\n", event.frame, static_cast<double>(event.frameTime));
            break;
        case ReplayEvent::Kind::Input: WriteInput(event.frame, event.input); break;
        case ReplayEvent::Kind::Ad:
            std::fprintf(m_file, "%lld ad %s\n", event.frame, ReplayText::AdWord(event.ad));
            break;
        case ReplayEvent::Kind::Run:
            std::fprintf(m_file, "%lld run %.9g %.9g\n", event.frame, static_cast<double>(event.runScore),
                         static_cast<double>(event.runLength));
            break;
    }
}

void ReplayWriter::WriteInput(long long frame, const InputEvent& input) {
    const PointerInput& p = input.pointer;
    // Only pointer and hover lines use the position; the other kinds write their code, value or
    // state.
    const double x = p.position.x;
    const double y = p.position.y;
    switch (input.kind) {
        case InputKind::Pointer:
            std::fprintf(m_file, "%lld %s %.9g %.9g %d\n", frame, ReplayText::PointerWord(p.kind), x, y, p.pointerId);
            break;
        case InputKind::Hover: std::fprintf(m_file, "%lld hover %.9g %.9g\n", frame, x, y); break;
        case InputKind::Key:
            // The last %s brings its own leading space, so a first press ends in "down" and an
            // auto-repeat in "down repeat".
            std::fprintf(m_file, "%lld key %d %s%s\n", frame, input.code, input.down ? "down" : "up", input.repeat ? " repeat" : "");
            break;
        case InputKind::ControllerButton:
            std::fprintf(m_file, "%lld button %d %s\n", frame, input.code, input.down ? "down" : "up");
            break;
        case InputKind::ControllerAxis:
            std::fprintf(m_file, "%lld axis %d %.9g\n", frame, input.code, static_cast<double>(input.value));
            break;
        case InputKind::Focus: std::fprintf(m_file, "%lld focus %s\n", frame, input.down ? "gained" : "lost"); break;
        // Typed text fills in forms, never steers play; it may be a name the player would
        // not want in a file they pass around.
        case InputKind::Text: break;
    }
}

void ReplayWriter::Flush() {
    if (m_file) std::fflush(m_file);
}

bool ReplayWriter::Finish(long long frames, const std::string& saveHash) {
    if (!m_file) return false;
    // The "-" keeps the hash field filled when there is none: 2000 frames give "end 2000 -".
    std::fprintf(m_file, "end %lld %s\n", frames, saveHash.empty() ? "-" : saveHash.c_str());
    return Finish(std::string_view());
}

bool ReplayWriter::Finish(std::string_view endLine) {
    if (!m_file) return false;
    if (!endLine.empty()) std::fwrite(endLine.data(), 1, endLine.size(), m_file);
    // Read before fclose, after which the stream may not be touched. fclose writes what is still
    // buffered and can fail on its own, so both results count.
    const bool ok = std::ferror(m_file) == 0;
    const bool closed = std::fclose(m_file) == 0;
    // Cleared even after a failure, so the destructor cannot close the stream twice.
    m_file = nullptr;
    return ok && closed;
}

}  // namespace engine
