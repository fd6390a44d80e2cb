/*
 * Plays clips through OpenAL: a voice id maps to an OpenAL source, and a clip's address to a
 * buffer with its samples. Open makes the context current, and the al calls here act on the
 * current context, so it comes before any voice and stays until the destructor. SetClip joins the
 * two, taking the buffer from BufferFor. The voice owns its clip through a shared_ptr while the
 * buffer only watches it through a weak_ptr, so FreeUnusedBuffers can tell which buffers have
 * outlived their clips.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"

namespace engine {

std::unique_ptr<OpenAlBackend> OpenAlBackend::Open(std::string& error) {
  ALCdevice* device = alcOpenDevice(nullptr);
  if (!device) {
    error = "no OpenAL device opens";
    return nullptr;
  }
  ALCcontext* context = alcCreateContext(device, nullptr);
  if (!context || !alcMakeContextCurrent(context)) {
    // The error is read while the device is still open. The context then goes first, since OpenAL
    // does not close a device that still has one.
    error = "the OpenAL device gives no context (error " + std::to_string(alcGetError(device)) + ")";
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return nullptr;
  }
  std::unique_ptr<OpenAlBackend> backend(new OpenAlBackend());
  backend->device_ = device;
  backend->context_ = context;
  const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
  backend->deviceName_ = name ? name : "";
  return backend;
}

OpenAlBackend::~OpenAlBackend() {
  // Sources go before buffers: OpenAL refuses to delete a buffer that is still attached to a
  // source.
  for (auto& [id, voice] : voices_) {
    alSourceStop(voice.source);
    alDeleteSources(1, &voice.source);
  }
  for (auto& [clip, buffer] : buffers_) alDeleteBuffers(1, &buffer.id);
  // A context cannot be destroyed while it is current.
  alcMakeContextCurrent(nullptr);
  alcDestroyContext(static_cast<ALCcontext*>(context_));
  alcCloseDevice(static_cast<ALCdevice*>(device_));
}

AudioBackend::VoiceId OpenAlBackend::CreateVoice() {
  ALuint source = 0;
  // Clears an older error, so the check below sees only what alGenSources did.
  alGetError();
  alGenSources(1, &source);
  if (ALenum e = alGetError(); e != AL_NO_ERROR)
    LogError("Audio: OpenAL cannot make a source (error " + std::to_string(e) + ")");
  VoiceId id = next_++;
  // A failed make still gets an id, with source 0: Get finds the voice, and OpenAL refuses calls
  // on that name.
  voices_[id] = Voice{source, nullptr};
  return id;
}

void OpenAlBackend::DestroyVoice(VoiceId voice) {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  alSourceStop(it->second.source);
  alSourcei(it->second.source, AL_BUFFER, 0);
  alDeleteSources(1, &it->second.source);
  // The voice's hold on the clip ends here, so the sweep has to follow: if this was the last
  // owner, the weak_ptr has now expired.
  voices_.erase(it);
  FreeUnusedBuffers();
}

OpenAlBackend::Voice& OpenAlBackend::Get(VoiceId voice) {
  auto it = voices_.find(voice);
  ENGINE_ASSERT(it != voices_.end(), "audio voice used after DestroyVoice or never made");
  return it->second;
}

unsigned int OpenAlBackend::BufferFor(const std::shared_ptr<const AudioClip>& clip) {
  auto it = buffers_.find(clip.get());
  // The address alone does not prove it is the same clip, as memory is reused; a live weak_ptr
  // does.
  if (it != buffers_.end() && !it->second.clip.expired()) return it->second.id;
  if (it != buffers_.end()) {
    // Another clip at the address of one that is gone: its buffer is unused.
    alDeleteBuffers(1, &it->second.id);
    buffers_.erase(it);
  }
  ALuint id = 0;
  alGenBuffers(1, &id);
  auto samples = clip->samples();
  alBufferData(id, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), clip->frequency());
  buffers_[clip.get()] = Buffer{clip, id};
  return id;
}

void OpenAlBackend::FreeUnusedBuffers() {
  for (auto it = buffers_.begin(); it != buffers_.end();) {
    if (it->second.clip.expired()) {
      alDeleteBuffers(1, &it->second.id);
      it = buffers_.erase(it);
    } else {
      ++it;
    }
  }
}

void OpenAlBackend::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
  Voice& v = Get(voice);
  // OpenAL changes the buffer only on a source that is neither playing nor paused. A missing or
  // empty clip attaches buffer 0, which means none.
  alSourceStop(v.source);
  alSourcei(v.source, AL_BUFFER, clip && !clip->samples().empty() ? static_cast<ALint>(BufferFor(clip)) : 0);
  // The old clip is let go after the source has left its buffer, so the sweep can delete that
  // buffer.
  v.clip = std::move(clip);
  FreeUnusedBuffers();
}

void OpenAlBackend::SetGain(VoiceId voice, float gain) { alSourcef(Get(voice).source, AL_GAIN, std::max(gain, 0.0f)); }

void OpenAlBackend::SetPitch(VoiceId voice, float pitch) {
  // OpenAL takes no negative pitch; 0 holds still as it does elsewhere.
  alSourcef(Get(voice).source, AL_PITCH, std::max(pitch, 0.0f));
}

void OpenAlBackend::SetLooping(VoiceId voice, bool loop) {
  alSourcei(Get(voice).source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlBackend::Play(VoiceId voice) {
  Voice& v = Get(voice);
  if (!v.clip || v.clip->samples().empty()) return;
  // OpenAL resumes a paused source where it stood and starts a playing one again from the
  // beginning.
  alSourcePlay(v.source);
}

void OpenAlBackend::Pause(VoiceId voice) {
  if (State(voice) == AL_PLAYING) alSourcePause(Get(voice).source);
}

void OpenAlBackend::Stop(VoiceId voice) {
  ALuint source = Get(voice).source;
  alSourceStop(source);
  // Moves the source from stopped to initial with its offset at the start.
  alSourceRewind(source);
}

int OpenAlBackend::State(VoiceId voice) {
  // This value stands when the query fails, so such a voice counts as neither playing nor paused.
  ALint state = AL_INITIAL;
  alGetSourcei(Get(voice).source, AL_SOURCE_STATE, &state);
  return state;
}

bool OpenAlBackend::IsPlaying(VoiceId voice) { return State(voice) == AL_PLAYING; }
bool OpenAlBackend::IsPaused(VoiceId voice) { return State(voice) == AL_PAUSED; }

float OpenAlBackend::GetTime(VoiceId voice) {
  ALfloat seconds = 0;
  alGetSourcef(Get(voice).source, AL_SEC_OFFSET, &seconds);
  return seconds;
}

void OpenAlBackend::SetTime(VoiceId voice, float seconds) {
  Voice& v = Get(voice);
  if (!v.clip) return;
  // With a clip of 2.5 seconds, 9 becomes 2.5 and -1 becomes 0.
  alSourcef(v.source, AL_SEC_OFFSET, std::clamp(seconds, 0.0f, v.clip->length()));
}

}  // namespace engine
