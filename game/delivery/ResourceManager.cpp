#include "game/delivery/ResourceManager.h"

std::vector<std::shared_ptr<engine::TextAsset>> ResourceManager::LoadAllConfigTexts() {
  return engine::Resources::LoadAll<engine::TextAsset>(CONFIG_TEXT_FOLDER);
}
