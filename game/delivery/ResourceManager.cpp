/*
 * Keeps the imported asset bundles and the catalogue that lists them, and decides which bundles
 * engine::Resources searches. Records go from the stored preferences through TrimOutdatedSettings
 * into DownloadAssetBundlesFromSettings, which steps a BundleDownload once a frame and hands its
 * bundles to ImportAssetBundles. An import replaces the whole set, going through UnloadAll first.
 * The download sequence writes the progress and error fields, which UILoading reads while it runs.
 * Awake has to come before the catalogue is read, since it sets the version that records expire
 * against.
 */
#include "game/delivery/ResourceManager.h"

#include <algorithm>
#include <set>

#include "engine/anim/Template.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/AssetBundle.h"
#include "engine/io/BundleCache.h"
#include "engine/io/BundleDownload.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/Application.h"

ResourceManager* ResourceManager::instance = nullptr;

namespace {

constexpr float SETTLE_SECONDS = 0.5f;

// The table name of a bundle asset directly in the tables' folder, or "".
std::string ConfigTableName(const std::filesystem::path& asset) {
  // Only direct children count: "Categories/a" has the parent "Categories" and goes on to the
  // extension check, while "Categories/x/a" has the parent "Categories/x" and yields "".
  if (asset.parent_path() != ResourceManager::CONFIG_TEXT_FOLDER) return {};
  if (!engine::Resources::HasExtension(asset, engine::ResourceLoader<engine::TextAsset>::Extensions())) return {};
  return asset.stem().string();
}

}  // namespace

std::vector<std::shared_ptr<engine::TextAsset>> ResourceManager::LoadAllConfigTexts() {
  // The set gives both the name order and one entry per name, so a table that is shipped and also
  // in a bundle is loaded once; Load then picks the bundle's copy.
  std::set<std::string> names;
  for (const auto& file :
       engine::Resources::FindAll(CONFIG_TEXT_FOLDER, engine::ResourceLoader<engine::TextAsset>::Extensions())) {
    names.insert(file.stem().string());
  }
  if (instance && instance->loaded) {
    for (const auto& bundle : instance->loaded_asset_bundles) {
      for (const std::string& asset : bundle->assetPaths()) {
        if (std::string name = ConfigTableName(asset); !name.empty()) names.insert(std::move(name));
      }
    }
  }
  std::vector<std::shared_ptr<engine::TextAsset>> tables;
  for (const std::string& name : names) {
    if (auto table = Load<engine::TextAsset>(std::string(CONFIG_TEXT_FOLDER) + "/" + name)) tables.push_back(table);
  }
  return tables;
}

void ResourceManager::UnloadAll() {
  // The lookup list is emptied before the references are dropped, and even without an instance.
  engine::Resources::SetBundles({});
  // Templates are cached apart from the resources; a bundle may have held one.
  engine::Template::ClearCache();
  if (instance) {
    instance->loaded_asset_bundles.clear();
    instance->loaded = false;
  }
}

void ResourceManager::Configure(const engine::Properties& properties) {
  // Each current value is passed as the fallback, so a missing key leaves the default from the
  // header.
  key_cache_user_pref = properties.String("keyCacheUserPref", key_cache_user_pref);
  cacheFolder = properties.String("cacheFolder", cacheFolder);
  download_stall_seconds = properties.Int("downloadStallSeconds", download_stall_seconds);
}

