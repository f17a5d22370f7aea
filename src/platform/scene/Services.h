#pragma once

namespace engine {

class Device;
class DrawAhead;
class Random;
class ResourceStore;
class Physics2D;
class AnimationSystem;
class AudioSystem;
class EventSystem;
class RewardedVideoService;

// The machine-facing subsystems a scene's components may reach. Owned by the app (or a test
// harness), which outlives the scene; any of them may be absent in a narrow test.
struct Services {
    Device* device = nullptr;
    Random* random = nullptr;
    ResourceStore* resources = nullptr;
    Physics2D* physics = nullptr;
    AnimationSystem* animation = nullptr;
    AudioSystem* audio = nullptr;
    EventSystem* events = nullptr;
    RewardedVideoService* ads = nullptr;
    DrawAhead* drawAhead = nullptr;  // what the game will draw, named ahead for the renderer
};

}  // namespace engine
