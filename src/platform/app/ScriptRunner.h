#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class EventSystem;
class GameObject;
class LocalRewardedVideoService;
class Scene;

// Plays a QA script in the running game, one command at a time, between frames:
//   click PATH        press and release a button or toggle found by node path
//   drag DX           a finger on the field moved DX pixels sideways
//   wait SECONDS      let game time pass
//   await PATH SECONDS  let game time pass until the node is shown; fails if it is not
//                     within SECONDS (a run's end, say, whose moment depends on the screen)
//   key NAME [SECONDS]  press a key (SDL's name: Right, Escape, Return), hold it that long
//                     (default: one frame), release it
//   type TEXT         type TEXT as the keyboard would, one character an event
//   screenshot FILE   write what the player sees as a PNG
//   ad load|fail|earn|close   drive the stand-in video service (load or fail before the
//                     game asks for a video decides that one)
//   print PATH        "PATH = TEXT" for a text label, else "PATH = active" / "inactive"
//   rect PATH         "PATH rect = LEFT TOP WIDTH HEIGHT": where the node is on the screen,
//                     in screen pixels from the top-left corner (for a tester's taps)
//   # comment
// Paths start at any node of the scene ("UIMainPanel/Game"). A bad line stops the script
// with its line number, before anything runs for a syntax error, when reached for a path.
class ScriptRunner {
public:
    struct Hooks {
        std::function<bool(const std::string& file)> screenshot;  // false on failure
        LocalRewardedVideoService* ads = nullptr;
        std::function<void(const std::string& line)> print;
    };

    // Reads and checks the whole script; false with `error` ("FILE:LINE: ...") on a bad line.
    bool LoadFile(const std::filesystem::path& file, std::string& error);
    bool LoadText(const std::string& text, const std::string& name, std::string& error);

    // Runs commands until one needs frames to pass. Call once before each frame.
    // False once the script has failed (see error()).
    bool Advance(Scene& scene, EventSystem& events, const Hooks& hooks);
    // One frame of `dt` has passed.
    void FramePassed(float dt);

    bool finished() const { return m_next >= m_commands.size() && m_waitLeft <= 0.0 && m_heldKey == 0 && !m_awaiting; }
    bool failed() const { return !m_error.empty(); }
    const std::string& error() const { return m_error; }

    // The node a script path names: a root, or the first node in hierarchy order (active
    // ones first) whose name is the path's first part and under which the rest is found.
    static GameObject* FindPath(Scene& scene, std::string_view path);

private:
    enum class Op { Click, Drag, Wait, Await, Key, Type, Screenshot, Ad, Print, Rect };
    struct Command {
        Op op;
        std::string arg;
        double number = 0.0;
        int line = 0;
        int code = 0;  // Key: the SDL keycode
    };

    bool Fail(const Command& c, const std::string& message);

    std::string m_name;
    std::vector<Command> m_commands;
    std::size_t m_next = 0;
    double m_waitLeft = 0.0;
    const Command* m_awaiting = nullptr;  // an await command still looking for its node
    double m_awaitLeft = 0.0;
    int m_heldKey = 0;  // pressed by a key command, released when its hold is over
    std::string m_error;
};

}  // namespace engine
