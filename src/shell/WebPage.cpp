#include "shell/WebPage.h"

#include <emscripten.h>

#include "core/GameDataManager.h"

namespace blockshot {

namespace {

EM_JS(void, TellRunInProgress, (int playing), {
    Module["runInProgress"] = playing != 0;
    if (!playing && Module["onRunEnded"]) Module["onRunEnded"]();
});

}  // namespace

void WebPage::FramePlayed() {
    const GameDataManager* data = GameDataManager::Instance();
    const bool playing = data && data->m_bIsMovement;
    if (playing == m_runInProgress) return;
    m_runInProgress = playing;
    TellRunInProgress(playing ? 1 : 0);
}

}  // namespace blockshot
