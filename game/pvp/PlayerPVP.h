#pragma once
// The card of one side of a match: avatar, names, won and lost counters and
// the note that shows the side is ready for a rematch.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RawImage;
class Text;
}  // namespace engine

class PlayerPVP : public engine::Behaviour {
  ENGINE_COMPONENT(PlayerPVP)

 public:
  void Awake() override;

  void SetData(const std::string& uName, int won, int lose, const std::string& base64);
  void ShowReady(bool value);
  bool GetReady() const;
  // The name while the search runs.
  void SetDefaultUserName();

  engine::Ref<engine::RawImage> flagImage;
  engine::Ref<engine::Text> nameText;
  engine::Ref<engine::Text> userName;
  engine::Ref<engine::Text> wonText;
  engine::Ref<engine::Text> lostText;
  engine::Ref<engine::GameObject> crownKing;
  engine::Ref<engine::GameObject> stickyNote;
};
