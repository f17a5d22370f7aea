#pragma once
#include <array>

#include "screens/UIBasePanel.h"

namespace engine {
class Text;
}

namespace blockshot {

// The play screen: finds the field's fixed nodes, lays out the three starting rows at every
// run start, shows the run score and raises the fall speed every five seconds while shown.
class UIGamePanel : public UIBasePanel {
public:
    // "Game/CrumpleZone": where bullets leave their hit effects.
    static inline engine::GameObject* m_transCrumpleZone = nullptr;

    engine::Text* m_score = nullptr;
    std::array<engine::GameObject*, 3> m_transEnemy{};
    engine::GameObject* m_player = nullptr;
    float m_fScore = 0.0f;  // the score last written to the label

    void OnInit() override;
    // Places the three rows at their start heights and fills them from row definition 1.
    void SetEnemy();
    // Refreshes the label when the run score has grown.
    void ScoreToText();
    // Appends every active block of the scene to the game data manager's block list.
    static void GetEnemyUnit();

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
};

}  // namespace blockshot
