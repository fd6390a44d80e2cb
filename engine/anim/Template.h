#pragma once
// Templates: object trees described in JSON resources ("Popups/Popup Ingame"):
//
//   { "name": "Popup Ingame", "active": true, "tag": "Untagged", "layer": 5,
//     "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
//     "components": [ { "type": "Image", "color": [1, 1, 1, 0.5] },
//                     { "type": "PopupIngame" } ],
//     "children": [ { "name": "Hint", "rect": { ... }, "components": [ ... ] } ] }
//
// "rect" makes the object a UI element (RectTransform settings); "transform"
// gives a plain object "position", "rotation" and "scale". A component entry
// names a registered type under "type" (so no component setting may be called
// "type"); its other keys are handed to Configure (and "enabled" switches a
// behaviour). Instantiating builds the whole tree
// inactive, configures every component in tree order (so settings may name
// any object of the tree by child path), then activates the root as the file
// says, which wakes it.
//
// Bad content (not JSON, nested deeper than MAX_JSON_NESTING (engine/io/Json.h), an unknown key or
// component type, a setting of the wrong kind, a child path that is not
// there, also one a component requires while it wakes) is logged with the
// file, the object path in the tree and what is wrong; then nothing is
// created and Instantiate returns nullptr.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class Template {
 public:
  // By resource path, parsed once and kept; nullptr (logged) when missing or not JSON.
  static std::shared_ptr<const Template> Load(std::string_view resourcePath);
  // From text; `source` names it in log lines.
  static std::shared_ptr<const Template> Parse(std::string_view text, std::string source);
  // Whether a resource path names a template file (nothing is read or logged).
  static bool Exists(std::string_view resourcePath);
  // Load + Instantiate.
  static GameObject* Instantiate(std::string_view resourcePath, GameObject* parent = nullptr);
  static void ClearCache();

  // A new tree under `parent` (a root of the active scene without one), or nullptr.
  GameObject* Instantiate(GameObject* parent = nullptr) const;
  const std::string& source() const { return source_; }

  Template(std::shared_ptr<const nlohmann::json> document, std::string source);

 private:
  std::shared_ptr<const nlohmann::json> document_;
  std::string source_;
};

// Marks the root of a tree built from a template, so content errors found
// later (RequireChild) can name the file. Copies keep it.
class TemplateSource final : public Component {
  ENGINE_COMPONENT(TemplateSource)

 public:
  std::string source;
};

}  // namespace engine
