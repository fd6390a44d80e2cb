/*
 * Registers the rating component and its screen, whose three hooks stay null because it needs no
 * special handling.
 */
#include "game/rating/RatingModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/rating/PopupRating.h"
#include "game/shell/Brimble.h"
#include "game/shell/ScreenRegistry.h"

void RegisterRatingModule() {
  engine::ComponentRegistry::Register<PopupRating>();
  ScreenRegistry::Register(Brimble::POPUP_RATING, {"Popup Rating", false, nullptr, nullptr, nullptr});
}
