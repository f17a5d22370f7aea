#pragma once
#include <array>
#include <string>

#include "challenge/BoardClient.h"
#include "platform/scene/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace blockshot {

// Today's daily board on the main screen, between the logo and PLAY: the top ten in two
// columns and the player's own place. Asked for each time the main screen comes up (never
// per frame); shown only once the board has answered, so without a network the screen is
// as it always was. Names are drawn as the plain text they are.
class BoardPanel : public engine::Component {
public:
    static constexpr int kRows = 10;

    // Adds the panel, hidden, to the main screen; `playerName` may be empty (not asked yet).
    static BoardPanel& Attach(engine::GameObject& mainScreen, BoardClient& board, const std::string* playerName);

    // Asks the board again, as the screen's showing does: a new name has a place of its own.
    // An answer to an earlier ask that comes after it is not shown.
    void Ask();

    // What the board answered.
    void Show(const DayBoard& board);

protected:
    void OnEnable() override;

private:
    struct Row {
        engine::Text* name = nullptr;
        engine::Text* score = nullptr;
    };

    engine::GameObject& Content() const;

    BoardClient* m_board = nullptr;
    const std::string* m_playerName = nullptr;  // the shell's settings: a name chosen later counts
    unsigned m_asks = 0;                         // the latest ask's number
    std::array<Row, kRows> m_rows{};
    engine::Text* m_empty = nullptr;
    engine::Text* m_you = nullptr;
};

}  // namespace blockshot
