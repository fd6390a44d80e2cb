/*
 * Gives typed access to the entries of one JSON object. The value getters share a pattern: a
 * missing key quietly yields the fallback or an empty result, while a value of the wrong type is
 * reported with its context and then treated the same way, so bad content doesn't stop the caller.
 * Lookups go through Find, which notes the key as read; UnreadKeys later lists what nobody asked
 * for. Child and Children wrap nested objects in the same way and extend the context, so that a
 * report names the full place.
 */
#include "engine/anim/JsonProperties.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/io/JsonLibrary.h"
#include "engine/ui/ContentErrors.h"

namespace engine {
namespace {

using nlohmann::json;

// Both bounds are inclusive, and an empty array passes when minSize is 0.
bool AllNumbers(const json& array, std::size_t minSize, std::size_t maxSize) {
  if (!array.is_array() || array.size() < minSize || array.size() > maxSize) return false;
  for (const json& value : array) {
    if (!value.is_number()) return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB" or "#RRGGBBAA".
bool ParseHexColor(const std::string& text, Color& color) {
  // Past this check the number of digits after '#' is even, so text[i + 1] below stays inside the
  // text.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Alpha starts at 1 and keeps it when only six digits follow: "#FF8000" gives 1, 128/255 (about
  // 0.502), 0 and 1.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  color = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

// Appends the value's JSON text to `out` until it holds `limit` characters;
// false once cut. Each level of nesting adds a character before it goes
// deeper, so the recursion ends within `limit` levels.
bool AppendPreview(const json& value, std::string& out, std::size_t limit) {
  if (out.size() >= limit) return false;
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    out += json(text.substr(0, limit - out.size())).dump();
  } else if (!value.is_structured()) {
    out += value.dump();
  } else {
    const bool isArray = value.is_array();
    out += isArray ? '[' : '{';
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it != value.begin()) out += ',';
      if (!isArray) {
        if (!AppendPreview(json(it.key()), out, limit)) return false;
        out += ':';
      }
      if (!AppendPreview(*it, out, limit)) return false;
    }
    out += isArray ? ']' : '}';
  }
  // A value whose text ends exactly at the limit still counts as whole.
  return out.size() <= limit;
}

// A single static object, so a reference to it stays valid after the call.
const json& EmptyObject() {
  static const json empty = json::object();
  return empty;
}

}  // namespace

// The ellipsis comes on top of maxLength: [1,2,3] with a limit of 4 becomes [1,2… while a limit of
// 7 shows it whole.
std::string JsonPreview(const json& value, std::size_t maxLength) {
  std::string out;
  if (!AppendPreview(value, out, maxLength)) {
    out.resize(std::min(out.size(), maxLength));
    out += "…";
  }
  return out;
}

// Anything but an object is replaced by an empty one without a report, so every key then counts as
// missing. Callers that want a report make it themselves, as Child and Children do.
JsonProperties::JsonProperties(const json& node, std::string context)
    : node_(node.is_object() ? node : EmptyObject()), context_(std::move(context)) {}

// The key counts as read even if its value later proves to be of the wrong type, so it isn't
// listed by UnreadKeys as well. A key holding null is found, and the getters then report a
// mismatch.
const json* JsonProperties::Find(std::string_view key) const {
  auto it = node_.find(key);
  if (it == node_.end()) return nullptr;
  read_.emplace(key);
  return &*it;
}

// Call it only for a key that Find has found, since at() throws for a missing one.
void JsonProperties::Mismatch(std::string_view key, std::string_view expected) const {
  const json& value = node_.at(std::string(key));
  ReportContentError(context_,
                     std::string(key) + ": expected " + std::string(expected) + ", found " + JsonPreview(value));
}

// Asking is enough to mark the key as read.
bool JsonProperties::Has(std::string_view key) const { return Find(key) != nullptr; }

// Reads the object directly instead of through Find, so listing the keys doesn't mark them as
// read; UnreadKeys depends on that.
std::vector<std::string> JsonProperties::Keys() const {
  std::vector<std::string> keys;
  for (auto it = node_.begin(); it != node_.end(); ++it) keys.push_back(it.key());
  return keys;
}

float JsonProperties::Float(std::string_view key, float fallback) const {
  const json* value = Find(key);
  if (!value) return fallback;
  if (value->is_number()) return value->get<float>();
  Mismatch(key, "a number");
  return fallback;
}

int JsonProperties::Int(std::string_view key, int fallback) const {
  const json* value = Find(key);
  if (!value) return fallback;
  if (value->is_number()) {
    // Checked as a double, so 3.0 is accepted as 3, while 2.5 and 3000000000 are refused. The
    // range test must come before the cast, which is undefined for values an int can't hold.
    double number = value->get<double>();
    if (number == std::floor(number) && number >= std::numeric_limits<int>::min() &&
        number <= std::numeric_limits<int>::max()) {
      return static_cast<int>(number);
    }
  }
  Mismatch(key, "a whole number");
  return fallback;
}

bool JsonProperties::Bool(std::string_view key, bool fallback) const {
  const json* value = Find(key);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  Mismatch(key, "true or false");
  return fallback;
}

std::string JsonProperties::String(std::string_view key, std::string_view fallback) const {
  const json* value = Find(key);
  if (!value) return std::string(fallback);
  if (value->is_string()) return value->get<std::string>();
  Mismatch(key, "a text");
  return std::string(fallback);
}

Vec2 JsonProperties::Vector2(std::string_view key, Vec2 fallback) const {
  const json* value = Find(key);
  if (!value) return fallback;
  if (AllNumbers(*value, 2, 2)) return {(*value)[0].get<float>(), (*value)[1].get<float>()};
  Mismatch(key, "[x, y]");
  return fallback;
}

Vec3 JsonProperties::Vector3(std::string_view key, Vec3 fallback) const {
  const json* value = Find(key);
  if (!value) return fallback;
  if (AllNumbers(*value, 2, 3)) {
    // Two numbers keep the fallback's z: [1, 2] with a fallback of (0, 0, 5) gives (1, 2, 5).
    float z = value->size() == 3 ? (*value)[2].get<float>() : fallback.z;
    return {(*value)[0].get<float>(), (*value)[1].get<float>(), z};
  }
  Mismatch(key, "[x, y] or [x, y, z]");
  return fallback;
}

Color JsonProperties::ColorValue(std::string_view key, Color fallback) const {
  const json* value = Find(key);
  if (!value) return fallback;
  if (AllNumbers(*value, 3, 4)) {
    const json& v = *value;
    // Unlike z in Vector3, a missing alpha becomes 1 and isn't taken from the fallback.
    return {v[0].get<float>(), v[1].get<float>(), v[2].get<float>(), v.size() == 4 ? v[3].get<float>() : 1.0f};
  }
  Color color;
  if (value->is_string() && ParseHexColor(value->get<std::string>(), color)) return color;
  Mismatch(key, "[r, g, b], [r, g, b, a] or \"#RRGGBB[AA]\"");
  return fallback;
}

std::vector<float> JsonProperties::Floats(std::string_view key) const {
  const json* value = Find(key);
  if (!value) return {};
  if (!AllNumbers(*value, 0, std::numeric_limits<std::size_t>::max())) {
    Mismatch(key, "a list of numbers");
    return {};
  }
  std::vector<float> numbers;
  for (const json& number : *value) numbers.push_back(number.get<float>());
  return numbers;
}

std::vector<std::string> JsonProperties::Strings(std::string_view key) const {
  const json* value = Find(key);
  if (!value) return {};
  std::vector<std::string> texts;
  if (value->is_array()) {
    for (const json& text : *value) {
      // Stopping early leaves texts shorter than the list, which the size check below turns into a
      // mismatch. The result is all or nothing, and an empty list passes without a report.
      if (!text.is_string()) break;
      texts.push_back(text.get<std::string>());
    }
    if (texts.size() == value->size()) return texts;
  }
  Mismatch(key, "a list of texts");
  return {};
}

// Never returns null, so calls can be chained. A missing key gives an empty object silently; a
// value of another type is reported here and emptied by the constructor.
std::unique_ptr<Properties> JsonProperties::Child(std::string_view key) const {
  const json* value = Find(key);
  std::string context = context_ + "." + std::string(key);
  if (value && !value->is_object()) Mismatch(key, "an object");
  return std::make_unique<JsonProperties>(value ? *value : EmptyObject(), std::move(context));
}

std::vector<std::unique_ptr<Properties>> JsonProperties::Children(std::string_view key) const {
  std::vector<std::unique_ptr<Properties>> children;
  const json* value = Find(key);
  if (!value) return children;
  if (!value->is_array()) {
    Mismatch(key, "a list of objects");
    return children;
  }
  for (std::size_t i = 0; i < value->size(); ++i) {
    const json& child = (*value)[i];
    // The index is the one in the JSON list. Entries that aren't objects are skipped, so for [{},
    // 5, {}] the second child returned carries the context ending in [2].
    std::string context = context_ + "." + std::string(key) + "[" + std::to_string(i) + "]";
    if (!child.is_object()) {
      ReportContentError(context, "expected an object, found " + JsonPreview(child));
      continue;
    }
    children.push_back(std::make_unique<JsonProperties>(child, std::move(context)));
  }
  return children;
}

// Meaningful only once the caller has finished reading. It covers this object's own keys; each
// nested JsonProperties keeps its own record.
std::vector<std::string> JsonProperties::UnreadKeys() const {
  std::vector<std::string> unread;
  for (const std::string& key : Keys()) {
    if (read_.find(key) == read_.end()) unread.push_back(key);
  }
  return unread;
}

}  // namespace engine
