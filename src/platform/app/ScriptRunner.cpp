/*
 * Parses a line-based script into commands, then plays them against a live scene by posting input
 * events and reading nodes. Loading stops at the first line with bad syntax, while node paths are
 * looked up only when a command runs. Advance, called before a frame, runs commands until one sets
 * m_waitLeft or m_awaiting; FramePassed, called after the frame, counts the time down so that a
 * later Advance can go on. A failure while playing fills m_error, and Advance then returns false
 * until a script loads successfully.
 */
#include "platform/app/ScriptRunner.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/ads/LocalRewardedVideoService.h"
#include "platform/scene/Scene.h"
#include "platform/text/FloatChars.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Text.h"

namespace engine {

namespace {

// The carriage return counts as blank, so a line ended by CRLF parses like one ended by LF. A line
// of blanks alone gives an empty string.
std::string Trim(const std::string& s) {
    const auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string::npos) return {};
    const auto end = s.find_last_not_of(" \t\r");
    return s.substr(begin, end - begin + 1);
}

// The longest wait and the widest drag a script may ask for: far beyond any screen or any QA
// scene, and short of numbers that would overflow the game's floats or never end.
constexpr double kMaxWaitSeconds = 3600.0;
constexpr double kMaxDragPixels = 100000.0;

// A finite decimal number within [-limit, limit].
bool ParseNumber(const std::string& text, double limit, double& out) {
    // On false, out may already hold the rejected number, so a caller must not rely on it.
    return FromChars(text, out) && std::isfinite(out) && std::fabs(out) <= limit;
}

// Script text in a message, printable whatever bytes the file holds.
std::string Escaped(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The backslash is escaped as well, so a \x in the result always starts an escaped byte: a
        // tab becomes \x09 and a backslash \x5c.
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    return out;
}

// Depth-first search that tries a node before its children. With activeOnly, both the node
// matching first and the node found at the end of rest must be active in the hierarchy. A node
// that matches first but has no rest below it does not end the search: its own children are still
// tried.
GameObject* FindUnder(GameObject& node, std::string_view first, std::string_view rest, bool activeOnly) {
    if (node.name() == first && (!activeOnly || node.activeInHierarchy())) {
        GameObject* found = rest.empty() ? &node : node.Find(rest);
        if (found && (!activeOnly || found->activeInHierarchy())) return found;
    }
    for (std::size_t i = 0; i < node.childCount(); ++i) {
        if (GameObject* found = FindUnder(*node.child(i), first, rest, activeOnly)) return found;
    }
    return nullptr;
}

// The cast drops the fraction, so 3600.0 reads "3600" and not "3600.000000".
std::string Limit(double value) { return std::to_string(static_cast<long long>(value)); }

// %g drops trailing zeros: 90.0 reads "90" and 0.5 stays "0.5".
std::string Seconds(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

bool ScriptRunner::LoadFile(const std::filesystem::path& file, std::string& error) {
    std::error_code ec;
    // On Linux a folder can open as a stream and fail only when read, so it gets its own message
    // first. With ec the check does not throw; a missing file gives false here and is reported by
    // the open below.
    if (std::filesystem::is_directory(file, ec)) {
        error = Escaped(file.string()) + ": a folder, not a script";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = Escaped(file.string()) + ": cannot read the script";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Only the input stream is checked. Inserting an empty buffer sets failbit on text, yet an
    // empty script is valid and loads with no commands.
    if (in.bad()) {
        error = Escaped(file.string()) + ": cannot read the script";
        return false;
    }
    return LoadText(text.str(), file.string(), error);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& name, std::string& error) {
    m_name = Escaped(name);
    m_commands.clear();
    std::istringstream lines(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(lines, raw)) {
        ++lineNo;
        const std::string line = Trim(raw);
        // A # starts a comment only as the first character after blanks; later in a line it
        // belongs to the argument. Skipped lines have still been counted, so messages match the
        // file.
        if (line.empty() || line[0] == '#') continue;
        const auto space = line.find_first_of(" \t");
        const std::string word = line.substr(0, space);
        // The argument keeps its inner blanks: "key Left Shift 0.5" gives the word "key" and the
        // argument "Left Shift 0.5".
        const std::string arg = space == std::string::npos ? std::string() : Trim(line.substr(space));
        auto bad = [&](const std::string& why) {
            error = m_name + ":" + std::to_string(lineNo) + ": " + why;
            return false;
        };
        // Click is only a starting value: a branch that reaches push_back has set its own op.
        Command c{Op::Click, arg, 0.0, lineNo};
        if (word == "click" || word == "print" || word == "rect") {
            if (arg.empty()) return bad(word + " needs a node path");
            c.op = word == "click" ? Op::Click : word == "print" ? Op::Print : Op::Rect;
        } else if (word == "drag") {
            if (!ParseNumber(arg, kMaxDragPixels, c.number)) {
                return bad("drag needs a number of pixels from -" + Limit(kMaxDragPixels) + " to " + Limit(kMaxDragPixels) +
                           " (got '" + Escaped(arg) + "')");
            }
            c.op = Op::Drag;
        } else if (word == "wait") {
            if (!ParseNumber(arg, kMaxWaitSeconds, c.number) || c.number < 0) {
                return bad("wait needs a time from 0 to " + Limit(kMaxWaitSeconds) + " seconds (got '" + Escaped(arg) + "')");
            }
            c.op = Op::Wait;
        } else if (word == "await") {
            // The last blank separates path from time, so a node name may contain spaces. An
            // argument with no blank lacks one of the two and is refused.
            const auto last = arg.find_last_of(" \t");
            if (last == std::string::npos || !ParseNumber(arg.substr(last + 1), kMaxWaitSeconds, c.number) || c.number < 0) {
                return bad("await needs a node path and a time from 0 to " + Limit(kMaxWaitSeconds) + " seconds, e.g. await UIEndPanel/Panel 90");
            }
            c.arg = Trim(arg.substr(0, last));
            c.op = Op::Await;
        } else if (word == "key") {
            // NAME [SECONDS]: the name is SDL's, which may hold a space ("Left Shift").
            std::string name = arg;
            double seconds = 0.0;
            const auto last = arg.find_last_of(" \t");
            // A last word that is no number stays in the name: "Left Shift" is kept whole with a
            // hold of 0, while "Left Shift 0.5" gives "Left Shift" held for 0.5 s.
            if (last != std::string::npos && ParseNumber(arg.substr(last + 1), kMaxWaitSeconds, seconds)) name = Trim(arg.substr(0, last));
            if (name.empty()) return bad("key needs a key name, e.g. key Right 0.5");
            if (seconds < 0) return bad("key needs a hold from 0 to " + Limit(kMaxWaitSeconds) + " seconds");
            c.code = SDL_GetKeyFromName(name.c_str());
            if (c.code == SDLK_UNKNOWN) return bad("no key named '" + Escaped(name) + "' (names as SDL spells them: Left, Right, Escape, Return, Space, P)");
            c.op = Op::Key;
            c.number = seconds;
        } else if (word == "type") {
            // TEXT: typed as the keyboard would, one character at a time.
            if (arg.empty()) return bad("type needs the text to type, e.g. type Ana");
            c.op = Op::Type;
        } else if (word == "screenshot") {
            if (arg.empty()) return bad("screenshot needs a file name");
            c.op = Op::Screenshot;
        } else if (word == "ad") {
            // The word is checked here because Advance compares it with these same four and has no
            // branch for another.
            if (arg != "load" && arg != "fail" && arg != "earn" && arg != "close") {
                return bad("ad needs load, fail, earn or close");
            }
            c.op = Op::Ad;
        } else {
            return bad("unknown command '" + Escaped(word) + "'");
        }
        m_commands.push_back(std::move(c));
    }
    m_next = 0;
    m_heldKey = 0;
    m_waitLeft = 0.0;
    // An await pointer refers to an element of m_commands, whose contents have just been replaced.
    m_awaiting = nullptr;
    m_error.clear();
    return true;
}

GameObject* ScriptRunner::FindPath(Scene& scene, std::string_view path) {
    const auto slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // The whole scene is searched for active nodes first, so an active match under a later root
    // beats an inactive one under an earlier root. The second pass lets a click say "is not shown"
    // instead of "no node".
    for (bool activeOnly : {true, false}) {
        for (std::size_t i = 0; i < scene.rootCount(); ++i) {
            if (GameObject* found = FindUnder(*scene.root(i), first, rest, activeOnly)) return found;
        }
    }
    return nullptr;
}

// Returns false so that Advance can report and stop in one statement. The line number comes from
// the command passed in, as m_next has already moved past it.
bool ScriptRunner::Fail(const Command& c, const std::string& message) {
    m_error = m_name + ":" + std::to_string(c.line) + ": " + message;
    return false;
}

bool ScriptRunner::Advance(Scene& scene, EventSystem& events, const Hooks& hooks) {
    if (failed()) return false;
    // A key with no hold takes two frames: one Advance posts the press, the next posts the
    // release, and the following command runs in the one after that.
    if (m_waitLeft <= 0.0 && m_heldKey != 0) {
        events.Post(InputEvent::Key(m_heldKey, false));
        m_heldKey = 0;
        m_waitLeft = 1e-9;  // the release lands in the next frame, before anything else
    }
    if (m_awaiting) {
        GameObject* node = FindPath(scene, m_awaiting->arg);
        if (!node || !node->activeInHierarchy()) {
            // The time is looked at only after the node, so a node that appears in the very frame
            // that uses up the limit still counts.
            if (m_awaitLeft > 0.0) return true;
            return Fail(*m_awaiting, "'" + Escaped(m_awaiting->arg) + "' was not shown within " + Seconds(m_awaiting->number) + " s");
        }
        m_awaiting = nullptr;
    }
    // Commands that need no frame, such as print, rect, type or "wait 0", run one after another
    // within a single call.
    while (m_waitLeft <= 0.0 && !m_awaiting && m_next < m_commands.size()) {
        const Command& c = m_commands[m_next++];
        switch (c.op) {
            case Op::Click: {
                GameObject* node = FindPath(scene, c.arg);
                if (!node) return Fail(c, "no node '" + Escaped(c.arg) + "'");
                if (!node->activeInHierarchy()) return Fail(c, "'" + Escaped(c.arg) + "' is not shown");
                // The centre is given relative to the pivot: with pivot (0, 0) and size 200 x 80
                // the local point is (100, 40), with pivot (0.5, 0.5) it is (0, 0).
                const Vector2 at = node->transform().TransformPoint(
                    {(0.5f - node->transform().pivot().x) * node->transform().size().x,
                     (0.5f - node->transform().pivot().y) * node->transform().size().y});
                events.PostPointer({PointerKind::Down, at, 0});
                events.PostPointer({PointerKind::Up, at, 0});
                m_waitLeft = 1e-9;  // the press lands in the next frame
                break;
            }
            case Op::Drag: {
                // A finger on the lower field, away from the score and the buttons.
                const Vector2 screen = scene.screenSize();
                // World y grows upward, so 0.3 is measured from the bottom. On a 1080 x 1920
                // screen "drag -200" goes from (540, 576) to (340, 576).
                const Vector2 from{screen.x * 0.5f, screen.y * 0.3f};
                const Vector2 to{from.x + static_cast<float>(c.number), from.y};
                events.PostPointer({PointerKind::Down, from, 1});
                events.PostPointer({PointerKind::Move, to, 1});
                events.PostPointer({PointerKind::Up, to, 1});
                m_waitLeft = 1e-9;
                break;
            }
            case Op::Wait:
                m_waitLeft = c.number;
                break;
            case Op::Await: {
                GameObject* node = FindPath(scene, c.arg);
                if (node && node->activeInHierarchy()) break;
                // The pointer stays valid because playing does not change m_commands; only loading
                // does.
                m_awaiting = &c;
                m_awaitLeft = c.number;
                break;
            }
            case Op::Key:
                events.Post(InputEvent::Key(c.code, true));
                m_heldKey = c.code;
                // A hold of 0 is raised to a tiny wait, so the loop stops here and a frame sees
                // the key down before its release is posted.
                m_waitLeft = std::max(c.number, 1e-9);
                break;
            case Op::Type:
                for (std::size_t i = 0; i < c.arg.size();) {
                    // Bytes of the form 10xxxxxx continue a UTF-8 character and must stay in the
                    // same event: C3 A9 is sent as one event of two bytes.
                    std::size_t length = 1;
                    while (i + length < c.arg.size() && (static_cast<unsigned char>(c.arg[i + length]) & 0xC0) == 0x80) ++length;
                    events.Post(InputEvent::Text(std::string_view(c.arg).substr(i, length)));
                    i += length;
                }
                break;
            case Op::Screenshot:
                // A run without a screenshot hook fails here just as a failed write does, whereas
                // print and rect without a print hook go on silently.
                if (!hooks.screenshot || !hooks.screenshot(c.arg)) return Fail(c, "could not write '" + Escaped(c.arg) + "'");
                break;
            case Op::Ad: {
                if (!hooks.ads) return Fail(c, "this run has no stand-in video service");
                if (c.arg == "load") hooks.ads->Decide(AdDecision::Load);
                if (c.arg == "fail") hooks.ads->Decide(AdDecision::Fail);
                if (c.arg == "earn") hooks.ads->Decide(AdDecision::Earn);
                if (c.arg == "close") hooks.ads->Decide(AdDecision::Close);
                m_waitLeft = 1e-9;  // its notice is delivered in the next frame
                break;
            }
            case Op::Print: {
                GameObject* node = FindPath(scene, c.arg);
                if (!node) return Fail(c, "no node '" + Escaped(c.arg) + "'");
                std::string out = c.arg + " = ";
                if (const Text* text = node->GetComponent<Text>()) {
                    out += text->text();
                } else {
                    out += node->activeInHierarchy() ? "active" : "inactive";
                }
                if (hooks.print) hooks.print(out);
                break;
            }
            case Op::Rect: {
                GameObject* node = FindPath(scene, c.arg);
                if (!node) return Fail(c, "no node '" + Escaped(c.arg) + "'");
                Vector2 corners[4];
                node->transform().WorldCorners(corners);
                // World y grows upward from the bottom; a page's and a picture's grow downward.
                const float top = scene.screenSize().y - corners[2].y;
                char out[64];
                std::snprintf(out, sizeof out, " rect = %.0f %.0f %.0f %.0f", corners[0].x, top, corners[2].x - corners[0].x,
                              corners[2].y - corners[0].y);
                if (hooks.print) hooks.print(c.arg + out);
                break;
            }
        }
    }
    return true;
}

// A wait of 1e-9 lies below the cut-off of 1e-6, so it ends after one frame even when dt is 0. The
// time left for an await has no such rounding; Advance compares it with zero.
void ScriptRunner::FramePassed(float dt) {
    if (m_awaiting) m_awaitLeft -= dt;
    if (m_waitLeft <= 0.0) return;
    m_waitLeft -= dt;
    // Frames of 1/60 s do not add up to round seconds exactly.
    if (m_waitLeft < 1e-6) m_waitLeft = 0.0;
}

}  // namespace engine
