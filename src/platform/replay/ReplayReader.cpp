#include "platform/replay/ReplayReader.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/replay/ReplayText.h"
#include "platform/text/FloatChars.h"

namespace engine {

namespace {

constexpr float kMaxCoordinate = 1e6f;

// The next line of the text, without its line break (a stray '\r' included).
class Lines {
public:
    explicit Lines(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& line) {
        if (m_pos >= m_text.size()) return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        m_pos = end + 1;
        ++m_number;
        return true;
    }
    int number() const { return m_number; }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_number = 0;
};

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < line.size()) {
        const std::size_t end = std::min(line.find(' ', pos), line.size());
        if (end > pos) words.push_back(line.substr(pos, end - pos));
        pos = end + 1;
    }
    return words;
}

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

bool ParseDate(std::string_view text, Date& out) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    if (!Number(text.substr(0, 4), out.year) || !Number(text.substr(5, 2), out.month) || !Number(text.substr(8, 2), out.day)) {
        return false;
    }
    return out.month >= 1 && out.month <= 12 && out.day >= 1 && out.day <= 31;
}

bool ParseHex(std::string_view text, std::string& out) {
    if (text.size() % 2 != 0) return false;
    out.clear();
    out.reserve(text.size() / 2);
    for (std::size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        if (ec != std::errc() || ptr != text.data() + i + 2) return false;
        out.push_back(static_cast<char>(value));
    }
    return true;
}

// The header: fixed lines in a fixed order. Any fault is a refusal.
bool ParseHeader(Lines& lines, const std::string& name, std::string_view gameVersion, ReplayHeader& header,
                 std::string& error) {
    auto fail = [&](const std::string& why) {
        error = name + ":" + std::to_string(lines.number()) + ": " + why;
        return false;
    };
    auto field = [&](std::string_view key, std::vector<std::string_view>& words) {
        std::string_view line;
        if (!lines.Next(line)) return fail("the replay ends inside its header");
        words = Words(line);
        if (words.empty() || words[0] != key) return fail("expected the '" + std::string(key) + "' line of the header");
        return true;
    };

    std::string_view first;
    const std::string_view magic = ReplayText::kMagic;
    if (!lines.Next(first) || first.substr(0, magic.size()) != magic) {
        error = name + ": not a Blockshot replay";
        return false;
    }
    const std::vector<std::string_view> version = Words(first.substr(magic.size()));
    if (version.size() != 1 || !Number(version[0], header.formatVersion)) {
        return fail("no format version after '" + std::string(magic) + "'");
    }
    if (header.formatVersion != ReplayHeader::kFormatVersion) {
        error = name + ": a replay of format " + std::to_string(header.formatVersion) + "; this game reads format " +
                std::to_string(ReplayHeader::kFormatVersion);
        return false;
    }
    std::vector<std::string_view> w;
    if (!field("game", w)) return false;
    header.gameVersion = w.size() == 2 ? std::string(w[1]) : std::string();
    if (header.gameVersion != gameVersion) {
        error = name + ": recorded by Blockshot " + (header.gameVersion.empty() ? "of no version" : header.gameVersion) +
                "; this is Blockshot " + std::string(gameVersion) + " and cannot play it";
        return false;
    }
    if (!field("seed", w)) return false;
    if (w.size() != 2 || !Number(w[1], header.seed)) return fail("the seed is not a whole number from 0 to 4294967295");
    if (!field("date", w)) return false;
    if (w.size() != 2 || !ParseDate(w[1], header.date)) return fail("the date is not YYYY-MM-DD");
    if (!field("screen", w)) return false;
    if (w.size() != 3 || !Number(w[1], header.screen.x) || !Number(w[2], header.screen.y) || header.screen.x < 100.0f ||
        header.screen.y < 100.0f || header.screen.x > 16384.0f || header.screen.y > 16384.0f) {
        return fail("the screen is not WIDTH HEIGHT from 100 to 16384");
    }
    if (!field("save", w)) return false;
    if (w.size() != 2) return fail("the save line needs 'none' or the record in hex");
    if (w[1] == "none") {
        header.saveRecord.reset();
    } else {
        std::string bytes;
        if (!ParseHex(w[1], bytes)) return fail("the save record is not hex");
        header.saveRecord = std::move(bytes);
    }
    return true;
}

bool UpOrDown(std::string_view word, bool& down) {
    if (word != "down" && word != "up") return false;
    down = word == "down";
    return true;
}

// The input of an event line (its words after the frame number); false with `why`.
bool ParseInput(const std::vector<std::string_view>& w, InputEvent& input, std::string& why) {
    const std::string_view kind = w[1];
    auto bad = [&](const char* shape) {
        why = std::string(kind) + " needs " + shape;
        return false;
    };
    if (const auto pointer = ReplayText::PointerKindOf(kind)) {
        input.kind = InputKind::Pointer;
        input.pointer.kind = *pointer;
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
bool ParseEvent(const std::vector<std::string_view>& w, ReplayEvent& event, std::string& why) {
    if (w.size() < 2 || !Number(w[0], event.frame) || event.frame < 0 || event.frame > ReplayReader::kMaxFrames) {
        why = "a line must start with a frame number";
        return false;
    }
    const std::string_view kind = w[1];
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

bool ReplayReader::Read(const std::filesystem::path& file, std::string_view gameVersion, Replay& out, std::string& error) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) {
        error = file.string() + ": cannot read the replay (" + ec.message() + ")";
        return false;
    }
    if (size > kMaxFileBytes) {
        error = file.string() + ": too large for a replay";
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in && !in.eof()) {
        error = file.string() + ": cannot read the replay";
        return false;
    }
    return Parse(text, file.string(), gameVersion, out, error);
}

bool ReplayReader::Parse(std::string_view text, const std::string& name, std::string_view gameVersion, Replay& out,
                         std::string& error) {
    out = Replay{};
    Lines lines(text);
    if (!ParseHeader(lines, name, gameVersion, out.header, error)) return false;

    long long lastFrame = 0;
    auto damaged = [&](const std::string& why) {
        out.frames = lastFrame;
        out.damage = name + ":" + std::to_string(lines.number()) + ": the replay breaks at frame " +
                     std::to_string(lastFrame) + ": " + why;
        return true;
    };
    std::string_view line;
    std::string why;
    while (lines.Next(line)) {
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) return damaged("an empty line");
        if (w[0] == "end") {
            long long frames = 0;
            if (w.size() != 3 || !Number(w[1], frames) || frames < lastFrame || frames > kMaxFrames) {
                return damaged("the end mark needs FRAMES (no fewer than the last event's) and the save hash");
            }
            lastFrame = frames;
            out.frames = frames;
            out.finalSaveHash = w[2] == "-" ? std::string() : std::string(w[2]);
            while (lines.Next(line)) {
                if (!line.empty()) return damaged("more after the end mark");
            }
            return true;
        }
        ReplayEvent event;
        if (!ParseEvent(w, event, why)) return damaged(why);
        if (event.frame < lastFrame) return damaged("frame " + std::to_string(event.frame) + " comes after a later one");
        lastFrame = event.frame;
        out.events.push_back(event);
    }
    return damaged("the recording stops without its end mark (cut short)");
}

}  // namespace engine
