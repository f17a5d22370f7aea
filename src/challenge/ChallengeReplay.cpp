#include "challenge/ChallengeReplay.h"

#include <charconv>
#include <cstdio>

#include "challenge/ChallengeDay.h"
#include "platform/replay/ReplayReader.h"

namespace blockshot {

namespace {

// The lines of a text, each without its line break; a last line without one counts too.
class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}
    bool Next(std::string_view& line) {
        if (m_pos >= m_text.size()) return false;
        std::size_t end = m_text.find('\n', m_pos);
        if (end == std::string_view::npos) end = m_text.size();
        line = m_text.substr(m_pos, end - m_pos);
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

bool WholeNumber(std::string_view word, long long& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return !word.empty() && ec == std::errc() && ptr == end;
}

// "key value" with exactly one space; the value is returned.
bool KeyValue(std::string_view line, std::string_view key, std::string_view& value) {
    if (line.size() <= key.size() + 1 || line.substr(0, key.size()) != key || line[key.size()] != ' ') return false;
    value = line.substr(key.size() + 1);
    return value.find(' ') == std::string_view::npos;
}

bool OnOff(std::string_view word, bool& out) {
    if (word != "on" && word != "off") return false;
    out = word == "on";
    return true;
}

}  // namespace

std::string ChallengeReplay::HeaderLines() const {
    std::string lines = std::string(kMagic) + " " + std::to_string(kFormatVersion) + "\n";
    lines += "game " + gameVersion + "\n";
    lines += "day " + ChallengeDay::Text(day) + "\n";
    lines += std::string("controls ") + (desktopControls ? "desktop" : "touch") + "\n";
    lines += std::string("follow-mouse ") + (followMouse ? "on" : "off") + "\n";
    return lines;
}

std::string ChallengeReplay::EndLine(long long frames, double score) {
    char line[64];
    std::snprintf(line, sizeof line, "end %lld %.0f\n", frames, score);
    return line;
}

bool ChallengeReplay::Parse(std::string_view text, std::string_view gameVersion, long long maxFrames,
                            ChallengeReplay& out, std::string& error) {
    out = ChallengeReplay{};
    LineReader lines(text);
    std::string_view line;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lines.number()) + ": " + why;
        return false;
    };
    auto header = [&](std::string_view key, std::string_view& value) {
        if (!lines.Next(line) || !KeyValue(line, key, value)) return fail("expected the '" + std::string(key) + "' line");
        return true;
    };

    std::string_view value;
    if (!lines.Next(line) || line.substr(0, std::string_view(kMagic).size()) != kMagic) {
        error = "not a daily challenge replay";
        return false;
    }
    if (line != std::string(kMagic) + " " + std::to_string(kFormatVersion)) {
        error = "a daily challenge replay of another format; this is format " + std::to_string(kFormatVersion);
        return false;
    }
    if (!header("game", value)) return false;
    if (value != gameVersion) {
        error = "recorded by Blockshot " + std::string(value) + "; this board plays Blockshot " + std::string(gameVersion);
        return false;
    }
    out.gameVersion = std::string(value);
    if (!header("day", value)) return false;
    const std::optional<engine::Date> day = ChallengeDay::Parse(value);
    if (!day) return fail("the day is not a date YYYY-MM-DD");
    out.day = *day;
    if (!header("controls", value)) return false;
    if (value != "desktop" && value != "touch") return fail("controls are desktop or touch");
    out.desktopControls = value == "desktop";
    if (!header("follow-mouse", value)) return false;
    if (!OnOff(value, out.followMouse)) return fail("follow-mouse is on or off");

    long long lastFrame = 0;
    std::string why;
    while (lines.Next(line)) {
        if (line.substr(0, 4) == "end ") {
            const std::size_t space = line.find(' ', 4);
            long long frames = 0;
            long long score = 0;
            if (space == std::string_view::npos || !WholeNumber(line.substr(4, space - 4), frames) ||
                !WholeNumber(line.substr(space + 1), score) || score < 0) {
                return fail("the end mark needs FRAMES SCORE");
            }
            if (frames <= lastFrame || frames > maxFrames) {
                return fail("the run's length must be after its last event and at most " + std::to_string(maxFrames) +
                            " frames");
            }
            out.frames = frames;
            out.score = static_cast<double>(score);
            while (lines.Next(line)) {
                if (!line.empty()) return fail("more after the end mark");
            }
            return true;
        }
        engine::ReplayEvent event;
        if (!engine::ReplayReader::ParseEventLine(line, event, why)) return fail(why);
        if (event.kind == engine::ReplayEvent::Kind::Run) return fail("a try's only run is its end mark");
        if (event.frame < lastFrame) return fail("events out of order");
        if (event.frame >= maxFrames) return fail("an event after the last frame allowed");
        if (event.kind == engine::ReplayEvent::Kind::FrameTime && event.frameTime != kFrameTime) {
            return fail("a challenge frame is always 1/60 s");
        }
        lastFrame = event.frame;
        out.events.push_back(event);
    }
    return fail("no end mark: the run was cut short");
}

}  // namespace blockshot
