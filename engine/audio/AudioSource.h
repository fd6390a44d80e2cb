#pragma once
// AudioSource: plays a clip on the audio device. Play starts the clip from
// its beginning, also when it is already playing, but a paused clip goes on
// from where it was paused (as UnPause does); PlayOneShot layers a clip
// over whatever plays and leaves the main clip alone. isPlaying covers both
// and is false while paused. Disabling the source stops it; with playOnAwake
// (the default) enabling it plays its clip.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour {
  ENGINE_COMPONENT(AudioSource)

 public:
  AudioSource() = default;
  // A copy has the settings, silent until played.
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Stops what the main clip was doing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // 0..1
  float pitch() const { return pitch_; }
  void SetPitch(float pitch);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  void Play();
  void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
  // Holds the main clip where it is; UnPause goes on from there.
  void Pause();
  void UnPause();
  // Stops and rewinds the main clip and ends every one-shot.
  void Stop();

  bool isPlaying() const;
  // Seconds into the main clip.
  float time() const;
  void SetTime(float seconds);

  // "clip" (a resource path), "volume", "pitch", "loop", "mute", "playOnAwake".
  void Configure(const Properties& properties) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct OneShot {
    AudioBackend::VoiceId voice;
    float volumeScale;
  };
  AudioBackend& Device();
  AudioBackend::VoiceId MainVoice();
  float Gain(float scale = 1) const { return mute_ ? 0 : volume_ * scale; }
  void DropFinishedOneShots() const;

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  float pitch_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnAwake_ = true;

  // The backend this source plays on; kept so a later switch of the device
  // never meets voices it did not make.
  std::shared_ptr<AudioBackend> backend_;
  AudioBackend::VoiceId voice_ = 0;
  mutable std::vector<OneShot> oneShots_;
};

// Makes the audio components creatable by name for templates.
void RegisterAudioComponents();

}  // namespace engine
