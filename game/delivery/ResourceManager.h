#pragma once
// Every asset the game loads by path goes through here, so that downloaded
// asset bundles can be looked up before the shipped resources once they exist.
// Today every lookup is a shipped resource.
#include <memory>
#include <string_view>
#include <vector>

#include "engine/io/Resources.h"

class ResourceManager {
 public:
  // Shipped folder of the level tables.
  static constexpr std::string_view CONFIG_TEXT_FOLDER = "Categories";

  // The asset at `path` ("Cat0000/lv_0012/lv_0012_outline"), or nullptr.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return engine::Resources::Load<T>(path);
  }

  // The level tables, sorted by name: the first one is the master table.
  static std::vector<std::shared_ptr<engine::TextAsset>> LoadAllConfigTexts();
};
