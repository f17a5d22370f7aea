#pragma once
#include "platform/scene/Scene.h"

// One frame of the scene alone, in the engine's frame order (no physics, input or drawing):
// what the lifecycle tests need to see which hooks run when.
inline void StepSceneFrame(engine::Scene& scene) {
    scene.clock().BeginFrame(1.0f / 60.0f);
    scene.RunStarts();
    scene.RunUpdates();
    scene.RunTimers();
    scene.FlushDestroys();
}
