#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class Text;
}

namespace blockshot {

class RunRecords;

// The records where a player looks for them after a run: on the main screen the best and
// last run's scores at the bottom (none before the first run) and "NEW BEST" over them when
// the last run beat the best; on the end screen "NEW BEST" while the run's score (doubled or
// not) is above the best. A first run has no best to beat, so it is never called one.
class ScreenRecords : public engine::Component {
public:
    static ScreenRecords& AttachToMainScreen(engine::GameObject& mainScreen, RunRecords& records);
    static ScreenRecords& AttachToEndScreen(engine::GameObject& endScreen, RunRecords& records);

    void Refresh();

protected:
    void OnEnable() override;
    void Update() override;

private:
    static engine::GameObject& AddBadge(engine::GameObject& screen, float y, float scale);

    RunRecords* m_records = nullptr;
    engine::Text* m_scores = nullptr;    // main screen only
    engine::GameObject* m_newBest = nullptr;
    bool m_endScreen = false;
    float m_shownBest = -1.0f;
    float m_shownLast = -1.0f;
    std::string m_text;  // the scores line, kept for the next run's
};

}  // namespace blockshot
