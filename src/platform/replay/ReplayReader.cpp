/*
 * Reads a replay from a text stream one line at a time. Open and OpenText both lead to Start,
 * which resets the reader and reads the header; Next then gives one event per call until the end
 * mark or the first fault. A fault in the header refuses the whole replay, while a later one is
 * kept as damage and the events already given stand. Read and Parse take the same path and collect
 * everything into a Replay. The lines share one buffer, m_line, and Words only points into it, so
 * words must be used or copied before the next line is read.
 */
#include "platform/replay/ReplayReader.h"

#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/replay/ReplayText.h"
#include "platform/text/FloatChars.h"

namespace engine {

namespace {

constexpr float kMaxCoordinate = 1e6f;
constexpr std::size_t kMaxSettings = 16;
constexpr std::size_t kMaxSettingWord = 64;

// The words of a line, split at spaces; a line of more words than any replay line has counts
// as one word too many, so it is refused like any other wrong shape.
class Words {
public:
    static constexpr std::size_t kMax = 8;

    // Empty pieces are skipped, so several spaces in a row separate words like a single one. The
    // words are views and last only as long as the text behind the line.
    explicit Words(std::string_view line) {
        std::size_t pos = 0;
        while (pos < line.size() && m_count <= kMax) {
            const std::size_t end = std::min(line.find(' ', pos), line.size());
            if (end > pos) {
                // A ninth word is counted but not stored: size() is then 9, which matches none of
                // the word counts the parsers accept.
                if (m_count < kMax) m_words[m_count] = line.substr(pos, end - pos);
                ++m_count;
            }
            pos = end + 1;
        }
    }
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    std::string_view operator[](std::size_t i) const { return i < kMax ? m_words[i] : std::string_view(); }

private:
    std::array<std::string_view, kMax> m_words{};
    std::size_t m_count = 0;
};

// The whole word must be the number: "12x" and an empty word fail. An integer too large for T
// fails instead of wrapping, a minus sign fails for unsigned types, and infinity and NaN are
// refused for floats.
template <class T> bool Number(std::string_view word, T& out) {
    if constexpr (std::is_floating_point_v<T>) {
        return FromChars(word, out) && std::isfinite(out);
    } else {
        const char* end = word.data() + word.size();
        auto [ptr, ec] = std::from_chars(word.data(), end, out);
        return ec == std::errc() && ptr == end && !word.empty();
    }
}

bool Coordinate(std::string_view word, float& out) { return Number(word, out) && std::fabs(out) <= kMaxCoordinate; }

// The fields sit at fixed places: in 2026-05-01 the year starts at 0, the month at 5 and the day
// at 8, with dashes at 4 and 7.
bool ParseDate(std::string_view text, Date& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!Number(text.substr(0, 4), out.year) || !Number(text.substr(5, 2), out.month) || !Number(text.substr(8, 2), out.day)) {
        return false;
    }
    return out.month >= 1 && out.month <= 12 && out.day >= 1 && out.day <= 31;
}

// Two digits make one byte, so "4a6f" becomes the two characters "Jo". On failure `out` keeps the
// bytes decoded so far, so callers should pass a scratch string.
bool ParseHex(std::string_view text, std::string& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // The pointer test catches a pair whose second character is not a digit: "4g" parses as 4
        // without error but stops one character short.
        if (ec != std::errc() || ptr != text.data() + i + 2) return false;
        out.push_back(static_cast<char>(value));
    }
    return true;
}

// With `name` set, only the characters of a setting's name pass; otherwise any visible ASCII
// character does. Bytes of 128 and above fail whether char is signed or not, by one end of the
// range or the other.
bool SettingWord(std::string_view word, bool name) {
    if (word.empty() || word.size() > kMaxSettingWord) return false;
    for (const char c : word) {
        const bool fine = name ? ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-') : (c > ' ' && c < 127);
        if (!fine) return false;
    }
    return true;
}

bool UpOrDown(std::string_view word, bool& down) {
    if (word != "down" && word != "up") return false;
    down = word == "down";
    return true;
}

