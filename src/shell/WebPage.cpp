#include "shell/WebPage.h"

#include <emscripten.h>

#include "core/GameDataManager.h"

namespace blockshot {

namespace {

EM_JS(void, TellRunInProgress, (int playing), {
    Module["runInProgress"] = playing != 0;
    if (Module["onRunInProgress"]) Module["onRunInProgress"]();
    if (!playing && Module["onRunEnded"]) Module["onRunEnded"]();
});

EM_JS(void, TellRunMoving, (int moving), { Module["runMoving"] = moving != 0; });

}  // namespace

void WebPage::FramePlayed(bool clockPaused) {
    const GameDataManager* data = GameDataManager::Instance();
    const bool playing = data && data->m_bIsMovement;
    const bool moving = playing && !clockPaused;
    if (moving != m_runMoving) {
        m_runMoving = moving;
        TellRunMoving(moving ? 1 : 0);
    }
    if (playing == m_runInProgress) return;
    m_runInProgress = playing;
    TellRunInProgress(playing ? 1 : 0);
}

}  // namespace blockshot