void ResourceManager::Awake() {
  if (instance && instance != this) {
    // A second object gives way before it touches any shared state; OnDestroy likewise skips the
    // unloading for it, so the first one's bundles stay in use.
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  applicationVersion = engine::Application::Version();
  engine::World::Current().scenes().DontDestroyOnLoad(gameObject());
  // Before this run imports anything: what a killed import left half written.
  if (int removed = Cache().RemoveUnfinishedImports())
    engine::Log("Removed " + std::to_string(removed) + " unfinished asset bundle import(s)");
}

void ResourceManager::OnDestroy() {
  if (instance != this) return;
  UnloadAll();
  instance = nullptr;
}

std::vector<AssetBundleSettings> ResourceManager::GetStoredABSettings() {
  std::string why;
  std::optional<std::vector<AssetBundleSettings>> stored =
      AssetBundleSettings::FromJson(engine::PlayerPrefs::GetString(key_cache_user_pref), why);
  if (!stored) {
    // A refused catalogue is overwritten in the preferences and treated as an empty one, so the
    // caller goes on with no bundles instead of an error.
    Log("The stored asset bundle catalogue is refused (" + why + "); cleared");
    engine::PlayerPrefs::SetString(key_cache_user_pref, "");
    engine::PlayerPrefs::Save();
    stored.emplace();
  }
  std::vector<AssetBundleSettings> trimmed = TrimOutdatedSettings(*stored);
  // The preferences are written back only when a record was dropped.
  if (trimmed.size() < stored->size()) SaveAssetBundleSettings(trimmed);
  return trimmed;
}

std::vector<AssetBundleSettings> ResourceManager::TrimOutdatedSettings(
    const std::vector<AssetBundleSettings>& settings) const {
  std::vector<AssetBundleSettings> kept;
  std::copy_if(settings.begin(), settings.end(), std::back_inserter(kept),
               [this](const AssetBundleSettings& record) { return !record.Expired(applicationVersion); });
  return kept;
}

void ResourceManager::SaveAssetBundleSettings(const std::vector<AssetBundleSettings>& settings) {
  engine::PlayerPrefs::SetString(key_cache_user_pref, AssetBundleSettings::ToJson(settings));
  engine::PlayerPrefs::Save();
}

engine::Sequence ResourceManager::DownloadAssetBundlesFromSettings(std::vector<AssetBundleSettings> settings,
                                                                   bool store_catalogue) {
  // An empty catalogue is a valid state: the empty import unloads whatever was in use, and lookups
  // fall back to the shipped resources.
  if (settings.empty()) {
    if (store_catalogue) SaveAssetBundleSettings(settings);
    ImportAssetBundles({});
    co_return;
  }
  std::vector<engine::BundleRecord> records;
  for (const AssetBundleSettings& record : settings) {
    records.push_back({record.GetURI(), record.GetHash(), record.GetSizeInBytes()});
  }
  // A configured stall limit of zero or less becomes 1 second.
  engine::BundleDownload download(Cache(), std::move(records), std::max(1, download_stall_seconds));
  download_error = false;
  downloading_progress = 0;
  downloaded_bytes = 0;
  for (;;) {
    download.Update();
    // The fields are copied before the exit test, so a reader also sees the final values of a
    // finished or failed download.
    downloading_progress = download.progress();
    downloaded_bytes = download.downloadedBytes();
    download_error = download.failed();
    if (download.isDone() || download_error) break;
    co_await engine::NextFrame();
  }
  // Leaving here keeps the previously imported bundles and the stored catalogue as they were.
  if (download_error) {
    Log("Download failed");
    co_return;
  }
  Log("Download completed");
  // The catalogue is stored only once its bundles have all come; storing it earlier would make
  // CheckNewAssetBundlesAvailable match records whose download then failed.
  if (store_catalogue) SaveAssetBundleSettings(settings);
  ImportAssetBundles(download.bundles());
  // This must follow the import, because loaded_asset_bundles names the versions to keep.
  if (int removed = Cache().RemoveOlderVersions(loaded_asset_bundles))
    engine::Log("Removed " + std::to_string(removed) + " older asset bundle version(s)");
  co_await engine::Wait(SETTLE_SECONDS);
}

engine::BundleCache ResourceManager::Cache() const {
  return engine::BundleCache(engine::Application::PersistentDataPath() / cacheFolder);
}

void ResourceManager::ImportAssetBundles(std::vector<std::shared_ptr<engine::AssetBundle>> list) {
  // Null entries go first, since the sort below calls name() on every element.
  std::erase(list, nullptr);
  Log("Importing asset bundles count: " + std::to_string(list.size()));
  UnloadAll();
  // Descending order puts "pack_b" ahead of "pack_a" in the list handed to the resources.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a->name() > b->name(); });
  loaded_asset_bundles = std::move(list);
  loaded = !loaded_asset_bundles.empty();
  engine::Resources::SetBundles(loaded_asset_bundles);
}

bool ResourceManager::CheckNewAssetBundlesAvailable(const std::vector<AssetBundleSettings>& new_settings) {
  if (new_settings.empty()) return false;
  new_asset_bundles_available = false;
  std::vector<AssetBundleSettings> stored = GetStoredABSettings();
  // One record without a stored match is enough. With A and B stored, a catalogue of A alone is
  // nothing new, while A and C is, and then the full list of A and C is kept, not just C. A record
  // that merely disappeared does not count.
  new_asset_bundles_available = std::any_of(new_settings.begin(), new_settings.end(), [&](const auto& record) {
    return std::none_of(stored.begin(), stored.end(), [&](const auto& old) { return old.Matches(record); });
  });
  if (!new_asset_bundles_available) return false;
  new_asset_bundles_settings = new_settings;
  return true;
}

float ResourceManager::GetDownloadSize(const std::vector<AssetBundleSettings>& settings) const {
  float megabytes = 0;
  for (const AssetBundleSettings& record : settings) megabytes += record.GetSizeInMb();
  return megabytes;
}

float ResourceManager::GetDownloadedMb() const {
  return static_cast<float>(downloaded_bytes / AssetBundleSettings::BYTES_PER_MB);
}

void ResourceManager::Log(std::string_view text) const {
  if (debug_log) debug_log(text);
}
