/*
 * Turns the bytes of a WAV file into interleaved 16-bit samples of one or two channels. DecodeWav
 * walks the chunks, keeps the last fmt chunk before the data chunk, and checks its numbers before
 * a sample is read. 16-bit integer samples are taken as they are; other formats go through
 * ReadSample to a double and through ToInt16 back to an integer. FoldChannels then mixes more than
 * two channels down to mono.
 */
#include <bit>
#include <cstring>

#include "engine/audio/AudioDecoders.h"

namespace engine::audio_detail {
namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_FLOAT = 3;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

// WAV numbers are little-endian; putting them together byte by byte works on any host and at any
// alignment. The top byte is widened first because shifting it as an int could reach the sign bit.
std::uint32_t U32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t{p[3]} << 24); }
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

// The two sides scale differently because int16 reaches one further below zero: -1 gives -32768, 1
// gives 32767, and 0.5 gives 16383 after truncation.
std::int16_t ToInt16(double v) {
  v = v < -1 ? -1 : (v > 1 ? 1 : v);
  return static_cast<std::int16_t>(v < 0 ? v * 32768 : v * 32767);
}

// One sample of `bits` at p, as -1..1 (integers) or as stored (floats).
double ReadSample(const std::uint8_t* p, int bits, bool isFloat) {
  if (isFloat) {
    if (bits == 32) {
      float f;
      std::uint32_t raw = U32(p);
      std::memcpy(&f, &raw, 4);
      return f;
    }
    double d;
    std::uint64_t raw = U32(p) | (std::uint64_t{U32(p + 4)} << 32);
    std::memcpy(&d, &raw, 8);
    return d;
  }
  switch (bits) {
    // 8-bit samples are unsigned around 128: 0 gives -1, 128 gives 0 and 255 gives 127/128.
    case 8: return (p[0] - 128) / 128.0;
    case 16: return static_cast<std::int16_t>(U16(p)) / 32768.0;
    // The three bytes fill the top of 32 bits, so their sign bit becomes the int's own. Bytes 00
    // 00 40 make 0x40000000, which is 0.5.
    case 24: return static_cast<std::int32_t>((p[0] << 8) | (p[1] << 16) | (std::uint32_t{p[2]} << 24)) / 2147483648.0;
    default: return static_cast<std::int32_t>(U32(p)) / 2147483648.0;
  }
}

}  // namespace

std::optional<DecodedAudio> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    error = "not a RIFF WAVE file";
    return std::nullopt;
  }
  int channels = 0, frequency = 0, bits = 0, blockAlign = 0;
  std::uint16_t format = 0;
  bool haveFormat = false;
  const std::uint8_t* data = nullptr;
  std::size_t dataSize = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::uint8_t* chunk = bytes.data() + at;
    std::size_t size = U32(chunk + 4);
    // The loop condition leaves at least 8 bytes from `at`, so this cannot wrap below zero.
    std::size_t available = bytes.size() - at - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > available) {
        error = "broken fmt chunk";
        return std::nullopt;
      }
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      // A rate beyond the int range turns negative here and fails the frequency check below.
      frequency = static_cast<int>(U32(chunk + 12));
      blockAlign = U16(chunk + 20);
      bits = U16(chunk + 22);
      if (format == FORMAT_EXTENSIBLE) {
        if (size < 40) {
          error = "broken extensible fmt chunk";
          return std::nullopt;
        }
        format = U16(chunk + 8 + 24);  // the sub-format GUID starts with the format code
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Streamed files leave the size unset or too large: take what is there.
      data = chunk + 8;
      dataSize = size < available ? size : available;
      // The walk ends here, so a fmt chunk placed after the data is not found.
      break;
    }
    if (size > available) break;
    // Chunks are padded to an even length that the size leaves out: a size of 5 moves on by 8 + 5
    // + 1 = 14.
    at += 8 + size + (size & 1);
  }
  if (!haveFormat) {
    error = "no fmt chunk";
    return std::nullopt;
  }
  if (!data) {
    error = "no data chunk";
    return std::nullopt;
  }
  const bool isFloat = format == FORMAT_FLOAT;
  const bool bitsOk = isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if ((format != FORMAT_PCM && !isFloat) || !bitsOk) {
    error = "unsupported sample format " + std::to_string(format) + " with " + std::to_string(bits) + " bits";
    return std::nullopt;
  }
  // Samples must be packed tightly, as the loop below steps by bits / 8: 16-bit stereo needs a
  // block of 4. Passing this also means blockAlign is not 0 for the division that follows.
  if (channels < 1 || channels > 8 || frequency < 1 || frequency > MAX_FREQUENCY ||
      blockAlign != channels * (bits / 8)) {
    error = "inconsistent format: " + std::to_string(channels) + " channels at " + std::to_string(frequency) +
            " Hz, block " + std::to_string(blockAlign);
    return std::nullopt;
  }
  // An unfinished last frame is dropped: 10 bytes in blocks of 4 make 2 frames.
  const std::size_t frames = dataSize / static_cast<std::size_t>(blockAlign);
  // Checked before the resize, so an overlong file fails without the memory being asked for.
  if (static_cast<std::int64_t>(frames) * channels > MAX_DECODED_SAMPLES) {
    error = "too long (" + std::to_string(frames) + " frames)";
    return std::nullopt;
  }
  DecodedAudio audio;
  audio.channels = channels;
  audio.frequency = frequency;
  audio.samples.resize(frames * channels);
  if (bits == 16 && !isFloat && std::endian::native == std::endian::little) {
    // The samples as kept, byte for byte: a music track is megabytes of them.
    std::memcpy(audio.samples.data(), data, audio.samples.size() * sizeof(std::int16_t));
  } else {
    const int step = bits / 8;
    for (std::size_t i = 0; i < audio.samples.size(); ++i) {
      const std::uint8_t* p = data + i * step;
      audio.samples[i] =
          bits == 16 && !isFloat ? static_cast<std::int16_t>(U16(p)) : ToInt16(ReadSample(p, bits, isFloat));
    }
  }
  FoldChannels(audio, channels);
  return audio;
}

// Averages each frame into one sample, in place: frame f is written at index f, never ahead of the
// samples still to be read. Six channels holding 600 and five zeros give 100. Mono and stereo stay
// as they are.
void FoldChannels(DecodedAudio& audio, int sourceChannels) {
  if (sourceChannels <= 2) return;
  const std::size_t frames = audio.samples.size() / sourceChannels;
  for (std::size_t f = 0; f < frames; ++f) {
    int sum = 0;
    for (int c = 0; c < sourceChannels; ++c) sum += audio.samples[f * sourceChannels + c];
    audio.samples[f] = static_cast<std::int16_t>(sum / sourceChannels);
  }
  audio.samples.resize(frames);
  audio.channels = 1;
}

}  // namespace engine::audio_detail
