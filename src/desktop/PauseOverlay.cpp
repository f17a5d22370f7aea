#include "desktop/PauseOverlay.h"

#include "core/GameDataManager.h"
#include "desktop/DialogLook.h"
#include "gameplay/BulletMove.h"
#include "gameplay/PlayerMove.h"
#include "gameplay/UIGamePanel.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiBuilder.h"
#include "pool/PoolManager.h"

namespace blockshot {

PauseOverlay& PauseOverlay::Build(engine::Scene& scene) {
    engine::GameObject& root = DialogLook::Backdrop(scene, "PauseOverlay");
    auto& overlay = root.AddComponent<PauseOverlay>();
    // The backdrop is a button too: a click anywhere resumes.
    root.AddComponent<engine::Button>().onClick.AddListener([&overlay] { overlay.Resume(); });
    DialogLook::Title(scene, root, "PAUSED", 300.0f);
    DialogLook::Caption(scene, root, kCaption, 170.0f);
    DialogLook::AddButton(scene, root, "Resume", "RESUME", "button_green", -60.0f).onClick.AddListener([&overlay] { overlay.Resume(); });
    DialogLook::AddButton(scene, root, "Main", "MAIN MENU", "button", -260.0f).onClick.AddListener([&overlay] { overlay.ToMainMenu(); });
    root.SetActive(false);
    return overlay;
}

bool PauseOverlay::paused() const { return gameObject().activeSelf(); }

void PauseOverlay::Pause() {
    if (paused()) return;
    scene().clock().SetPaused(true);
    DialogLook::BringToFront(scene(), gameObject());
    gameObject().SetActive(true);
}

void PauseOverlay::Resume() {
    if (!paused()) return;
    scene().clock().SetPaused(false);
    gameObject().SetActive(false);
}

void PauseOverlay::ToMainMenu() {
    Resume();
    GameDataManager* data = GameDataManager::Instance();
    if (!data || !data->m_bIsMovement) return;
    // What a death does to the field, without the death: power-ups end, the blocks are
    // listed for clearing, the bullets go back to the pool, and the run is banked.
    PlayerMove* ship = scene().FindObjectOfType<PlayerMove>();
    if (ship) ship->AtOnceUpdateItemTime();
    UIGamePanel::GetEnemyUnit();
    data->m_bIsMovement = false;
    if (PoolManager* pool = PoolManager::Instacne()) {
        for (engine::GameObject* bullet : data->m_listObjBullet) {
            if (bullet->activeSelf()) pool->Recycle(bullet);
        }
    }
    BulletMove::m_bIsInit = true;
    if (ship) ship->BackToMainPage();
}

}  // namespace blockshot
