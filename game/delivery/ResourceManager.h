#pragma once
// Every asset the game loads by path goes through here: the imported asset
// bundles are searched first, by asset name, then the shipped resources. The
// set of bundles is the catalogue kept in stored preferences; the loading
// scene's object (one instance, surviving scene loads) trims it, brings its
// bundles into the cache in the data folder and imports them. Without an
// instance, or with nothing imported, every lookup is a shipped resource.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/io/Resources.h"
#include "engine/io/WebRequest.h"
#include "game/delivery/AssetBundleSettings.h"

namespace engine {
class AssetBundle;
class BundleCache;
}  // namespace engine

class ResourceManager : public engine::Behaviour {
  ENGINE_COMPONENT(ResourceManager)

 public:
  // Shipped folder of the level tables.
  static constexpr std::string_view CONFIG_TEXT_FOLDER = "Categories";

  static ResourceManager* instance;

  // The asset at `path` ("Cat0000/lv_0012/lv_0012_outline"), or nullptr.
  // Imported bundles are searched before the shipped folders (they are
  // handed to engine::Resources on import), the last-sorting name first.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    return engine::Resources::Load<T>(path);
  }
  // The level tables, sorted by name: the first one is the master table. A
  // bundle's table replaces the shipped one of its name and may add more.
  static std::vector<std::shared_ptr<engine::TextAsset>> LoadAllConfigTexts();
  // Unloads every imported bundle and what was loaded from them.
  static void UnloadAll();

  // Keys: keyCacheUserPref (stored-preferences key of the catalogue),
  // cacheFolder (below the data folder), downloadStallSeconds.
  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void OnDestroy() override;

  std::vector<AssetBundleSettings> GetStoredABSettings();
  std::vector<AssetBundleSettings> TrimOutdatedSettings(const std::vector<AssetBundleSettings>& settings) const;
  void SaveAssetBundleSettings(const std::vector<AssetBundleSettings>& settings);
  // Fetches (or opens from the cache) every bundle of `settings` and
  // imports them all, or none when one fails. Once they are in use the cache
  // keeps no other version of them.
  engine::Sequence DownloadAssetBundlesFromSettings(std::vector<AssetBundleSettings> settings, bool store_catalogue);
  void ImportAssetBundles(std::vector<std::shared_ptr<engine::AssetBundle>> list);
  bool CheckNewAssetBundlesAvailable(const std::vector<AssetBundleSettings>& new_settings);
  float GetDownloadSize(const std::vector<AssetBundleSettings>& settings) const;
  float GetDownloadedMb() const;
  void Log(std::string_view text) const;

  bool asset_bundles_loaded() const { return loaded; }

  bool loaded = false;
  std::vector<std::shared_ptr<engine::AssetBundle>> loaded_asset_bundles;
  std::string key_cache_user_pref = "asset_bundle_settings";
  float downloading_progress = 0;
  std::uint64_t downloaded_bytes = 0;
  bool download_error = false;
  bool new_asset_bundles_available = false;
  std::vector<AssetBundleSettings> new_asset_bundles_settings;
  std::function<void(std::string_view)> debug_log;
  // Seconds without a byte after which a bundle's download fails.
  int download_stall_seconds = engine::WebRequest::DEFAULT_STALL_SECONDS;
  // The version records expire against; the running application's.
  std::string applicationVersion;

 private:
  engine::BundleCache Cache() const;

  std::string cacheFolder = "AssetBundles";
};
