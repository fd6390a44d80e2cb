#pragma once
// AudioClip: a decoded sound, kept as 16-bit PCM (mono or stereo,
// interleaved) in memory. Loaded by path with Resources::Load<AudioClip>
// ("Sounds/bg_01": a .wav or .ogg file); a file that does not decode is
// logged and loads as nothing.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
struct ResourceLoader;

class AudioClip {
 public:
  // `samples` holds frames of `channels` values (1 or 2), interleaved.
  AudioClip(std::string name, int channels, int frequency, std::vector<std::int16_t> samples);

  // WAV (PCM 8/16/24/32-bit, float) or Ogg Vorbis bytes, told apart by their
  // signature; nullptr with a log line naming `name` when they do not decode.
  static std::shared_ptr<AudioClip> Decode(std::span<const std::uint8_t> bytes, std::string name);

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Frames (one value per channel each).
  std::int64_t frameCount() const { return static_cast<std::int64_t>(samples_.size()) / channels_; }
  // Seconds at pitch 1.
  float length() const { return static_cast<float>(static_cast<double>(frameCount()) / frequency_); }
  std::span<const std::int16_t> samples() const { return samples_; }

 private:
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<std::int16_t> samples_;
};

template <>
struct ResourceLoader<AudioClip> {
  static constexpr bool KEPT_WHILE_HELD = true;
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file, std::string_view name);
};

}  // namespace engine