// The input of an event line (its words after the frame number); false with `why`.
bool ParseInput(const Words& w, InputEvent& input, std::string& why) {
    // ParseEvent has already made sure that there are at least two words.
    const std::string_view kind = w[1];
    auto bad = [&](const char* shape) {
        why = std::string(kind) + " needs " + shape;
        return false;
    };
    if (const auto pointer = ReplayText::PointerKindOf(kind)) {
        input.kind = InputKind::Pointer;
        input.pointer.kind = *pointer;
        // Word counts include the frame number and the kind, so five words are frame, kind, X, Y
        // and pointer.
        if (w.size() != 5 || !Coordinate(w[2], input.pointer.position.x) || !Coordinate(w[3], input.pointer.position.y) ||
            !Number(w[4], input.pointer.pointerId)) {
            return bad("X Y POINTER");
        }
    } else if (kind == "hover") {
        input.kind = InputKind::Hover;
        if (w.size() != 4 || !Coordinate(w[2], input.pointer.position.x) || !Coordinate(w[3], input.pointer.position.y)) {
            return bad("X Y");
        }
    } else if (kind == "key") {
        input.kind = InputKind::Key;
        // A fifth word is accepted only if it is "repeat", which is why the count alone decides
        // input.repeat below.
        const bool shaped = (w.size() == 4 || (w.size() == 5 && w[4] == "repeat")) && Number(w[2], input.code) &&
                            UpOrDown(w[3], input.down);
        if (!shaped) return bad("CODE down|up [repeat]");
        input.repeat = w.size() == 5;
    } else if (kind == "button") {
        input.kind = InputKind::ControllerButton;
        if (w.size() != 4 || !Number(w[2], input.code) || !UpOrDown(w[3], input.down)) return bad("CODE down|up");
    } else if (kind == "axis") {
        input.kind = InputKind::ControllerAxis;
        if (w.size() != 4 || !Number(w[2], input.code) || !Number(w[3], input.value) || input.value < -1.0f ||
            input.value > 1.0f) {
            return bad("CODE and a position from -1 to 1");
        }
    } else if (kind == "focus") {
        input.kind = InputKind::Focus;
        if (w.size() != 3 || (w[2] != "gained" && w[2] != "lost")) return bad("gained or lost");
        input.down = w[2] == "gained";
    } else {
        why = "unknown event '" + std::string(kind) + "'";
        return false;
    }
    return true;
}

// One event line; false with `why` if it is not one.
bool ParseEvent(const Words& w, ReplayEvent& event, std::string& why) {
    if (w.size() < 2 || !Number(w[0], event.frame) || event.frame < 0) {
        why = "a line must start with a frame number";
        return false;
    }
    // Checked before the kind is looked at, so the limit holds for all kinds of event.
    if (event.frame > ReplayReader::kMaxFrames) {
        why = "frame " + std::to_string(event.frame) + " is past the most a replay holds (" +
              std::to_string(ReplayReader::kMaxFrames) + ")";
        return false;
    }
    const std::string_view kind = w[1];
    if (kind == "run") {
        event.kind = ReplayEvent::Kind::Run;
        if (w.size() != 4 || !Number(w[2], event.runScore) || !Number(w[3], event.runLength) || event.runScore < 0.0f ||
            event.runLength < 0.0f) {
            why = "run needs the SCORE it banked and its LENGTH in seconds";
            return false;
        }
        return true;
    }
    if (kind == "dt") {
        event.kind = ReplayEvent::Kind::FrameTime;
        // A frame of no time is real: the window runs one when focus goes, to deliver the news.
        if (w.size() != 3 || !Number(w[2], event.frameTime) || event.frameTime < 0.0f || event.frameTime > 1.0f) {
            why = "dt needs a frame time from 0 to 1 second";
            return false;
        }
        return true;
    }
    if (kind == "ad") {
        event.kind = ReplayEvent::Kind::Ad;
        // A wrong word count becomes an empty decision, so it shares the refusal of an unknown
        // word.
        const auto decision = w.size() == 3 ? ReplayText::AdDecisionOf(w[2]) : std::nullopt;
        if (!decision) {
            why = "ad needs load, fail, earn or close";
            return false;
        }
        event.ad = *decision;
        return true;
    }
    event.kind = ReplayEvent::Kind::Input;
    return ParseInput(w, event.input, why);
}


}  // namespace

