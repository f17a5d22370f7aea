#pragma once
#include <filesystem>
#include <array>
#include <string>

#include "challenge/BoardClient.h"
#include "challenge/DetailLines.h"

namespace engine {
class Button;
class GameObject;
class Scene;
class Text;
}  // namespace engine

namespace blockshot {

class DesktopShell;
class NameEntry;

// SUBMIT on a daily try's end card: the try's kept replay goes to the board under the
// player's name (asked for the first time, then kept in the player's settings.json), and
// the card says that it is on its way, then the verified score and place, or the board's
// reason for refusing it, or that the board cannot be reached. Nothing goes out before
// SUBMIT. NAME beside it changes the name the next tries go under.
class DailySubmit {
public:
    // `playerFolder` holds the settings.json the name is kept in (a try plays in a scratch
    // folder of its own, whose settings are thrown away).
    DailySubmit(engine::Scene& scene, BoardClient& board, DesktopShell& shell, std::filesystem::path playerFolder);
    DailySubmit(const DailySubmit&) = delete;
    DailySubmit& operator=(const DailySubmit&) = delete;

    // The end card (made with a SUBMIT) and the try it offers to send.
    void Offer(engine::GameObject& card, std::filesystem::path replayFile);
    // SUBMIT pressed.
    void Press();
    // NAME pressed: the name card again, with the name as it is; OK keeps the new one for
    // the tries sent from then on and sends nothing.
    void ChangeName();

private:
    void AskName(bool sendAfter);
    void NameChosen(const std::string& name);
    void NameCancelled();
    void Send();
    void Received(const SubmitOutcome& outcome);
    void Say(const std::string& status, const std::string& detail);
    void ShowDetail(const std::string& detail);
    void ShowCard();

    engine::Scene& m_scene;
    BoardClient& m_board;
    DesktopShell& m_shell;
    std::filesystem::path m_playerFolder;
    std::filesystem::path m_replayFile;
    engine::GameObject* m_card = nullptr;
    engine::Button* m_submit = nullptr;
    engine::Button* m_name = nullptr;
    engine::Text* m_status = nullptr;
    std::array<engine::Text*, kDetailLines> m_details{};
    NameEntry* m_entry = nullptr;
    bool m_sending = false;
    bool m_sendAfterName = false;
};

}  // namespace blockshot
