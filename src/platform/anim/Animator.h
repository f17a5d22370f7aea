#pragma once
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/resources/ComponentProps.h"
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

namespace engine {

class PropsReader;

class AnimationSystem;
class CanvasGroup;
class Image;

struct AnimatorStateDef {
    std::string name;
    int index = 0;  // the value of "Index" that leads here (never 0: 0 is the idle state)
    AnimationClip clip;
};

struct AnimatorDef {
    std::vector<AnimatorStateDef> states;
    int defaultIndex = 0;  // "Index" each time the animator is enabled
};

// A small state machine driven by the integer parameter "Index": from any state, "Index" n
// leads to the state bound to n, and 0 to the idle state "New State" (which plays nothing and
// puts back whatever of scale, alpha and sprite the state it leaves animated, as the object
// had them when it woke). A value bound to no state leaves the current state playing; setting
// the current state's own value again does not restart it. The change happens at the next
// Advance.
//
// Each time the animator is enabled (a pooled effect taken out again) its parameters go back
// to their defaults and the default state starts from its first frame, applied at once.
// A non-looping clip that has played delivers its end event once to every component of the
// object (Component::OnAnimationEvent) and then holds its last frame until "Index" changes.
// Offsets are applied as deltas to the local position, so the game may place the object
// while it animates; the applied offset is taken back when the state ends or the animator is
// disabled.
//
// Template schema (times in seconds, offsets in design units multiplied by the canvas scale):
//   {"type": "Animator", "defaultIndex": 1,
//    "states": [{"name": "Play", "index": 1,
//                "clip": {"duration": 0.4, "loop": false,
//                         "frames": ["boom_1", "boom_2"],
//                         "scale": [[0, 0.5], [0.4, 1.2]],        value: s or [sx, sy]
//                         "alpha": [[0, 1], [0.4, 0]],
//                         "offset": [[0, [0, 0]], [0.4, [0, 40]]],
//                         "endEvent": "SetCrumpleZoneAnimation"}}]}
// "states" and every key but "name", "index" and "clip.duration" are optional; names and
// indices are unique, indices are positive, keys ascend in time within [0, duration], and a
// looping clip needs a positive duration and no end event.
class Animator : public Component {
public:
    static constexpr std::string_view kIdleState = "New State";
    static constexpr std::string_view kIndexParameter = "Index";

    void SetInteger(std::string_view name, int value);
    // 0 for a parameter never set.
    int GetInteger(std::string_view name) const;

    bool IsInState(std::string_view name) const { return currentStateName() == name; }
    std::string_view currentStateName() const;
    // Seconds into the current state's clip (clamped to its duration once it has played).
    float stateTime() const { return m_stateTime; }
    // The current clip is changing the object's scale now: its scale keys still differ ahead.
    // A renderer draws those frames scaled rather than making a copy of every passing size.
    bool Scaling() const;

    const AnimatorDef& def() const { return m_def; }
    // Replaces the states (code-built animators); takes effect from the next enable.
    void Configure(AnimatorDef def);

    // The states as authored: offsets in design units, scaled when a build applies them.
    struct Props : ComponentProps {
        AnimatorDef def;
    };
    static Props Define(const PropsReader& reader);
    void Load(const ComponentProps& props, LoadContext& ctx) override;

    // One animation step of `dt` seconds: follow "Index", play the clip, send the end event.
    // Called by AnimationSystem.
    void Advance(float dt);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    const AnimatorStateDef* StateFor(int index) const;
    void Enter(const AnimatorStateDef* state);
    void Apply();
    void TakeBackOffset();
    void RestoreRest(const AnimationClip& clip);
    void SetAlpha(float alpha);

    AnimatorDef m_def;
    // "Index" is there from the build: a pooled animator first enabled minutes into play then
    // only sets it, and a frame of play makes nothing.
    std::vector<std::pair<std::string, int>> m_parameters{{std::string(kIndexParameter), 0}};
    const AnimatorStateDef* m_state = nullptr;  // nullptr: the idle state
    float m_stateTime = 0.0f;
    bool m_ended = false;

    AnimationSystem* m_system = nullptr;  // where it is registered while enabled
    Image* m_image = nullptr;
    CanvasGroup* m_canvasGroup = nullptr;
    // What the object looked like when it woke: the idle state puts it back.
    const Sprite* m_restSprite = nullptr;
    Vector2 m_restScale{1.0f, 1.0f};
    float m_restAlpha = 1.0f;
    Vector2 m_appliedOffset{};
};

}  // namespace engine
