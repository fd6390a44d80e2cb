#pragma once
// Silence that behaves like a device: a playing voice's position moves on
// with time × pitch, and a voice that does not loop stops at its clip's end.
// Time is the current World's real time since start-up (a manual clock in
// tests), or the steady clock when there is no World.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
 public:
  // `now` gives seconds; without one, the clock described above.
  explicit NullAudioBackend(std::function<double()> now = {});

  std::string_view name() const override { return "null"; }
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

  // What a listener would hear of the voice, and which voices exist: the
  // silent backend's stand-in for listening.
  float GetGain(VoiceId voice);
  std::vector<VoiceId> VoiceIds() const;

 private:
  struct Voice {
    std::shared_ptr<const AudioClip> clip;
    float gain = 1;
    float pitch = 1;
    bool loop = false;
    bool playing = false;
    bool paused = false;
    double position = 0;  // seconds into the clip at `since`
    double since = 0;     // when `position` was taken
  };
  Voice& Get(VoiceId voice);
  // Brings the position up to now and ends a finished voice.
  Voice& Update(VoiceId voice);

  std::function<double()> now_;
  std::map<VoiceId, Voice> voices_;
  VoiceId next_ = 1;
};

}  // namespace engine
