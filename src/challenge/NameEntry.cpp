#include "challenge/NameEntry.h"

#include <SDL.h>

#include "challenge/NameCheck.h"
#include "challenge/PadAlphabet.h"
#include "desktop/DesktopShell.h"
#include "desktop/DialogLook.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "screens/ButtonSound.h"

namespace blockshot {

namespace {

constexpr engine::Vector2 kCentre{0.5f, 0.5f};
constexpr engine::Color kFieldColour{0.10f, 0.12f, 0.30f, 1.0f};
constexpr engine::Color kProblemColour{1.0f, 0.55f, 0.45f, 1.0f};

bool ContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int CodePoints(std::string_view text) {
    int count = 0;
    for (const char c : text) count += ContinuationByte(c) ? 0 : 1;
    return count;
}

}  // namespace

NameEntry& NameEntry::Build(engine::Scene& scene, std::function<void(const std::string&)> chosen,
                            std::function<void()> cancelled) {
    engine::GameObject& root = DialogLook::Backdrop(scene, "NameEntry");
    if (auto* backdrop = root.GetComponent<engine::Image>()) backdrop->SetColor({0.02f, 0.02f, 0.06f, 1.0f});
    auto& entry = root.AddComponent<NameEntry>();
    entry.m_chosen = std::move(chosen);
    entry.m_cancelled = std::move(cancelled);
    DialogLook::Title(scene, root, "YOUR NAME", 380.0f, 80.0f);
    DialogLook::Caption(scene, root, "AS THE DAILY BOARD SHOWS IT", 280.0f);
    DialogLook::Caption(scene, root, "1 TO 16 CHARACTERS", 230.0f);
    engine::GameObject& field = engine::UiBuilder::AddChild(scene, root, "Field", kCentre, {0.0f, 130.0f}, {760.0f, 150.0f});
    field.AddComponent<engine::Image>().SetColor(kFieldColour);
    entry.m_field = &engine::UiBuilder::AddLabel(engine::UiBuilder::AddFill(scene, field, "Text"), "", 64.0f, scene.canvasScale());
    entry.m_field->SetBestFit(true, static_cast<int>(24.0f * scene.canvasScale()));
    engine::GameObject& problem = engine::UiBuilder::AddChild(scene, root, "Problem", kCentre, {0.0f, 30.0f}, {880.0f, 70.0f});
    entry.m_problem = &engine::UiBuilder::AddLabel(problem, "", 34.0f, scene.canvasScale());
    entry.m_problem->SetColor(kProblemColour);
    // A pad has no letters: which of its buttons spell, and the rows RB goes through.
    DialogLook::Caption(scene, root, "PAD: X ADDS  Y NEXT  LB ERASES", -40.0f);
    DialogLook::Caption(scene, root, "RB: ABC  abc  123  ?&!  \u00C0\u00C9  \u00E0\u00E9", -90.0f);
    DialogLook::AddButton(scene, root, "Ok", "OK", "button_green", -210.0f).onClick.AddListener([&entry] {
        PlayButtonSound();
        entry.Ok();
    });
    DialogLook::AddButton(scene, root, "Cancel", "CANCEL", "button", -400.0f).onClick.AddListener([&entry] {
        PlayButtonSound();
        entry.Cancel();
    });
    root.SetActive(false);
    return entry;
}

bool NameEntry::open() const { return gameObject().activeSelf(); }

void NameEntry::Open(std::string name) {
    m_name = std::move(name);
    m_problem->SetText("");
    ShowName();
    DialogLook::BringToFront(scene(), gameObject());
    gameObject().SetActive(true);
}

void NameEntry::OpenOn(DesktopShell& shell) {
    Open(shell.settings().playerName);
    m_shell = &shell;
    shell.SetTopCard({&gameObject(), "Ok", "Cancel"});
    shell.SetTakingText(true);
}

void NameEntry::Close() {
    gameObject().SetActive(false);
    if (m_shell) m_shell->SetTakingText(false);
    m_shell = nullptr;
}

void NameEntry::Ok() {
    const std::string problem = board::NameProblem(m_name);
    if (!problem.empty()) {
        m_problem->SetText(problem);
        return;
    }
    Close();
    if (m_chosen) m_chosen(m_name);
}

void NameEntry::Cancel() {
    Close();
    if (m_cancelled) m_cancelled();
}

void NameEntry::OnEnable() {
    if (engine::EventSystem* events = scene().services().events) events->AddListener(this);
#ifdef __EMSCRIPTEN__
    m_prompt.Open("YOUR NAME FOR THE DAILY BOARD", m_name);
#endif
}

void NameEntry::OnDisable() {
    if (engine::EventSystem* events = scene().services().events) events->RemoveListener(this);
#ifdef __EMSCRIPTEN__
    m_prompt.Close();
#endif
}

#ifdef __EMSCRIPTEN__
void NameEntry::Update() {
    std::string typed;
    switch (m_prompt.Take(typed)) {
        case engine::WebTextPrompt::Answer::Ok:
            m_name = typed;
            ShowName();
            if (const std::string problem = board::NameProblem(m_name); !problem.empty()) m_prompt.ShowProblem(problem);
            Ok();
            break;
        case engine::WebTextPrompt::Answer::Cancel: Cancel(); break;
        case engine::WebTextPrompt::Answer::None: break;
    }
}
#endif

void NameEntry::OnInput(const engine::InputEvent& event) {
    if (event.kind == engine::InputKind::Text) {
        Type(event.text);
    } else if (event.kind == engine::InputKind::Key && event.down && event.code == SDLK_BACKSPACE) {
        Erase();
    } else if (event.kind == engine::InputKind::ControllerButton && event.down) {
        OnPadButton(event.code);
    }
}

// X adds a character, Y turns the last one to the next of its row, RB to the same place in
// the next row (capitals, small letters, digits, marks, accented letters), LB takes it back.
// The d-pad, A and B stay the focus's, OK's and CANCEL's, as on every card.
void NameEntry::OnPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_X: Type(PadAlphabet::Start(LastCharacter())); break;
        case SDL_CONTROLLER_BUTTON_Y: Turn(PadAlphabet::Next); break;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: Turn(PadAlphabet::NextRow); break;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: Erase(); break;
        default: break;
    }
}

