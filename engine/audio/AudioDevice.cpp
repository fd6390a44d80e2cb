/*
 * Keeps the one backend that the process shares and chooses it on first request, trying OpenAL and
 * then silence. Replacing or dropping it only changes what later calls to Backend return.
 */
#include "engine/audio/AudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/OpenAlBackend.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

std::shared_ptr<AudioBackend>& Current() {
  static std::shared_ptr<AudioBackend> backend;
  return backend;
}

}  // namespace

std::shared_ptr<AudioBackend> AudioDevice::Backend() {
  std::shared_ptr<AudioBackend>& backend = Current();
  if (backend) return backend;
  std::string error;
  if (auto openAl = OpenAlBackend::Open(error)) {
    Log("Audio: playing through OpenAL device \"" + openAl->deviceName() + "\"");
    backend = std::move(openAl);
  } else {
    LogWarning("Audio: " + error + "; sounds are silent");
    // The fallback is stored like a real device, so OpenAL is not tried again until Shutdown
    // empties the slot.
    backend = std::make_shared<NullAudioBackend>();
  }
  return backend;
}

void AudioDevice::UseBackend(std::shared_ptr<AudioBackend> backend) { Current() = std::move(backend); }

void AudioDevice::UseNullBackend() { Current() = std::make_shared<NullAudioBackend>(); }

void AudioDevice::Shutdown() { Current().reset(); }

}  // namespace engine
