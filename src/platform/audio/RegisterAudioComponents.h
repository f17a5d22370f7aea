#pragma once

namespace engine {

class ComponentRegistry;

// Makes "AudioSource" available to templates.
void RegisterAudioComponents(ComponentRegistry& registry);

}  // namespace engine
