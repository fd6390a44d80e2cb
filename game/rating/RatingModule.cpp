#include "game/rating/RatingModule.h"

#include "engine/core/ComponentRegistry.h"
#include "game/rating/PopupRating.h"

void RegisterRatingModule() { engine::ComponentRegistry::Register<PopupRating>(); }
