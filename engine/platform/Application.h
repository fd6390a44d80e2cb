#pragma once
// What the game knows about the running application: its data folder,
// identity and language, and the requests it makes of the operating system.
#include <filesystem>
#include <string>

namespace engine {

class Application {
 public:
  // The persistent data folder; created on first use. Set from --data-dir,
  // otherwise SDL's preference path for the product.
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  static const std::string& ProductName();
  static const std::string& Version();

  // 32 lower-case hex digits, random, made the first time a data folder is
  // asked for one and kept in it ("device_id.txt"): the same folder gives the
  // same identifier on every run, a fresh folder a new one.
  static const std::string& DeviceUniqueIdentifier();
};

}  // namespace engine
