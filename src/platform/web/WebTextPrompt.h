#pragma once
#include <string>

namespace engine {

// A line of text asked of the player through the page's own input field. A phone shows its
// keyboard only for a field of the page, never for the canvas, so the page lays one over
// the game with OK and CANCEL (web/page/prompt.js). What the player did waits in the page
// until the game takes it, once a frame; the keys typed into the field reach the page alone.
class WebTextPrompt {
public:
    enum class Answer { None, Ok, Cancel };

    WebTextPrompt() = default;
    WebTextPrompt(const WebTextPrompt&) = delete;
    WebTextPrompt& operator=(const WebTextPrompt&) = delete;
    ~WebTextPrompt() { Close(); }

    // Shows the field holding `text` under `title`.
    void Open(const std::string& title, const std::string& text);
    void Close();
    // Why the text cannot be taken, under the field; the field stays open for a change.
    void ShowProblem(const std::string& problem);
    bool open() const { return m_open; }

    // What the player did since the last call: OK with `text` set to the field's text,
    // CANCEL, or nothing (then nothing is allocated).
    Answer Take(std::string& text);

private:
    bool m_open = false;
};

}  // namespace engine
