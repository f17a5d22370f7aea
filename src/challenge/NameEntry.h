#pragma once
#include <functional>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/ui/InputEvent.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebTextPrompt.h"
#endif

namespace engine {
class Scene;
class Text;
}  // namespace engine

namespace blockshot {

class DesktopShell;

// "YOUR NAME" over everything: the player types the name the daily board shows for them,
// checked by the board's own rules before OK takes it. Typing comes as text input (the
// keyboard with its layout), Backspace takes back a character, and a pad spells with X, Y, RB
// and LB (PadAlphabet), as the card's hint says; OK and CANCEL are buttons like any other, for
// the pointer, the keys and the pad. The name is shown as plain text.
// In the browser the name is typed into the page's own field over the card, the one way a
// phone shows its keyboard; its OK and CANCEL act as the card's.
class NameEntry : public engine::Component, public engine::IInputListener {
public:
    // Builds the card, hidden, as a root of the scene.
    static NameEntry& Build(engine::Scene& scene, std::function<void(const std::string&)> chosen,
                            std::function<void()> cancelled);

    bool open() const;
    void Open(std::string name);
    // Opens with the player's name over everything the shell shows: its keys and pad work
    // the card alone, and the keys that type are not commands, until it closes.
    void OpenOn(DesktopShell& shell);
    // OK: a good name closes the card and goes to `chosen`; else the card says what is wrong.
    void Ok();
    void Cancel();
    const std::string& name() const { return m_name; }

    void OnInput(const engine::InputEvent& event) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
#ifdef __EMSCRIPTEN__
    void Update() override;
#endif

private:
    void Close();
    void Type(std::string_view text);
    void Erase();
    void ReplaceLast(std::string_view character);
    // The last character turned by `step` (a pad's Y or RB); a first character if none.
    void Turn(std::string_view (*step)(std::string_view));
    std::string_view LastCharacter() const;
    void OnPadButton(int button);
    void ShowName();

    std::function<void(const std::string&)> m_chosen;
    std::function<void()> m_cancelled;
    DesktopShell* m_shell = nullptr;  // the one it was opened on, if any
    std::string m_name;
    engine::Text* m_field = nullptr;
    engine::Text* m_problem = nullptr;
#ifdef __EMSCRIPTEN__
    engine::WebTextPrompt m_prompt;
#endif
};

}  // namespace blockshot
