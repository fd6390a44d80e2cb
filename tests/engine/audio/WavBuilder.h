/*
 * Assembles the bytes of a WAV file from chained setter calls, with sample helpers for its data.
 * The setters just record values; Build() writes the RIFF header, the fmt chunk and then the other
 * chunks in the order they were added, and fills in the total size last. Nothing is checked for
 * consistency, so a test can describe a file that contradicts itself. Format() must come before
 * BlockAlign(), since it computes the block align again.
 */
#pragma once
// Builds WAV files byte by byte, so tests can make every layout the decoder
// must read (or refuse).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audio_test {

class WavBuilder {
 public:
  WavBuilder& Format(std::uint16_t format, int channels, int frequency, int bits) {
    format_ = format, channels_ = channels, frequency_ = frequency, bits_ = bits;
    // Bytes in one frame: 2 channels * 16 bits / 8 = 4.
    blockAlign_ = channels * bits / 8;
    return *this;
  }
  WavBuilder& BlockAlign(int blockAlign) {
    blockAlign_ = blockAlign;
    return *this;
  }
  // WAVE_FORMAT_EXTENSIBLE wrapping the format set with Format().
  WavBuilder& Extensible() {
    extensible_ = true;
    return *this;
  }
  // `id` must have at least four characters, as exactly four are copied. The sample data is a
  // chunk like the others, so call order decides whether something stands before it.
  WavBuilder& Chunk(const char id[4], std::vector<std::uint8_t> body) {
    chunks_.push_back({std::string(id, 4), std::move(body)});
    return *this;
  }
  WavBuilder& Data(std::vector<std::uint8_t> bytes) { return Chunk("data", std::move(bytes)); }
  // The data chunk claims this many bytes whatever it holds.
  WavBuilder& DataSizeField(std::uint32_t size) {
    // 0 stands for "not set", so a data chunk that claims zero bytes can't be made this way.
    dataSizeField_ = size;
    return *this;
  }

  std::vector<std::uint8_t> Build() const {
    std::vector<std::uint8_t> out;
    Append(out, "RIFF");
    // Placeholder for the total size, which is known once all chunks are written.
    Put32(out, 0);
    Append(out, "WAVE");
    std::vector<std::uint8_t> fmt;
    // 0xFFFE marks the extensible layout; the real format code then moves into the sub-format
    // below.
    Put16(fmt, extensible_ ? 0xFFFE : format_);
    Put16(fmt, static_cast<std::uint16_t>(channels_));
    Put32(fmt, static_cast<std::uint32_t>(frequency_));
    // Bytes per second, derived from the block align: 8000 Hz * 2 = 16000. A false block align
    // carries over into this field.
    Put32(fmt, static_cast<std::uint32_t>(frequency_ * blockAlign_));
    Put16(fmt, static_cast<std::uint16_t>(blockAlign_));
    Put16(fmt, static_cast<std::uint16_t>(bits_));
    if (extensible_) {
      // Size of the extension that follows: 2 bytes of valid bits, 4 of channel mask and 16 of
      // GUID. The fmt chunk grows from 16 to 40 bytes with it.
      Put16(fmt, 22);
      Put16(fmt, static_cast<std::uint16_t>(bits_));
      Put32(fmt, 0);
      Put16(fmt, format_);  // the sub-format GUID begins with the format code
      static const std::uint8_t GUID_TAIL[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
      fmt.insert(fmt.end(), GUID_TAIL, GUID_TAIL + 14);
    }
    AppendChunk(out, "fmt ", fmt, static_cast<std::uint32_t>(fmt.size()));
    for (const auto& [id, body] : chunks_) {
      std::uint32_t size = static_cast<std::uint32_t>(body.size());
      // The false size goes into the header alone; the body is written at its true length.
      if (id == "data" && dataSizeField_) size = dataSizeField_;
      AppendChunk(out, id.c_str(), body, size);
    }
    // The RIFF size leaves out the first 8 bytes, the tag and the size field itself.
    std::uint32_t riff = static_cast<std::uint32_t>(out.size() - 8);
    std::memcpy(&out[4], &riff, 4);
    return out;
  }

  static void Put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(v & 0xFF);
    out.push_back(v >> 8);
  }
  static void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    // Shifting gives low byte first on any host: 0x12345678 becomes 78 56 34 12.
    for (int i = 0; i < 4; ++i) out.push_back((v >> (8 * i)) & 0xFF);
  }

 private:
  static void Append(std::vector<std::uint8_t>& out, const char* text) { out.insert(out.end(), text, text + 4); }
  static void AppendChunk(std::vector<std::uint8_t>& out, const char* id, const std::vector<std::uint8_t>& body,
                          std::uint32_t sizeField) {
    Append(out, id);
    Put32(out, sizeField);
    out.insert(out.end(), body.begin(), body.end());
    // Chunks start at even offsets, so an odd body gets a pad byte that its size field does not
    // count: 3 bytes are announced as 3 and take up 4.
    if (body.size() & 1) out.push_back(0);
  }

  std::uint16_t format_ = 1;
  int channels_ = 1, frequency_ = 8000, bits_ = 16, blockAlign_ = 2;
  bool extensible_ = false;
  std::uint32_t dataSizeField_ = 0;
  std::vector<std::pair<std::string, std::vector<std::uint8_t>>> chunks_;
};

// 16-bit little-endian samples.
inline std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> out;
  // The cast keeps the two's complement bits: -1000 is 0xFC18 and is stored as 18 FC.
  for (std::int16_t s : samples) WavBuilder::Put16(out, static_cast<std::uint16_t>(s));
  return out;
}

// A sine tone of `seconds` at half amplitude, mono 16-bit.
inline std::vector<std::int16_t> Tone(int frequency, float seconds, float hertz = 440) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(frequency * seconds));
  // The peak of 16000 is just under half of the 16-bit range, far above the threshold used to find
  // sound in a capture.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(16000 * std::sin(2 * 3.14159265 * hertz * i / frequency));
  return samples;
}

}  // namespace audio_test