void NameEntry::Turn(std::string_view (*step)(std::string_view)) {
    const std::string_view last = LastCharacter();
    if (last.empty()) {
        Type(PadAlphabet::Start(last));
    } else {
        ReplaceLast(step(last));
    }
}

std::string_view NameEntry::LastCharacter() const {
    if (m_name.empty()) return {};
    std::size_t at = m_name.size() - 1;
    while (at > 0 && ContinuationByte(m_name[at])) --at;
    return std::string_view(m_name).substr(at);
}

// Unlike typing, a space may stand first for a moment here: the pad passes through it on
// its way along the marks, and OK says what is wrong if it stays.
void NameEntry::ReplaceLast(std::string_view character) {
    const std::string replacement(character);  // `character` may point into the name itself
    m_name.erase(m_name.size() - LastCharacter().size());
    m_name += replacement;
    m_problem->SetText("");
    ShowName();
}

void NameEntry::Type(std::string_view text) {
    // A name never starts with a space; and the Space that pressed SUBMIT may arrive as text.
    if (m_name.empty()) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    if (text.empty() || CodePoints(m_name) + CodePoints(text) > board::kMaxNameCharacters) return;
    m_name += text;
    m_problem->SetText("");
    ShowName();
}

void NameEntry::Erase() {
    if (m_name.empty()) return;
    m_name.erase(m_name.size() - LastCharacter().size());
    m_problem->SetText("");
    ShowName();
}

void NameEntry::ShowName() { m_field->SetText(m_name + "_"); }

}  // namespace blockshot
