/*
 * Hands the AudioSource type to the given component registry under its own name.
 */
#include "platform/audio/RegisterAudioComponents.h"

#include "platform/audio/AudioSource.h"
#include "platform/resources/ComponentRegistry.h"

namespace engine {

void RegisterAudioComponents(ComponentRegistry& registry) { registry.Register<AudioSource>("AudioSource"); }

}  // namespace engine