// Unlike Next, this does not clear `event` first: only the frame, the kind and the fields of that
// kind are written, and a refused line may leave some of them changed.
bool ReplayReader::ParseEventLine(std::string_view line, ReplayEvent& event, std::string& why) {
    return ParseEvent(Words(line), event, why);
}

ReplayReader::ReplayReader() = default;
ReplayReader::~ReplayReader() = default;

bool ReplayReader::Open(const std::filesystem::path& file, std::string_view gameVersion, std::string& error) {
    auto in = std::make_unique<std::ifstream>(file, std::ios::binary);
    std::error_code ec;
    // Opening a folder as a file can succeed on Linux and fail only when it is read, so folders
    // are turned away explicitly.
    if (!*in || std::filesystem::is_directory(file, ec)) {
        error = file.string() + ": cannot read the replay";
        return false;
    }
    return Start(std::move(in), file.string(), gameVersion, error);
}

bool ReplayReader::OpenText(std::string text, const std::string& name, std::string_view gameVersion, std::string& error) {
    return Start(std::make_unique<std::istringstream>(std::move(text)), name, gameVersion, error);
}

// Resets the state left by an earlier replay, so one reader can be opened again. The name is kept
// for the messages, which start with it.
bool ReplayReader::Start(std::unique_ptr<std::istream> in, const std::string& name, std::string_view gameVersion,
                         std::string& error) {
    m_in = std::move(in);
    m_name = name;
    m_lineNumber = 0;
    m_header = ReplayHeader{};
    m_lastFrame = 0;
    m_eventsInFrame = 0;
    m_finished = false;
    m_frames = 0;
    m_finalSaveHash.clear();
    m_damage.clear();
    return ReadHeader(gameVersion, error);
}

// Loads the next line into m_line without its line ending. Bytes past kMaxLineBytes are dropped
// but still consumed up to the newline, so memory stays bounded and the following call starts on a
// fresh line; callers must look at m_lineTooLong before they trust the content.
bool ReplayReader::NextLine() {
    m_line.clear();
    m_lineTooLong = false;
    std::streambuf* buffer = m_in->rdbuf();
    int c = buffer->sbumpc();
    // False only when no byte is left: an empty line still counts as a line, and so does a last
    // line without a newline.
    if (c == std::char_traits<char>::eof()) return false;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = buffer->sbumpc()) {
        if (m_line.size() < kMaxLineBytes) {
            m_line.push_back(static_cast<char>(c));
        } else {
            m_lineTooLong = true;
        }
    }
    // Lines ending in CR LF read the same as lines ending in LF.
    if (!m_line.empty() && m_line.back() == '\r') m_line.pop_back();
    ++m_lineNumber;
    return true;
}

