#include "gameplay/Field.h"

#include <stdexcept>

#include "audio/AudioController.h"
#include "core/GameDataManager.h"
#include "platform/scene/Scene.h"
#include "pool/PoolManager.h"

namespace blockshot::Field {

engine::Vector2 ScreenSize(const engine::Component& component) { return component.scene().screenSize(); }

float Scale(const engine::Component& component) { return ScreenSize(component).x / kReferenceWidth; }

engine::Random& Random(const engine::Component& component) {
    engine::Random* random = component.scene().services().random;
    if (!random) throw std::logic_error("the play field needs the scene's random service");
    return *random;
}

GameDataManager& Data() {
    GameDataManager* data = GameDataManager::Instance();
    if (!data) throw std::logic_error("the play field needs the game data manager");
    return *data;
}

PoolManager& Pool() {
    PoolManager* pool = PoolManager::Instacne();
    if (!pool) throw std::logic_error("the play field needs the object pool");
    return *pool;
}

void PlaySound(std::string_view name) {
    if (AudioController* audio = AudioController::Instance()) audio->SoundPlay(name, AudioController::m_fMainVolume);
}

}  // namespace blockshot::Field
