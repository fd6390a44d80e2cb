/*
 * Turns an Ogg Vorbis file held in memory into interleaved 16-bit samples through stb_vorbis, with
 * a reason in error on refusal, and leaves FoldChannels to reduce more than two channels to one.
 */
#include <climits>
#include <cstdlib>

#include "engine/audio/AudioDecoders.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace engine::audio_detail {

std::optional<DecodedAudio> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) {
    error = "too large";
    return std::nullopt;
  }
  int channels = 0, frequency = 0;
  // stb_vorbis allocates this with malloc, so each path after the decode has to free it.
  short* output = nullptr;
  int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()), &channels, &frequency, &output);
  if (frames < 0 || !output) {
    std::free(output);
    error = "not a readable Ogg Vorbis stream";
    return std::nullopt;
  }
  // The frame count is widened to 64 bits before the multiplication, so the limit check itself
  // cannot overflow int.
  if (channels < 1 || channels > 8 || frequency < 1 || frequency > MAX_FREQUENCY ||
      static_cast<std::int64_t>(frames) * channels > MAX_DECODED_SAMPLES) {
    std::free(output);
    error = "unusable stream: " + std::to_string(channels) + " channels at " + std::to_string(frequency) + " Hz, " +
            std::to_string(frames) + " frames";
    return std::nullopt;
  }
  DecodedAudio audio;
  audio.channels = channels;
  audio.frequency = frequency;
  audio.samples.assign(output, output + static_cast<std::size_t>(frames) * channels);
  std::free(output);
  FoldChannels(audio, channels);
  return audio;
}

}  // namespace engine::audio_detail
