#pragma once
// Properties over a JSON object. A value of the wrong kind is reported as a
// content error (see ContentErrors.h) naming the context and the key, and the
// getter returns its fallback. The view does not own the JSON: it lives only
// while its document does (components read it in Configure and keep nothing).
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Properties.h"

namespace engine {

// The JSON text of a value for a message, cut to about `maxLength`
// characters ("…" marks the cut): content is outside input and may be huge.
std::string JsonPreview(const nlohmann::json& value, std::size_t maxLength = 80);

class JsonProperties final : public Properties {
 public:
  // `node` may be any JSON value; anything but an object reads as empty.
  JsonProperties(const nlohmann::json& node, std::string context);

  bool Has(std::string_view key) const override;
  std::vector<std::string> Keys() const override;
  float Float(std::string_view key, float fallback = 0) const override;
  int Int(std::string_view key, int fallback = 0) const override;
  bool Bool(std::string_view key, bool fallback = false) const override;
  std::string String(std::string_view key, std::string_view fallback = {}) const override;
  Vec2 Vector2(std::string_view key, Vec2 fallback = {}) const override;
  Vec3 Vector3(std::string_view key, Vec3 fallback = {}) const override;
  Color ColorValue(std::string_view key, Color fallback = Color::White()) const override;
  std::vector<float> Floats(std::string_view key) const override;
  std::vector<std::string> Strings(std::string_view key) const override;
  std::unique_ptr<Properties> Child(std::string_view key) const override;
  std::vector<std::unique_ptr<Properties>> Children(std::string_view key) const override;
  std::string Context() const override { return context_; }

  // Keys present that no getter has asked for (likely misspelt settings).
  std::vector<std::string> UnreadKeys() const;

 private:
  // The value at key, marking it read; nullptr when missing.
  const nlohmann::json* Find(std::string_view key) const;
  void Mismatch(std::string_view key, std::string_view expected) const;

  const nlohmann::json& node_;
  std::string context_;
  mutable std::set<std::string, std::less<>> read_;
};

}  // namespace engine
