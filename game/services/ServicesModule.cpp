#include "game/services/ServicesModule.h"

#include "game/progress/record/RecordEvents.h"
#include "game/services/LogManager.h"

void RegisterServicesModule() { RecordEvents::firstStarsOfLevel = LogManager::NumStarsByLevel; }
