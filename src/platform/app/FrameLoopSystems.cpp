// Binding the frame's stages to the real systems lives apart from the loop itself, so a test
// that drives the loop with its own stages links none of them.
#include "platform/anim/AnimationSystem.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/render/Renderer.h"
#include "platform/physics/Physics2D.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/LayoutSystem.h"

namespace engine {

FrameLoop::FrameLoop(Scene& scene, const FrameSystems& systems) : FrameLoop(scene, StagesFor(systems)) {}

FrameStages FrameLoop::StagesFor(const FrameSystems& systems) {
    FrameStages stages;
    if (EventSystem* events = systems.events) stages.input = [events](Scene& scene) { events->ProcessPending(scene); };
    if (Physics2D* physics = systems.physics) stages.fixedStep = [physics](float dt) { physics->Simulate(dt); };
    if (AnimationSystem* animation = systems.animation) stages.animate = [animation](float dt) { animation->Advance(dt); };
    if (LayoutSystem* layout = systems.layout) stages.layout = [layout](Scene& scene) { layout->Apply(scene); };
    if (Renderer* renderer = systems.renderer) stages.render = [renderer](Scene& scene) { renderer->Render(scene); };
    return stages;
}

}  // namespace engine
