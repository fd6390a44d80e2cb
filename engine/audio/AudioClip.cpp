/*
 * Makes AudioClips out of WAV or Ogg bytes. Decode, for bytes in memory, and the resource loader,
 * for files, both end in DecodeClip and differ in how the log names the source. Input that cannot
 * be read or decoded is logged and gives nullptr, while the constructor asserts the shape of the
 * samples.
 */
#include "engine/audio/AudioClip.h"

#include <cstring>

#include "engine/audio/AudioDecoders.h"
#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"

namespace engine {

AudioClip::AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), samples_(std::move(samples)) {
  ENGINE_ASSERT(channels == 1 || channels == 2, "an AudioClip is mono or stereo");
  ENGINE_ASSERT(frequency > 0, "an AudioClip needs a positive frequency");
  // Five samples in stereo would be two frames and a stray value, which frameCount would silently
  // drop.
  ENGINE_ASSERT(samples_.size() % channels == 0, "AudioClip samples must hold whole frames");
}

namespace {

// `where` names the source in the log line when the bytes do not decode.
std::shared_ptr<AudioClip> DecodeClip(std::span<const std::uint8_t> bytes, std::string name, std::string_view where) {
  std::string error;
  std::optional<audio_detail::DecodedAudio> audio;
  // The size test keeps memcmp from reading past a shorter input. Bytes without this signature go
  // to the WAV decoder, so its error text is the one logged for unknown formats.
  if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
    audio = audio_detail::DecodeOgg(bytes, error);
  else
    audio = audio_detail::DecodeWav(bytes, error);
  if (!audio) {
    LogError("Audio clip " + std::string(where) + ": " + error + "; left out");
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), audio->channels, audio->frequency, std::move(audio->samples));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Decode(std::span<const std::uint8_t> bytes, std::string name) {
  // Built first, because name is moved away in the next statement.
  std::string where = "\"" + name + "\"";
  return DecodeClip(bytes, std::move(name), where);
}

std::span<const std::string_view> ResourceLoader<AudioClip>::Extensions() {
  static constexpr std::string_view EXTENSIONS[] = {".wav", ".ogg"};
  return EXTENSIONS;
}

std::shared_ptr<AudioClip> ResourceLoader<AudioClip>::FromFile(const std::filesystem::path& file,
                                                               std::string_view name) {
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) {
    LogError("Audio clip " + file.string() + ": cannot be read; left out");
    return nullptr;
  }
  return DecodeClip(AsBytes(*bytes), std::string(name), file.string());
}

}  // namespace engine
