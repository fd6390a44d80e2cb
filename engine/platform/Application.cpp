/*
 * Keeps the application's state in function-local statics, each made on first use. The first
 * request for the data folder settles it: SDL's preference path, else a temporary folder, else a
 * path where writes fail. UseDataFolder then creates it, loads PlayerPrefs from it and records it,
 * which is also the way an explicitly set folder takes. The device identifier is read from that
 * folder and cached with its path, so it follows a change of folder. Quitting only raises a flag
 * for the frame loop to poll.
 */
#include "engine/platform/Application.h"

#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <optional>

#include "engine/base/Log.h"
#include "engine/base/RandomId.h"
#include "engine/io/Files.h"
#include "engine/io/PlayerPrefs.h"

namespace engine {
namespace {

constexpr const char* DEVICE_ID_FILE = "device_id.txt";
constexpr std::size_t DEVICE_ID_LENGTH = 32;

// An empty path means that no folder has been chosen yet.
std::filesystem::path& DataPath() {
  static std::filesystem::path path;
  return path;
}

struct DeviceId {
  std::filesystem::path folder;  // the data folder the identifier belongs to
  std::string id;
};

DeviceId& CachedDeviceId() {
  static DeviceId cached;
  return cached;
}

// Upper-case digits do not pass, so a stored identifier has one spelling only.
bool IsDeviceId(std::string_view text) {
  return text.size() == DEVICE_ID_LENGTH && text.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// Trailing white space is dropped before the check, so a file that gained a final newline keeps
// its identifier. Other damage leads to a new one, which replaces the file's content.
std::string LoadOrCreateDeviceId(const std::filesystem::path& folder) {
  std::filesystem::path file = folder / DEVICE_ID_FILE;
  if (auto stored = ReadWholeFile(file)) {
    std::string text = *stored;
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (IsDeviceId(text)) return text;
    LogWarning("Device identifier in " + file.string() + " is damaged, making a new one");
  }
  std::string id = RandomHexId(DEVICE_ID_LENGTH);
  // Unsaved, the identifier still holds for this run; the next run makes another.
  if (!WriteFileAtomically(file, id)) LogError("Device identifier not kept: " + file.string());
  return id;
}

struct PlatformState {
  std::optional<engine::SystemLanguage> languageOverride;
  bool quitRequested = false;
  Application::UrlOpener urlOpener;
};

PlatformState& Platform() {
  static PlatformState state;
  return state;
}

// A folder of this run's own, removed when it ends: without a data folder
// the game plays and keeps nothing, rather than write into whatever folder it
// was started from. None where even that cannot be made.
std::optional<std::filesystem::path> ThrowawayDataFolder() {
  // Static because the exit handler captures nothing and still needs the name. It is constructed
  // before the handler is registered, so it is destroyed only after the handler has run.
  static std::string folder;
  std::error_code error;
  folder = (std::filesystem::temp_directory_path(error) / (Application::ProductName() + "-XXXXXX")).string();
  // The error is tested first: without a temporary directory the template would be a relative
  // name, and mkdtemp would create the folder in the working directory. On success mkdtemp has
  // replaced the X's in `folder` itself, so the string holds the real name.
  if (error || !::mkdtemp(folder.data())) return std::nullopt;
  std::atexit([] {
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
  });
  return folder;
}

// A folder that cannot be created is logged and still used. The preferences load from the
// parameter because DataPath() is set only on the last line.
void UseDataFolder(std::filesystem::path path) {
  std::error_code error;
  std::filesystem::create_directories(path, error);
  if (error) LogError("Cannot create the data folder " + path.string() + ": " + error.message());
  PlayerPrefs::Load(path / PlayerPrefs::FILE_NAME);
  DataPath() = std::move(path);
}

// Gives language and country joined as in "en_US", or the language alone. LANG is passed on as it
// stands, for example "de_DE.UTF-8". The result is empty when neither source names a locale.
std::string PreferredLocale() {
  std::string locale;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // SDL ends the list with an entry whose language is null, so a list without locales is noticed
    // here.
    if (locales[0].language) {
      locale = locales[0].language;
      if (locales[0].country) locale += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
  }
  if (locale.empty()) {
    if (const char* lang = std::getenv("LANG")) locale = lang;
  }
  return locale;
}

bool OpenWithSdl(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) == 0) return true;
  LogError("OpenURL: the system could not open " + url + ": " + SDL_GetError());
  return false;
}

bool IsAllowedUrl(std::string_view url) {
  static constexpr std::string_view ALLOWED[] = {"http", "https", "market"};
  std::size_t colon = url.find("://");
  if (colon == std::string_view::npos || colon + 3 == url.size()) return false;
  // Control characters and spaces have no place in an address and could
  // split it into several once handed to a launcher.
  for (char c : url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed, and would be
    // refused as control characters.
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return false;
  }
  std::string scheme(url.substr(0, colon));
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::find(std::begin(ALLOWED), std::end(ALLOWED), scheme) != std::end(ALLOWED);
}

}  // namespace

