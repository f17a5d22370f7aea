#include "gameplay/CrumpleZone.h"

#include "core/Define.h"
#include "gameplay/Field.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"
#include "pool/PoolManager.h"

namespace blockshot {

void CrumpleZone::OnEnable() {
    const engine::GameObject& effect = gameObject();
    if (effect.CompareTag(Define::CrumplezoneTag)) {
        Field::PlaySound(Define::SoundHit);
    } else if (effect.CompareTag(Define::PlayerDeathTag)) {
        Field::PlaySound(Define::SoundDeath);
    } else if (effect.CompareTag(Define::ExcellentTag)) {
        Field::PlaySound(Define::SoundExcellent);
    }
}

void CrumpleZone::OnAnimationEvent(std::string_view eventName) {
    if (eventName == kEndEvent) SetCrumpleZoneAnimation();
}

void CrumpleZone::SetCrumpleZoneAnimation() {
    if (auto* animator = GetComponent<engine::Animator>()) animator->SetInteger(engine::Animator::kIndexParameter, 0);
    Field::Pool().Recycle(&gameObject());
}

}  // namespace blockshot
