#pragma once
// Small named values that outlive the run: flags, counters, short texts.
// They live in memory and are written to one JSON file ("prefs.json" in the
// data folder) by Save(), atomically, so a crash leaves the old or the new
// file. Main thread only.
//
// A value has the type it was last set with; reading it as another type gives
// the fallback, as does a missing key.
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static constexpr const char* FILE_NAME = "prefs.json";

  static void SetInt(std::string_view key, int value);
  static int GetInt(std::string_view key, int fallback = 0);
  // Non-finite numbers cannot be stored in the file; they are refused and logged.
  static void SetFloat(std::string_view key, float value);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static void SetString(std::string_view key, std::string value);
  static std::string GetString(std::string_view key, std::string_view fallback = {});

  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes the file when something changed since the last write or load.
  // False (and a log line) when it could not be written; the changes are
  // then kept in memory and the next Save tries again.
  static bool Save();

  // Points the preferences at a file and reads it, after saving unsaved
  // changes to the previous one. A missing file gives empty preferences; a
  // file that cannot be read gives empty preferences too, and is kept aside
  // as "<file>.bad" so the next Save does not destroy it. Before the first
  // Load the values live only in memory and Save reports failure.
  static void Load(const std::filesystem::path& file);
  static const std::filesystem::path& File();
};

}  // namespace engine
