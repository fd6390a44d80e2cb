/*
 * Runs the prompt from star choice to thanks. Awake wires the buttons found under the configured
 * paths, and each star click stores the choice in totalStars and redraws the row. Submitting reads
 * that number, plays the thanks animation and saves the rating; the popup stays open until the OK
 * button hides it.
 */
#include "game/rating/PopupRating.h"

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"

void PopupRating::Configure(const engine::Properties& properties) {
  // Each current path serves as the default. Awake reads the paths once, so a later change does
  // not rewire the buttons.
  starsPath = properties.String("stars", starsPath);
  submitPath = properties.String("submit", submitPath);
  okPath = properties.String("ok", okPath);
}

void PopupRating::Awake() {
  for (int star = 1; star <= MAX_STARS; ++star) {
    const std::string path = starsPath + "/Star" + std::to_string(star);
    if (auto* button = engine::RequireChild<engine::Button>(*this, path)) {
      button->onClick.AddListener([this, star] { ClickStarHandler(star); });
    }
    // Added even when the child is missing, so that index i keeps standing for star i + 1.
    listStars.emplace_back(engine::RequireChildObject(*this, path + "/On"));
  }
  submitButton = engine::RequireChild<engine::Button>(*this, submitPath);
  if (submitButton) submitButton->onClick.AddListener([this] { SubmitHandler(); });
  if (auto* ok = engine::RequireChild<engine::Button>(*this, okPath)) ok->onClick.AddListener([this] { OKHandler(); });
}

void PopupRating::Show(bool value) {
  PopupBase::Show(value);
  // Goes through the click handler, so opening also reports a "rate_star" click.
  if (value) ClickStarHandler(MAX_STARS);
}

void PopupRating::ClickStarHandler(int star) {
  AnalyticsManager::Instance().OnButtonClick("rate_star");
  totalStars = star;
  for (int i = 0; i < static_cast<int>(listStars.size()); ++i) {
    // A choice of 3 lights indices 0, 1 and 2 and darkens 3 and 4.
    if (engine::GameObject* lit = listStars[i].Get()) lit->SetActive(i < star);
  }
  if (submitButton) submitButton->SetInteractable(true);
}

void PopupRating::SubmitHandler() {
  AnalyticsManager::Instance().OnButtonClick("rate_submit");
  MyUtils::PlayAnim(ScreenAnimator(), "Thank");
  if (totalStars > 3) ShowNativeRating();
  UserData::Instance().lastStarRating = totalStars;
  UserData::Save();
}

void PopupRating::ShowNativeRating() { engine::Application::OpenURL(std::string(STORE_PAGE) + APPLICATION_ID); }

void PopupRating::OKHandler() {
  AnalyticsManager::Instance().OnButtonClick("rate_ok");
  Show(false);
}
