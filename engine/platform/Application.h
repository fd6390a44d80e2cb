#pragma once
// What the game knows about the running application: its data folder,
// identity and language, and the requests it makes of the operating system.
// Main thread only.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/platform/SystemLanguage.h"

namespace engine {

class Application {
 public:
  // The persistent data folder; created on first use. Set from --data-dir,
  // otherwise SDL's preference path for the product. Choosing the folder also
  // points PlayerPrefs at its "prefs.json".
  static const std::filesystem::path& PersistentDataPath();
  static void SetPersistentDataPath(std::filesystem::path path);

  // The folder of the running executable (links resolved); empty when the
  // system does not say.
  static std::filesystem::path ExecutableFolder();

  static const std::string& ProductName();
  static const std::string& Version();

  // 32 lower-case hex digits, random, made the first time a data folder is
  // asked for one and kept in it ("device_id.txt"): the same folder gives the
  // same identifier on every run, a fresh folder a new one.
  static const std::string& DeviceUniqueIdentifier();

  // The override when one is set, otherwise the first preferred locale of
  // the system (SDL, then the LANG variable).
  static engine::SystemLanguage SystemLanguage();
  // A language name or locale (--lang); an empty text removes the override.
  // False, logged, when the text names no language (the override is unchanged).
  static bool SetLanguageOverride(std::string_view language);

  // Asks the frame loop to end after the current frame.
  static void Quit();
  static bool IsQuitRequested();
  // A loop that starts again (a test, a restart) begins without a request.
  static void ClearQuitRequest();

  // Opens a web or store address with the system; only http:, https: and
  // market: addresses are passed on, anything else is refused and logged.
  // True when the address was handed over.
  static bool OpenURL(std::string_view url);
  // What hands an allowed address to the system (SDL_OpenURL by default);
  // an empty function restores the default.
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);

  // A short vibration; desktops have no motor, so it is a log line.
  static void Vibrate();
};

}  // namespace engine
