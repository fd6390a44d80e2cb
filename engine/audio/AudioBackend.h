#pragma once
// Where sound goes: voices that each play one clip. Implemented over OpenAL
// Soft and by a silent backend that keeps time. All calls on the main thread.
#include <cstdint>
#include <memory>
#include <string_view>

namespace engine {

class AudioClip;

class AudioBackend {
 public:
  using VoiceId = std::uint32_t;

  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;

  virtual VoiceId CreateVoice() = 0;
  virtual void DestroyVoice(VoiceId voice) = 0;

  // Setting a clip stops the voice and rewinds it.
  virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
  virtual void SetGain(VoiceId voice, float gain) = 0;
  // Playback speed (and pitch); 0 holds the position still.
  virtual void SetPitch(VoiceId voice, float pitch) = 0;
  virtual void SetLooping(VoiceId voice, bool loop) = 0;

  // Plays from the current position: the start after Stop or the end of a
  // clip, the same place after Pause.
  virtual void Play(VoiceId voice) = 0;
  virtual void Pause(VoiceId voice) = 0;
  // Stops and rewinds.
  virtual void Stop(VoiceId voice) = 0;

  // False when paused, stopped or run out.
  virtual bool IsPlaying(VoiceId voice) = 0;
  virtual bool IsPaused(VoiceId voice) = 0;
  // Seconds into the clip.
  virtual float GetTime(VoiceId voice) = 0;
  virtual void SetTime(VoiceId voice, float seconds) = 0;
};

// The process-wide backend. The first use opens the default OpenAL device;
// when none opens it logs why and falls back to the silent backend.
class AudioDevice {
 public:
  static std::shared_ptr<AudioBackend> Backend();
  // From now on (sources made earlier keep theirs).
  static void UseBackend(std::shared_ptr<AudioBackend> backend);
  // Silence that keeps time by the current World's real time: for headless
  // runs and tests.
  static void UseNullBackend();
  // Lets the current backend go (the device closes once no source holds it).
  static void Shutdown();
};

}  // namespace engine
