#include "platform/anim/Animator.h"

#include "platform/resources/LoadContext.h"
#include "platform/resources/PropsReader.h"

#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorDefJson.h"
#include "platform/scene/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace engine {

void Animator::SetInteger(std::string_view name, int value) {
    for (auto& [key, v] : m_parameters) {
        if (key == name) {
            v = value;
            return;
        }
    }
    m_parameters.emplace_back(std::string(name), value);
}

int Animator::GetInteger(std::string_view name) const {
    for (const auto& [key, v] : m_parameters) {
        if (key == name) return v;
    }
    return 0;
}

std::string_view Animator::currentStateName() const { return m_state ? std::string_view(m_state->name) : kIdleState; }

void Animator::Configure(AnimatorDef def) {
    const bool running = m_system != nullptr;
    if (running) Enter(nullptr);  // the old states go away with the old definition
    m_state = nullptr;
    m_def = std::move(def);
    if (running) {
        SetInteger(kIndexParameter, m_def.defaultIndex);
        Enter(StateFor(m_def.defaultIndex));
    }
}

Animator::Props Animator::Define(const PropsReader& reader) {
    Props props;
    props.def = ParseAnimatorDef(reader);
    return props;
}

void Animator::Load(const ComponentProps& authored, LoadContext& ctx) {
    m_def = static_cast<const Props&>(authored).def;
    for (AnimatorStateDef& state : m_def.states) {
        for (Keyframe<Vector2>& key : state.clip.offset) key.value = key.value * ctx.canvasScale();
    }
}

void Animator::Awake() {
    m_image = GetComponent<Image>();
    m_canvasGroup = GetComponent<CanvasGroup>();
    m_restSprite = m_image ? m_image->sprite() : nullptr;
    m_restScale = transform().localScale().XY();
    m_restAlpha = m_canvasGroup ? m_canvasGroup->alpha() : (m_image ? m_image->color().a : 1.0f);
}

void Animator::OnEnable() {
    m_system = scene().services().animation;
    if (m_system) m_system->Add(*this);
    // Like a fresh controller: parameters back to their defaults, the default state from its
    // first frame, shown at once (a pooled effect must not flash its last frame).
    for (auto& [key, v] : m_parameters) v = 0;
    SetInteger(kIndexParameter, m_def.defaultIndex);
    Enter(StateFor(m_def.defaultIndex));
}

void Animator::OnDisable() {
    TakeBackOffset();
    if (m_system) m_system->Remove(*this);
    m_system = nullptr;
}

bool Animator::Scaling() const {
    if (!m_state) return false;
    const std::vector<Keyframe<Vector2>>& keys = m_state->clip.scale;
    // The key in force now (the first before it is held), then every later one.
    std::size_t from = 0;
    while (from + 1 < keys.size() && keys[from + 1].time <= m_stateTime) ++from;
    for (std::size_t i = from + 1; i < keys.size(); ++i) {
        if (keys[i].value.x != keys[from].value.x || keys[i].value.y != keys[from].value.y) return true;
    }
    return false;
}

const AnimatorStateDef* Animator::StateFor(int index) const {
    for (const AnimatorStateDef& s : m_def.states) {
        if (s.index == index) return &s;
    }
    return nullptr;
}

void Animator::Enter(const AnimatorStateDef* state) {
    TakeBackOffset();
    if (!state && m_state) RestoreRest(m_state->clip);
    m_state = state;
    m_stateTime = 0.0f;
    m_ended = false;
    if (m_state) Apply();
}

void Animator::Advance(float dt) {
    const int index = GetInteger(kIndexParameter);
    if (index == 0) {
        if (m_state) Enter(nullptr);
    } else if (const AnimatorStateDef* target = StateFor(index); target && target != m_state) {
        Enter(target);
    }
    if (!m_state || m_ended) return;

    const AnimationClip& clip = m_state->clip;
    m_stateTime += dt;
    if (clip.loop) {
        m_stateTime = std::fmod(m_stateTime, clip.duration);
    } else if (m_stateTime >= clip.duration) {
        m_stateTime = clip.duration;
        m_ended = true;
    }
    Apply();
    if (!m_ended || clip.endEvent.empty()) return;
    // Handlers may recycle the object or change "Index"; the event still reaches every
    // component, and the clip holds its last frame meanwhile.
    const std::string_view event = clip.endEvent;
    GameObject& object = gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) object.component(i).OnAnimationEvent(event);
}

void Animator::Apply() {
    const AnimationClip& clip = m_state->clip;
    const float t = m_stateTime;
    if (m_image && !clip.frames.empty()) m_image->SetSprite(clip.FrameAt(t));
    RectTransform& rect = transform();
    if (!clip.scale.empty()) {
        const Vector2 s = AnimationClip::Sample(clip.scale, t);
        rect.SetLocalScale({s.x, s.y, rect.localScale().z});
    }
    if (!clip.alpha.empty()) SetAlpha(AnimationClip::Sample(clip.alpha, t));
    if (!clip.offset.empty()) {
        const Vector2 offset = AnimationClip::Sample(clip.offset, t);
        rect.SetAnchoredPosition(rect.anchoredPosition() + (offset - m_appliedOffset));
        m_appliedOffset = offset;
    }
}

void Animator::TakeBackOffset() {
    if (m_appliedOffset == Vector2{}) return;
    RectTransform& rect = transform();
    rect.SetAnchoredPosition(rect.anchoredPosition() - m_appliedOffset);
    m_appliedOffset = {};
}

void Animator::RestoreRest(const AnimationClip& clip) {
    if (m_image && !clip.frames.empty()) m_image->SetSprite(m_restSprite);
    if (!clip.scale.empty()) {
        RectTransform& rect = transform();
        rect.SetLocalScale({m_restScale.x, m_restScale.y, rect.localScale().z});
    }
    if (!clip.alpha.empty()) SetAlpha(m_restAlpha);
}

void Animator::SetAlpha(float alpha) {
    if (m_canvasGroup) {
        m_canvasGroup->SetAlpha(alpha);
    } else if (m_image) {
        Color c = m_image->color();
        c.a = alpha;
        m_image->SetColor(c);
    }
}

}  // namespace engine