// The header: fixed lines in a fixed order (the settings may be none). Any fault is a refusal.
bool ReplayReader::ReadHeader(std::string_view gameVersion, std::string& error) {
    ReplayHeader& header = m_header;
    // Returns false so that callers can set the error and leave in one statement.
    auto fail = [&](const std::string& why) {
        error = m_name + ":" + std::to_string(m_lineNumber) + ": " + why;
        return false;
    };
    auto next = [&] {
        if (!NextLine()) return fail("the replay ends inside its header");
        if (m_lineTooLong) return fail("a header line longer than " + std::to_string(kMaxLineBytes) + " bytes");
        return true;
    };
    // Reads one line and checks its first word. The line stays in m_line, where the caller splits
    // it again for its values.
    auto field = [&](std::string_view key) {
        if (!next()) return false;
        const Words w(m_line);
        if (w.empty() || w[0] != key) return fail("expected the '" + std::string(key) + "' line of the header");
        return true;
    };

    const std::string_view magic = ReplayText::kMagic;
    if (!NextLine() || std::string_view(m_line).substr(0, magic.size()) != magic) {
        error = m_name + ": not a Blockshot replay";
        return false;
    }
    {
        // The rest of the first line must be exactly one number, so extra words after the version
        // are refused.
        const Words version(std::string_view(m_line).substr(magic.size()));
        if (version.size() != 1 || !Number(version[0], header.formatVersion)) {
            return fail("no format version after '" + std::string(magic) + "'");
        }
    }
    // Tested before any further line is read, so a replay of another format is reported as such
    // and not as a broken header.
    if (header.formatVersion != ReplayHeader::kFormatVersion) {
        error = m_name + ": a replay of format " + std::to_string(header.formatVersion) + "; this game reads format " +
                std::to_string(ReplayHeader::kFormatVersion);
        return false;
    }
    if (!field("game")) return false;
    {
        const Words w(m_line);
        // A line without exactly one version word leaves the version empty, which the message
        // below words as "of no version".
        header.gameVersion = w.size() == 2 ? std::string(w[1]) : std::string();
    }
    if (header.gameVersion != gameVersion) {
        error = m_name + ": recorded by Blockshot " + (header.gameVersion.empty() ? "of no version" : header.gameVersion) +
                "; this is Blockshot " + std::string(gameVersion) + " and cannot play it";
        return false;
    }
    if (!field("seed")) return false;
    // The upper limit comes from the 32-bit type of the seed: 4294967296 does not fit, so Number
    // refuses it.
    if (const Words w(m_line); w.size() != 2 || !Number(w[1], header.seed)) {
        return fail("the seed is not a whole number from 0 to 4294967295");
    }
    if (!field("date")) return false;
    if (const Words w(m_line); w.size() != 2 || !ParseDate(w[1], header.date)) return fail("the date is not YYYY-MM-DD");
    if (!field("screen")) return false;
    if (const Words w(m_line); w.size() != 3 || !Number(w[1], header.screen.x) || !Number(w[2], header.screen.y) ||
                               header.screen.x < 100.0f || header.screen.y < 100.0f || header.screen.x > 16384.0f ||
                               header.screen.y > 16384.0f) {
        return fail("the screen is not WIDTH HEIGHT from 100 to 16384");
    }
    // Settings are optional, so the loop reads until a line is something else. That line is
    // already in m_line and is the save line checked below, which must not be preceded by another
    // read.
    for (;;) {
        if (!next()) return false;
        const Words w(m_line);
        if (w.empty() || w[0] != "setting") break;
        if (w.size() != 3 || !SettingWord(w[1], true) || !SettingWord(w[2], false)) {
            return fail("a setting needs a NAME (a-z, 0-9, -) and one VALUE");
        }
        for (const ReplaySetting& s : header.settings) {
            if (s.name == w[1]) return fail("the setting '" + std::string(w[1]) + "' is given twice");
        }
        // Tested before adding, so a list may hold exactly kMaxSettings entries and the next one
        // is refused.
        if (header.settings.size() >= kMaxSettings) return fail("more than " + std::to_string(kMaxSettings) + " settings");
        header.settings.push_back({std::string(w[1]), std::string(w[2])});
    }
    const Words w(m_line);
    if (w.empty() || w[0] != "save") return fail("expected the 'save' line of the header");
    if (w.size() != 2) return fail("the save line needs 'none' or the record in hex");
    // "none" cannot be mistaken for a record, as n and o are not hex digits. It leaves saveRecord
    // without a value, meaning there was no save file.
    if (w[1] == "none") {
        header.saveRecord.reset();
    } else {
        std::string bytes;
        if (!ParseHex(w[1], bytes)) return fail("the save record is not hex");
        header.saveRecord = std::move(bytes);
    }
    return true;
}

