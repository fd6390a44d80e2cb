/*
 * Turns float samples into a 16-bit mono PCM WAV image in memory and writes it to disk in one go.
 * EncodeWav lays out a 44-byte header followed by the samples, using the small Put helpers to
 * append fields in file order. WriteWav creates the folder, encodes, writes, and reports a failed
 * stream through the log and its return value.
 */
#include "tools/sound/Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

#include "engine/base/Log.h"

namespace synth {

namespace {

// Shifts put the low byte first, as WAV requires, whatever the byte order of the host.
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xFF));
}

// Copies exactly four characters, so the tag must have at least four; the terminator is left out.
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRate) {
  const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  PutTag(out, "RIFF");
  // The RIFF size leaves out the tag and this field itself: 44 - 8 = 36 bytes of header plus the
  // data.
  Put32(out, 36 + dataBytes);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);  // PCM header size
  Put16(out, 1);   // PCM
  Put16(out, 1);   // mono
  Put32(out, static_cast<uint32_t>(sampleRate));
  Put32(out, static_cast<uint32_t>(sampleRate * 2));  // bytes per second
  Put16(out, 2);                                      // bytes per frame
  Put16(out, 16);                                     // bits per sample
  PutTag(out, "data");
  Put32(out, dataBytes);
  for (float s : samples) {
    // Clamping comes first because a value beyond 16 bits would wrap to the opposite sign; -1 and
    // 1 become -32767 and 32767.
    const float clamped = std::clamp(s, -1.0f, 1.0f);
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
  }
  return out;
}

bool WriteWav(const std::filesystem::path& file, std::span<const float> samples, int sampleRate) {
  std::error_code ec;
  // An error here is not returned directly; a missing folder shows up when the file fails to open.
  std::filesystem::create_directories(file.parent_path(), ec);
  const std::vector<uint8_t> bytes = EncodeWav(samples, sampleRate);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed and the write does nothing, so this test catches that
  // case too.
  if (!out) {
    engine::LogError("Cannot write sound " + file.string());
    return false;
  }
  return true;
}

}  // namespace synth
