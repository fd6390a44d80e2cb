#pragma once
// 16-bit PCM mono WAV files.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace synth {

// Samples in -1..1 (clamped) as little-endian 16-bit PCM.
std::vector<uint8_t> EncodeWav(std::span<const float> samples, int sampleRate);

// Writes the file, creating its folder; false on failure (with a log line).
bool WriteWav(const std::filesystem::path& file, std::span<const float> samples, int sampleRate);

}  // namespace synth
