#pragma once
// Voices as OpenAL sources on the default device (OpenAL Soft). Each clip is
// uploaded once into a buffer, shared by every voice that plays it, and
// freed once the clip is gone.
#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioBackend.h"

namespace engine {

class OpenAlBackend final : public AudioBackend {
 public:
  // nullptr, with the reason in `error`, when no device or context opens.
  static std::unique_ptr<OpenAlBackend> Open(std::string& error);
  ~OpenAlBackend() override;

  std::string_view name() const override { return "OpenAL"; }
  const std::string& deviceName() const { return deviceName_; }

  VoiceId CreateVoice() override;
  void DestroyVoice(VoiceId voice) override;
  void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) override;
  void SetGain(VoiceId voice, float gain) override;
  void SetPitch(VoiceId voice, float pitch) override;
  void SetLooping(VoiceId voice, bool loop) override;
  void Play(VoiceId voice) override;
  void Pause(VoiceId voice) override;
  void Stop(VoiceId voice) override;
  bool IsPlaying(VoiceId voice) override;
  bool IsPaused(VoiceId voice) override;
  float GetTime(VoiceId voice) override;
  void SetTime(VoiceId voice, float seconds) override;

 private:
  struct Buffer {
    std::weak_ptr<const AudioClip> clip;
    unsigned int id = 0;
  };
  struct Voice {
    unsigned int source = 0;
    std::shared_ptr<const AudioClip> clip;
  };
  OpenAlBackend() = default;
  unsigned int BufferFor(const std::shared_ptr<const AudioClip>& clip);
  void FreeUnusedBuffers();
  Voice& Get(VoiceId voice);
  int State(VoiceId voice);

  void* device_ = nullptr;   // ALCdevice
  void* context_ = nullptr;  // ALCcontext
  std::string deviceName_;
  std::map<const AudioClip*, Buffer> buffers_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
