#pragma once
// The rating prompt: one to five stars, five chosen when it opens. A rating
// of four or five stars sends the player to the store page; every submitted
// rating is kept in the record (lastStarRating), which decides whether the
// prompt comes again. Shown over the current screen.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

class PopupRating : public PopupBase {
  ENGINE_COMPONENT(PopupRating)

 public:
  static constexpr int MAX_STARS = 5;
  static constexpr const char* STORE_PAGE = "market://details?id=";
  static constexpr const char* APPLICATION_ID = "com.quarvel.brimble";

  void Configure(const engine::Properties& properties) override;
  void Awake() override;

  void Show(bool value) override;
  void ClickStarHandler(int star);
  void SubmitHandler();
  void OKHandler();
  void ShowNativeRating();

  // The lit part of each star, left to right.
  std::vector<engine::Ref<engine::GameObject>> listStars;
  engine::Ref<engine::Button> submitButton;
  int totalStars = 0;

 private:
  std::string starsPath = "Panel/Stars";
  std::string submitPath = "Panel/Submit";
  std::string okPath = "Thanks/OK";
};
