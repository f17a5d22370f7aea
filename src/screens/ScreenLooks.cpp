#include "screens/ScreenLooks.h"

#include "feedback/RunHud.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/DrawAhead.h"

namespace blockshot {

void NameScreenLooksAhead(engine::DrawAhead& ahead, const engine::GameObject& screen) {
    ahead.AddTree(screen);
    if (const RunHud* hud = screen.GetComponentInChildren<RunHud>(true)) hud->NameIconsAhead(ahead);
}

}  // namespace blockshot
