#pragma once
// The outside services of a run: the desktop stand-ins, made from the
// settings file "services.json" in the data folder and the address flags,
// handed to the game at construction and taken back at destruction. Make it
// after the World and let it go before the World does.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/platform/LaunchOptions.h"
#include "sdk/desktop/DesktopServices.h"
#include "sdk/desktop/settings/ServiceSettings.h"

namespace engine {
class World;
}

class GameServices {
 public:
  // The address flags, each overriding its member of the settings file.
  static constexpr const char* TIME_HOST_FLAG = "--time-host";
  static constexpr const char* CONFIG_URL_FLAG = "--config-url";
  static constexpr const char* COLLECTOR_URL_FLAG = "--collector-url";
  // What is wrong with an address given on the command line, or an empty text.
  static std::string AddressProblem(const std::string& address);
  // The settings file of `dataFolder` with the flags of `options` applied.
  static sdk::ServiceSettings Settings(const std::filesystem::path& dataFolder, const engine::LaunchOptions& options);

  GameServices(engine::World& world, const std::filesystem::path& dataFolder, const sdk::ServiceSettings& settings);
  ~GameServices();
  GameServices(const GameServices&) = delete;
  GameServices& operator=(const GameServices&) = delete;

 private:
  sdk::DesktopServices services_;
};
