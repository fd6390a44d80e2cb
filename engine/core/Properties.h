#pragma once
// A read-only view of a component's settings as written in a template.
// Core knows no file format; the template loader implements this over JSON.
// Every getter returns the fallback when the key is missing or has the wrong
// kind of value; loaders log such mismatches with Context().
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"

namespace engine {

class Properties {
 public:
  virtual ~Properties() = default;

  virtual bool Has(std::string_view key) const = 0;
  virtual std::vector<std::string> Keys() const = 0;
  virtual float Float(std::string_view key, float fallback = 0) const = 0;
  virtual int Int(std::string_view key, int fallback = 0) const = 0;
  virtual bool Bool(std::string_view key, bool fallback = false) const = 0;
  virtual std::string String(std::string_view key, std::string_view fallback = {}) const = 0;
  virtual Vec2 Vector2(std::string_view key, Vec2 fallback = {}) const = 0;
  virtual Vec3 Vector3(std::string_view key, Vec3 fallback = {}) const = 0;
  virtual Color ColorValue(std::string_view key, Color fallback = Color::White()) const = 0;
  virtual std::vector<float> Floats(std::string_view key) const = 0;
  virtual std::vector<std::string> Strings(std::string_view key) const = 0;
  // A nested object; an empty view (Has() false for every key) when missing.
  virtual std::unique_ptr<Properties> Child(std::string_view key) const = 0;
  // A list of nested objects; empty when missing.
  virtual std::vector<std::unique_ptr<Properties>> Children(std::string_view key) const = 0;
  // Where these settings come from, for log lines ("Popup Ingame: Stage/Hint").
  virtual std::string Context() const { return {}; }
};

}  // namespace engine
