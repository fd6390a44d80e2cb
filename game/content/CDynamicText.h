#pragma once
// A label that shows the caption of its key ("key" in the template) in the
// player's language.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

class CDynamicText : public engine::Behaviour {
  ENGINE_COMPONENT(CDynamicText)

 public:
  // Refreshes every live label, the last registered first.
  static void UpdateAll();

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void UpdateText();

  engine::Ref<engine::Text> caption;
  std::string key;

  static std::vector<engine::Ref<CDynamicText>> listDynamicText;
};
