#pragma once
// Sound file decoders behind AudioClip::Decode. Input is untrusted: every
// size is checked against the bytes present and the limits below.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine::audio_detail {

// About 20 minutes of 48 kHz stereo; longer files are refused, not truncated.
constexpr std::int64_t MAX_DECODED_SAMPLES = std::int64_t{1} << 27;
constexpr int MAX_FREQUENCY = 384000;

struct DecodedAudio {
  int channels = 0;  // 1 or 2 after decoding
  int frequency = 0;
  std::vector<std::int16_t> samples;
};

std::optional<DecodedAudio> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error);
std::optional<DecodedAudio> DecodeOgg(std::span<const std::uint8_t> bytes, std::string& error);

// Keeps mono and stereo as they are; mixes more channels down to mono.
void FoldChannels(DecodedAudio& audio, int sourceChannels);

}  // namespace engine::audio_detail
