#include "challenge/DailySubmit.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "challenge/DetailLines.h"
#include "challenge/NameEntry.h"
#include "core/GameDataManager.h"
#include "desktop/DesktopShell.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace blockshot {

namespace {

// On the terminal too, beside the try's own line, for whoever runs the game from a script.
void Report(const std::string& line) {
    std::printf("board: %s\n", line.c_str());
    std::fflush(stdout);
}

engine::Text* LabelAt(engine::GameObject& card, const char* path) {
    engine::GameObject* node = card.Find(path);
    return node ? node->GetComponent<engine::Text>() : nullptr;
}

}  // namespace

DailySubmit::DailySubmit(engine::Scene& scene, BoardClient& board, DesktopShell& shell, std::filesystem::path playerFolder)
    : m_scene(scene), m_board(board), m_shell(shell), m_playerFolder(std::move(playerFolder)) {}

void DailySubmit::Offer(engine::GameObject& card, std::filesystem::path replayFile) {
    m_card = &card;
    m_replayFile = std::move(replayFile);
    engine::GameObject* submit = card.Find("Submit");
    m_submit = submit ? submit->GetComponent<engine::Button>() : nullptr;
    engine::GameObject* name = card.Find("Name");
    m_name = name ? name->GetComponent<engine::Button>() : nullptr;
    m_status = LabelAt(card, "Status");
    for (std::size_t i = 0; i < m_details.size(); ++i) m_details[i] = LabelAt(card, kDetailNames[i]);
    ShowCard();
}

void DailySubmit::ShowCard() {
    // While a try is on its way a stray Return starts no new try (which would cut it off);
    // MAIN MENU by Esc stays a choice the player makes.
    m_shell.SetTopCard({m_card, m_sending ? nullptr : "Again", "Main"});
}

void DailySubmit::Press() {
    if (m_sending) return;
    if (m_shell.settings().playerName.empty()) {
        AskName(true);
        return;
    }
    Send();
}

void DailySubmit::ChangeName() {
    // The try on its way goes under the name it left with.
    if (!m_sending) AskName(false);
}

void DailySubmit::AskName(bool sendAfter) {
    if (!m_entry) {
        m_entry = &NameEntry::Build(
            m_scene, [this](const std::string& name) { NameChosen(name); }, [this] { NameCancelled(); });
    }
    m_sendAfterName = sendAfter;
    m_entry->OpenOn(m_shell);
}

void DailySubmit::NameChosen(const std::string& name) {
    ShowCard();
    m_shell.settings().playerName = name;
    // Kept in the player's own settings, beside their window and sound; a file that cannot
    // be written costs only the asking again next time.
    std::string problem;
    DesktopSettings kept = DesktopSettings::Load(m_playerFolder, problem);
    kept.playerName = name;
    const bool saved = kept.Save(m_playerFolder, problem);
    if (!saved) Say("YOUR NAME COULD NOT BE KEPT", problem);
    if (m_sendAfterName) {
        Send();
    } else if (saved) {
        // Beneath whatever the card last said of this try, which stays true.
        ShowDetail("THE BOARD WILL SHOW YOU AS " + name);
    }
}

void DailySubmit::NameCancelled() { ShowCard(); }

void DailySubmit::Send() {
    std::ifstream in(m_replayFile, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        Say("THE TRY COULD NOT BE READ", m_replayFile.string());
        return;
    }
    m_sending = true;
    ShowCard();
    if (m_submit) m_submit->SetInteractable(false);
    if (m_name) m_name->SetInteractable(false);
    Say("SENDING YOUR TRY...", "THE BOARD PLAYS IT AGAIN TO CHECK IT");
    m_board.Submit(m_shell.settings().playerName, text.str(), [this](const SubmitOutcome& outcome) { Received(outcome); });
}

void DailySubmit::Received(const SubmitOutcome& outcome) {
    m_sending = false;
    ShowCard();
    if (m_name) m_name->SetInteractable(true);
    switch (outcome.kind) {
        case SubmitOutcome::Kind::Accepted: {
            const std::string score = GameDataManager::StringSimple(static_cast<float>(outcome.entry.score));
            Say("VERIFIED " + score + ", PLACE " + std::to_string(outcome.entry.place), "ON THE BOARD AS " + m_shell.settings().playerName);
            Report("verified " + score + ", place " + std::to_string(outcome.entry.place));
            // One try on the board is enough: a second SUBMIT would only repeat it.
            if (engine::Text* label = m_submit ? LabelAt(m_submit->gameObject(), "Label") : nullptr) label->SetText("SUBMITTED");
            return;
        }
        case SubmitOutcome::Kind::Refused:
            Say("REFUSED BY THE BOARD", outcome.line);
            Report("refused: " + outcome.line);
            break;
        case SubmitOutcome::Kind::Unreachable:
            Say("THE BOARD CANNOT BE REACHED", outcome.line);
            Report("not reached: " + outcome.line);
            break;
    }
    if (m_submit) m_submit->SetInteractable(true);
}

void DailySubmit::Say(const std::string& status, const std::string& detail) {
    if (m_status) m_status->SetText(status);
    ShowDetail(detail);
}

void DailySubmit::ShowDetail(const std::string& detail) {
    const std::array<std::string, kDetailLines> lines = DetailLines(detail);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (m_details[i]) m_details[i]->SetText(lines[i]);
    }
}

}  // namespace blockshot