const std::filesystem::path& Application::PersistentDataPath() {
  std::filesystem::path& path = DataPath();
  if (path.empty()) {
    if (char* pref = SDL_GetPrefPath("", ProductName().c_str())) {
      // SDL ends the folder with a separator; names are joined to it with one.
      path = std::filesystem::path(pref).parent_path();
      SDL_free(pref);
    } else {
      // Copied at once, since later SDL calls may overwrite the error text.
      const std::string why = SDL_GetError();
      if (std::optional<std::filesystem::path> throwaway = ThrowawayDataFolder()) {
        path = std::move(*throwaway);
        LogError("No data folder (" + why + "): this run keeps nothing, its files go to " + path.string() +
                 " and are removed when it ends");
      } else {
        // Every write then fails, and is logged.
        path = "/dev/null/" + ProductName();
        LogError("No data folder (" + why + ") and no temporary folder: this run keeps nothing");
      }
    }
    // `path` refers to the static itself. It is moved into the parameter and assigned back through
    // DataPath(), so the reference returned below holds the folder again.
    UseDataFolder(std::move(path));
  }
  return path;
}

// Also works once a folder is in use: references handed out by PersistentDataPath then show the
// new path, and the next identifier request reads from there.
void Application::SetPersistentDataPath(std::filesystem::path path) { UseDataFolder(std::move(path)); }

std::filesystem::path Application::ExecutableFolder() {
  std::filesystem::path folder;
  if (char* base = SDL_GetBasePath()) {
    folder = base;
    SDL_free(base);
  }
  return folder;
}

// Also names the preference folder, so another name makes the game look for its saved data
// elsewhere.
const std::string& Application::ProductName() {
  static const std::string name = "Brimble";
  return name;
}

const std::string& Application::Version() {
  static const std::string version = BRIMBLE_VERSION;
  return version;
}

// The reference points into the cache, so its text changes when a later call finds another data
// folder.
const std::string& Application::DeviceUniqueIdentifier() {
  DeviceId& cached = CachedDeviceId();
  const std::filesystem::path& folder = PersistentDataPath();
  if (cached.id.empty() || cached.folder != folder) {
    cached.folder = folder;
    cached.id = LoadOrCreateDeviceId(folder);
  }
  return cached.id;
}

engine::SystemLanguage Application::SystemLanguage() {
  if (auto language = Platform().languageOverride) return *language;
  return LanguageFromLocale(PreferredLocale());
}

bool Application::SetLanguageOverride(std::string_view language) {
  if (language.empty()) {
    Platform().languageOverride.reset();
    return true;
  }
  std::optional<engine::SystemLanguage> parsed = ParseLanguage(language);
  if (!parsed) {
    LogWarning("Unknown language \"" + std::string(language) + "\", keeping the system language");
    return false;
  }
  // Reached only with a parsed language, so a failed call leaves an earlier override in place.
  Platform().languageOverride = parsed;
  return true;
}

void Application::Quit() {
  Log("Application: quit requested");
  Platform().quitRequested = true;
}

bool Application::IsQuitRequested() { return Platform().quitRequested; }

void Application::ClearQuitRequest() { Platform().quitRequested = false; }

bool Application::OpenURL(std::string_view url) {
  if (!IsAllowedUrl(url)) {
    LogError("OpenURL: refused \"" + std::string(url) + "\" (only http, https and market addresses are opened)");
    return false;
  }
  const UrlOpener& opener = Platform().urlOpener;
  // A string_view need not end in a null character, which SDL's C interface requires, hence the
  // copy.
  std::string address(url);
  return opener ? opener(address) : OpenWithSdl(address);
}

void Application::SetUrlOpener(UrlOpener opener) { Platform().urlOpener = std::move(opener); }

void Application::Vibrate() { Log("Vibrate (no vibration motor on this device)"); }

}  // namespace engine
