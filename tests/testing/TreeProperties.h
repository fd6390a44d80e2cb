/*
 * Answers the engine's property lookups from a map held in memory, so a test can write component
 * settings inline. Typed reads go through Get, which gives the fallback both for an absent key and
 * for a value of another type. Nested objects are handed out as new TreeProperties built from a
 * copy of the child's map, so they stay valid after the parent is gone.
 */
#pragma once
// Component settings for tests, as nested maps: numbers, strings, booleans,
// number lists, child objects and lists of them. Their context in log lines
// is "test template".
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Properties.h"

namespace testing_support {

class TreeProperties final : public engine::Properties {
 public:
  using List = std::vector<std::shared_ptr<TreeProperties>>;
  using Value = std::variant<float, std::string, bool, std::vector<float>, std::shared_ptr<TreeProperties>, List>;
  using Map = std::map<std::string, Value, std::less<>>;
  explicit TreeProperties(Map values) : values_(std::move(values)) {}
  static std::shared_ptr<TreeProperties> Make(Map values) {
    return std::make_shared<TreeProperties>(std::move(values));
  }

  bool Has(std::string_view key) const override { return values_.find(key) != values_.end(); }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
  }
  float Float(std::string_view key, float fallback) const override { return Get<float>(key, fallback); }
  // Numbers are stored as floats, so an int is read by cutting the fraction: 2.9 gives 2 and -2.9
  // gives -2. The fallback takes the same trip through float, which is exact up to 16777216 in
  // magnitude.
  int Int(std::string_view key, int fallback) const override {
    return static_cast<int>(Get<float>(key, static_cast<float>(fallback)));
  }
  bool Bool(std::string_view key, bool fallback) const override { return Get<bool>(key, fallback); }
  std::string String(std::string_view key, std::string_view fallback) const override {
    return Get<std::string>(key, std::string(fallback));
  }
  engine::Vec2 Vector2(std::string_view key, engine::Vec2 fallback) const override {
    // An absent key gives an empty list, which fails the size check just as a list of three does;
    // both end in the fallback.
    auto list = Floats(key);
    return list.size() == 2 ? engine::Vec2{list[0], list[1]} : fallback;
  }
  engine::Vec3 Vector3(std::string_view, engine::Vec3 fallback) const override { return fallback; }
  engine::Color ColorValue(std::string_view key, engine::Color fallback) const override {
    auto list = Floats(key);
    return list.size() == 4 ? engine::Color{list[0], list[1], list[2], list[3]} : fallback;
  }
  std::vector<float> Floats(std::string_view key) const override { return Get<std::vector<float>>(key, {}); }
  std::vector<std::string> Strings(std::string_view) const override { return {}; }
  // Never null: a missing or mistyped child becomes an empty object, whose own lookups then give
  // their fallbacks.
  std::unique_ptr<engine::Properties> Child(std::string_view key) const override {
    auto child = Get<std::shared_ptr<TreeProperties>>(key, nullptr);
    return std::make_unique<TreeProperties>(child ? child->values_ : Map{});
  }
  std::vector<std::unique_ptr<engine::Properties>> Children(std::string_view key) const override {
    std::vector<std::unique_ptr<engine::Properties>> out;
    // Each entry is dereferenced, so a list must hold no null pointers.
    for (const auto& child : Get<List>(key, {})) out.push_back(std::make_unique<TreeProperties>(child->values_));
    return out;
  }
  std::string Context() const override { return "test template"; }

 private:
  template <class T>
  T Get(std::string_view key, T fallback) const {
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // The type must match the stored alternative exactly: a key holding the string "5" gives Float
    // its fallback.
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
  }
  Map values_;
};

}  // namespace testing_support