// Ends the reading for good: later calls of Next return false at once. The frame count becomes
// that of the last accepted event, so what came before the fault can still be played.
bool ReplayReader::Damaged(const std::string& why) {
    m_finished = true;
    m_frames = m_lastFrame;
    m_damage = m_name + ":" + std::to_string(m_lineNumber) + ": the replay breaks at frame " + std::to_string(m_lastFrame) +
               ": " + why;
    return false;
}

// False means either the end mark or damage; finished() is true after both, and only damage()
// tells them apart. Before a replay is opened it is false as well.
bool ReplayReader::Next(ReplayEvent& event) {
    if (m_finished || !m_in) return false;
    if (!NextLine()) return Damaged("the recording stops without its end mark (cut short)");
    if (m_lineTooLong) return Damaged("a line longer than " + std::to_string(kMaxLineBytes) + " bytes");
    const Words w(m_line);
    if (w.empty()) return Damaged("an empty line");
    if (w[0] == "end") {
        long long frames = 0;
        // The frame count may equal the last event's frame, because a run banked as the game
        // closed carries the number of frames played. A negative count fails too, since
        // m_lastFrame is never below 0.
        if (w.size() != 3 || !Number(w[1], frames) || frames < m_lastFrame || frames > kMaxFrames) {
            return Damaged("the end mark needs FRAMES (no fewer than the last event's, at most " + std::to_string(kMaxFrames) +
                           ") and the save hash");
        }
        // Set before the trailing lines are checked, so that damage found there is placed at the
        // final frame and the whole recording still counts as playable.
        m_lastFrame = frames;
        // Copied into a string of its own because w points into m_line, which the loop below
        // overwrites. A dash stands for an unknown hash.
        const std::string hash = w[2] == "-" ? std::string() : std::string(w[2]);
        // Empty lines after the end mark are let through; other content is damage.
        while (NextLine()) {
            if (!m_line.empty() || m_lineTooLong) return Damaged("more after the end mark");
        }
        m_finished = true;
        m_frames = frames;
        m_finalSaveHash = hash;
        return false;
    }
    std::string why;
    // Cleared so that nothing of the caller's previous event shows through in fields this line
    // does not set.
    event = ReplayEvent{};
    if (!ParseEvent(w, event, why)) return Damaged(why);
    // Several events may share a frame, but frames never go back; ReplayPlayer relies on this
    // order when it stops at the first event of a later frame.
    if (event.frame < m_lastFrame) return Damaged("frame " + std::to_string(event.frame) + " comes after a later one");
    // Counts the events of the current frame: frames 3, 3, 4 give 1, 2, 1.
    m_eventsInFrame = event.frame == m_lastFrame ? m_eventsInFrame + 1 : 1;
    if (m_eventsInFrame > kMaxEventsPerFrame) {
        return Damaged("more than " + std::to_string(kMaxEventsPerFrame) + " events in one frame");
    }
    m_lastFrame = event.frame;
    return true;
}

namespace {

// True even for a damaged replay, whose earlier events are kept; callers have to look at
// out.damage.
bool ReadAll(ReplayReader& reader, Replay& out) {
    out.header = reader.header();
    ReplayEvent event;
    while (reader.Next(event)) out.events.push_back(event);
    out.frames = reader.frames();
    out.finalSaveHash = reader.finalSaveHash();
    out.damage = reader.damage();
    return true;
}

}  // namespace

bool ReplayReader::Read(const std::filesystem::path& file, std::string_view gameVersion, Replay& out, std::string& error) {
    // Emptied first, so a refused replay does not leave an earlier one in `out`.
    out = Replay{};
    ReplayReader reader;
    return reader.Open(file, gameVersion, error) && ReadAll(reader, out);
}

bool ReplayReader::Parse(std::string_view text, const std::string& name, std::string_view gameVersion, Replay& out,
                         std::string& error) {
    out = Replay{};
    ReplayReader reader;
    // Copies the text because the stream needs a string of its own, while `text` is only a view.
    return reader.OpenText(std::string(text), name, gameVersion, error) && ReadAll(reader, out);
}

}  // namespace engine
