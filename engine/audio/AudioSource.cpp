/*
 * Plays one main clip and any number of overlapping one-shots, each on a backend voice of its own.
 * The fields hold the settings, and voices are made when needed: MainVoice creates the main one
 * and copies the settings into it, after which the setters update fields and live voices together.
 * The backend is fixed at first use, since voice ids mean something only to the backend that
 * issued them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/io/Resources.h"

namespace engine {

// Backend, voice and one-shots are left at their defaults, as two sources sharing a voice id would
// both destroy it.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_) {}

AudioSource::~AudioSource() {
  if (!backend_) return;
  for (const OneShot& shot : oneShots_) backend_->DestroyVoice(shot.voice);
  if (voice_) backend_->DestroyVoice(voice_);
}

AudioBackend& AudioSource::Device() {
  if (!backend_) backend_ = AudioDevice::Backend();
  return *backend_;
}

AudioBackend::VoiceId AudioSource::MainVoice() {
  // Zero stands for "no voice yet", which is also what the setters test before they touch the
  // backend.
  if (voice_) return voice_;
  AudioBackend& device = Device();
  voice_ = device.CreateVoice();
  device.SetClip(voice_, clip_);
  device.SetGain(voice_, Gain());
  device.SetPitch(voice_, pitch_);
  device.SetLooping(voice_, loop_);
  return voice_;
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  clip_ = std::move(clip);
  if (voice_) backend_->SetClip(voice_, clip_);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (voice_) backend_->SetGain(voice_, Gain());
  // Each shot keeps its own scale: at volume 0.5, a shot started with 0.5 plays at 0.25.
  for (const OneShot& shot : oneShots_) backend_->SetGain(shot.voice, Gain(shot.volumeScale));
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  // Reapplies the gain to all voices. Gain gives 0 while muted and volume_ itself is kept, so
  // unmuting restores the old loudness.
  SetVolume(volume_);
}

void AudioSource::SetPitch(float pitch) {
  pitch_ = pitch;
  if (voice_) backend_->SetPitch(voice_, pitch_);
  for (const OneShot& shot : oneShots_) backend_->SetPitch(shot.voice, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_) backend_->SetLooping(voice_, loop_);
}

void AudioSource::Play() {
  if (!clip_) {
    LogWarning(gameObject()->name() + ": AudioSource.Play without a clip");
    return;
  }
  AudioBackend::VoiceId voice = MainVoice();
  // Stop rewinds, so a playing clip starts over; a paused one skips this and resumes in place.
  if (!backend_->IsPaused(voice)) backend_->Stop(voice);
  backend_->Play(voice);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
  if (!clip) {
    LogWarning(gameObject()->name() + ": AudioSource.PlayOneShot without a clip");
    return;
  }
  // Clears out ended voices first, so repeated shots do not pile up. Without a backend the list is
  // still empty and the sweep touches nothing.
  DropFinishedOneShots();
  AudioBackend& device = Device();
  AudioBackend::VoiceId voice = device.CreateVoice();
  device.SetClip(voice, std::move(clip));
  device.SetGain(voice, Gain(volumeScale));
  device.SetPitch(voice, pitch_);
  device.Play(voice);
  oneShots_.push_back({voice, volumeScale});
}

void AudioSource::Pause() {
  if (voice_) backend_->Pause(voice_);
}

void AudioSource::UnPause() {
  if (voice_ && backend_->IsPaused(voice_)) backend_->Play(voice_);
}

void AudioSource::Stop() {
  if (voice_) backend_->Stop(voice_);
  for (const OneShot& shot : oneShots_) backend_->DestroyVoice(shot.voice);
  oneShots_.clear();
}

// Const because isPlaying calls it, which is why oneShots_ is mutable. Voices are destroyed inside
// the predicate, just before their entries are erased.
void AudioSource::DropFinishedOneShots() const {
  std::erase_if(oneShots_, [this](const OneShot& shot) {
    if (backend_->IsPlaying(shot.voice)) return false;
    backend_->DestroyVoice(shot.voice);
    return true;
  });
}

bool AudioSource::isPlaying() const {
  // A source that has never needed the backend cannot be playing, and asking does not open the
  // device.
  if (!backend_) return false;
  DropFinishedOneShots();
  return (voice_ && backend_->IsPlaying(voice_)) || !oneShots_.empty();
}

float AudioSource::time() const { return voice_ ? backend_->GetTime(voice_) : 0; }

void AudioSource::SetTime(float seconds) {
  if (!clip_) return;
  AudioBackend::VoiceId voice = MainVoice();
  backend_->SetTime(voice, seconds);
}

void AudioSource::OnEnable() {
  if (playOnAwake_ && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::Configure(const Properties& properties) {
  if (properties.Has("clip")) {
    std::string path = properties.String("clip");
    clip_ = Resources::Load<AudioClip>(path);
    if (!clip_) LogWarning(properties.Context() + ": AudioSource clip \"" + path + "\" not found; no clip");
  }
  // Missing keys keep the present values, and volume is held to 0..1 as in SetVolume.
  volume_ = std::clamp(properties.Float("volume", volume_), 0.0f, 1.0f);
  pitch_ = properties.Float("pitch", pitch_);
  loop_ = properties.Bool("loop", loop_);
  mute_ = properties.Bool("mute", mute_);
  playOnAwake_ = properties.Bool("playOnAwake", playOnAwake_);
}

void RegisterAudioComponents() { ComponentRegistry::Register<AudioSource>(); }

}  // namespace engine
