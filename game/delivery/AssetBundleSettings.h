#pragma once
// One record of the asset bundle catalogue: where a bundle is, its version
// and size, and the application version that outgrows it, for each mobile
// platform. The desktop runs the Android builds of the bundles.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/io/Hash128.h"

class AssetBundleSettings {
 public:
  static constexpr double BYTES_PER_MB = 1024.0 * 1024.0;

  std::string name;
  std::string android;
  std::string android_128;  // 32 hexadecimal digits
  std::string android_expire_version;
  std::string android_size;  // bytes as decimal text, "," separators allowed
  std::string ios;
  std::string ios_128;
  std::string ios_expire_version;
  std::string ios_size;

  std::string GetURI() const;
  // The parse of the version digits; all zero when they are not 32 hex digits.
  engine::Hash128 GetHash() const;
  // Outdated once `applicationVersion` has reached the expiry version; never
  // without one.
  bool Expired(const std::string& applicationVersion) const;
  // The size text without its separators; 0 when it is not a number.
  std::uint64_t GetSizeInBytes() const;
  float GetSizeInMb() const;
  // Same bundle at the same version; expiry and size are not compared.
  bool Matches(const AssetBundleSettings& other) const;

  // The catalogue as stored: a JSON array of objects with the nine members
  // in order, an empty member written as null.
  static std::string ToJson(const std::vector<AssetBundleSettings>& catalogue);
  // Bounds of a catalogue: the game ships a handful of bundles, so what is
  // far beyond these is refused rather than stored and tried.
  static constexpr std::size_t MAX_TEXT_BYTES = 1 << 20;
  static constexpr std::size_t MAX_RECORDS = 1000;
  static constexpr std::size_t MAX_MEMBER_LENGTH = 2048;

  // Nothing, and in `why` what is wrong, when the text is not such an array
  // (a member that is neither text nor null, an element that is not an
  // object) or passes a bound; empty text is an empty catalogue.
  static std::optional<std::vector<AssetBundleSettings>> FromJson(const std::string& text, std::string& why);
};
