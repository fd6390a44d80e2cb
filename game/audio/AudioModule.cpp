/*
 * Registers SoundManager, the audio module's one component, with the component registry.
 */
#include "game/audio/AudioModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/audio/SoundManager.h"

void RegisterAudioModule() { engine::ComponentRegistry::Register<SoundManager>(); }
