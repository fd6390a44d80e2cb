/*
 * Imitates playback without making sound. No timer runs: each voice stores a position and the time
 * it was last brought up to date, and Update advances it whenever the voice is asked about or
 * changed. Changes to pitch, looping or play state therefore count only from that moment on. Gain
 * is merely stored, as it has no effect on time.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/base/Assert.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

double DefaultNow() {
  // With a World, time follows that World; otherwise it counts seconds from the first call made
  // without one.
  if (World::CurrentOrNull()) return Time::realtimeAsDouble();
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

NullAudioBackend::NullAudioBackend(std::function<double()> now) : now_(now ? std::move(now) : DefaultNow) {}

AudioBackend::VoiceId NullAudioBackend::CreateVoice() {
  VoiceId id = next_++;
  voices_[id] = Voice{};
  return id;
}

void NullAudioBackend::DestroyVoice(VoiceId voice) { voices_.erase(voice); }

NullAudioBackend::Voice& NullAudioBackend::Get(VoiceId voice) {
  auto it = voices_.find(voice);
  ENGINE_ASSERT(it != voices_.end(), "audio voice used after DestroyVoice or never made");
  return it->second;
}

NullAudioBackend::Voice& NullAudioBackend::Update(VoiceId voice) {
  Voice& v = Get(voice);
  const double now = now_();
  if (v.playing) {
    // Two seconds at pitch 1.5 add 3 seconds of clip. If the clip loops and lasts 2.5, the
    // remainder below leaves the position at 0.5.
    v.position += (now - v.since) * v.pitch;
    const double length = v.clip ? v.clip->length() : 0;
    if (v.position >= length) {
      // The length test keeps fmod from dividing by zero, which would give NaN; an empty or
      // missing clip simply ends.
      if (v.loop && length > 0) {
        v.position = std::fmod(v.position, length);
      } else {
        v.playing = false;
        v.position = 0;
      }
    }
  }
  // Moved on for silent voices too, so time spent paused or stopped is not added after the next
  // Play.
  v.since = now;
  return v;
}

void NullAudioBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  Voice& v = Update(voice);
  v.clip = std::move(clip);
  v.playing = v.paused = false;
  v.position = 0;
}

void NullAudioBackend::SetGain(VoiceId voice, float gain) { Get(voice).gain = gain; }

void NullAudioBackend::SetPitch(VoiceId voice, float pitch) {
  // Rebase first so the old pitch counts up to now.
  Update(voice).pitch = std::max(pitch, 0.0f);
}

void NullAudioBackend::SetLooping(VoiceId voice, bool loop) { Update(voice).loop = loop; }

void NullAudioBackend::Play(VoiceId voice) {
  Voice& v = Update(voice);
  if (!v.clip) return;
  v.playing = true;
  v.paused = false;
}

void NullAudioBackend::Pause(VoiceId voice) {
  Voice& v = Update(voice);
  // A voice that is stopped or has run out does not become paused.
  if (!v.playing) return;
  v.playing = false;
  v.paused = true;
}

void NullAudioBackend::Stop(VoiceId voice) {
  Voice& v = Update(voice);
  v.playing = v.paused = false;
  v.position = 0;
}

bool NullAudioBackend::IsPlaying(VoiceId voice) { return Update(voice).playing; }
bool NullAudioBackend::IsPaused(VoiceId voice) { return Update(voice).paused; }
float NullAudioBackend::GetTime(VoiceId voice) { return static_cast<float>(Update(voice).position); }

void NullAudioBackend::SetTime(VoiceId voice, float seconds) {
  Voice& v = Update(voice);
  const double length = v.clip ? v.clip->length() : 0;
  // Without a clip the length is 0, which pins the position to the start.
  v.position = std::clamp<double>(seconds, 0, length);
}

float NullAudioBackend::GetGain(VoiceId voice) { return Get(voice).gain; }

std::vector<AudioBackend::VoiceId> NullAudioBackend::VoiceIds() const {
  std::vector<VoiceId> ids;
  for (const auto& [id, voice] : voices_) ids.push_back(id);
  return ids;
}

}  // namespace engine
