/*
 * Keeps named ints, floats and strings in one process-wide map and mirrors them to a JSON file.
 * The typed setters go through Store and the getters through Find, so both work on the same
 * State(), where a dirty flag records unsaved changes. Load replaces the whole state from a file,
 * and Save writes it back only when the flag is set. Nothing here locks, so calls must not overlap
 * between threads.
 */
#include "engine/io/PlayerPrefs.h"

#include <cmath>
#include <limits>
#include <map>
#include <variant>

#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"

namespace engine {
namespace {

using Value = std::variant<int, float, std::string>;

struct PrefsState {
  std::map<std::string, Value, std::less<>> values;
  std::filesystem::path file;
  bool dirty = false;
};

PrefsState& State() {
  static PrefsState state;
  return state;
}

// Null both for a missing key and for a value of another type, which is how the getters fall back
// in either case. The pointer reaches into the map, so it must be used before that key is changed.
template <class T>
const T* Find(std::string_view key) {
  auto& values = State().values;
  auto it = values.find(key);
  return it == values.end() ? nullptr : std::get_if<T>(&it->second);
}

void Store(std::string_view key, Value value) {
  auto& state = State();
  state.values.insert_or_assign(std::string(key), std::move(value));
  state.dirty = true;
}

std::string ToJsonText(const PrefsState& state) {
  nlohmann::json root = nlohmann::json::object();
  for (const auto& [key, value] : state.values) {
    // Each alternative becomes its own JSON type, so types survive the round trip: int 1 is
    // written as 1, float 1 as 1.0, which FromJson reads back as a float.
    std::visit([&, &k = key](const auto& v) { root[k] = v; }, value);
  }
  // Texts that are not UTF-8 get replacement characters rather than failing the write.
  return root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<Value> FromJson(const nlohmann::json& value) {
  // The library also counts unsigned numbers as integers, so this test must come first.
  // Non-negative numbers are parsed as unsigned: 2147483647 is kept, 2147483648 is rejected. The
  // signed branch below is left with negatives and checks only the lower limit.
  if (value.is_number_unsigned()) {
    auto number = value.get<unsigned long long>();
    if (number > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return std::nullopt;
    return Value(static_cast<int>(number));
  }
  if (value.is_number_integer()) {
    auto number = value.get<long long>();
    if (number < std::numeric_limits<int>::min()) return std::nullopt;
    return Value(static_cast<int>(number));
  }
  if (value.is_number_float()) return Value(value.get<float>());
  if (value.is_string()) return Value(value.get<std::string>());
  return std::nullopt;
}

void KeepAside(const std::filesystem::path& file, std::string_view reason) {
  std::filesystem::path aside = file;
  aside += ".bad";
  std::error_code error;
  // An older .bad is cleared first, since a rename cannot put a file in place of a directory. The
  // rename then overwrites this error, so it alone decides which message is logged.
  std::filesystem::remove_all(aside, error);
  std::filesystem::rename(file, aside, error);
  if (error) {
    LogError("PlayerPrefs: cannot read " + file.string() + " (" + std::string(reason) +
             "), starting empty; could not move it aside: " + error.message());
  } else {
    LogError("PlayerPrefs: cannot read " + file.string() + " (" + std::string(reason) +
             "), starting empty; kept it as " + aside.string());
  }
}

void ReadInto(PrefsState& state) {
  std::error_code error;
  if (!std::filesystem::exists(state.file, error)) return;
  std::optional<std::string> text = ReadWholeFile(state.file);
  if (!text) return KeepAside(state.file, "not a readable file");
  std::string why;
  std::optional<nlohmann::json> parsed = ReadJson(*text, why);
  if (!parsed) return KeepAside(state.file, why);
  const nlohmann::json& root = *parsed;
  if (!root.is_object()) return KeepAside(state.file, "not a JSON object");
  for (const auto& [key, value] : root.items()) {
    if (auto parsed = FromJson(value)) {
      state.values.emplace(key, std::move(*parsed));
    } else {
      LogWarning("PlayerPrefs: " + state.file.string() + ": key \"" + key +
                 "\" is not a 32-bit int, a float or a string, dropped");
    }
  }
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) { Store(key, value); }

int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  const int* value = Find<int>(key);
  return value ? *value : fallback;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
  if (!std::isfinite(value)) {
    LogError("PlayerPrefs: refused a non-finite value for \"" + std::string(key) + "\"");
    return;
  }
  Store(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  const float* value = Find<float>(key);
  return value ? *value : fallback;
}

void PlayerPrefs::SetString(std::string_view key, std::string value) { Store(key, std::move(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  const std::string* value = Find<std::string>(key);
  return value ? *value : std::string(fallback);
}

bool PlayerPrefs::HasKey(std::string_view key) { return State().values.contains(key); }

void PlayerPrefs::DeleteKey(std::string_view key) {
  auto& state = State();
  if (auto it = state.values.find(key); it != state.values.end()) {
    state.values.erase(it);
    state.dirty = true;
  }
}

void PlayerPrefs::DeleteAll() {
  auto& state = State();
  // Keeps an earlier unsaved change: after DeleteKey removed the last value the map is empty, yet
  // the file still has it.
  state.dirty = state.dirty || !state.values.empty();
  state.values.clear();
}

bool PlayerPrefs::Save() {
  auto& state = State();
  if (!state.dirty) return true;
  if (state.file.empty()) {
    LogError("PlayerPrefs: no file to save to yet, changes kept in memory");
    return false;
  }
  if (!WriteFileAtomically(state.file, ToJsonText(state))) return false;
  state.dirty = false;
  return true;
}

void PlayerPrefs::Load(const std::filesystem::path& file) {
  auto& state = State();
  // Must run before the state is cleared and while it still names the old file. Values set before
  // the first Load have no file and are discarded.
  if (state.dirty && !state.file.empty()) Save();
  state.values.clear();
  state.dirty = false;
  state.file = file;
  ReadInto(state);
}

const std::filesystem::path& PlayerPrefs::File() { return State().file; }

}  // namespace engine
