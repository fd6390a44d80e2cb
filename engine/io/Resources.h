#pragma once
// Shipped resources by path ("Categories/Cat0000", "Popups/Popup Ingame"),
// searched in the resource roots in order (the assets folder, then generated
// content). The path has no extension: each resource type lists the ones it
// accepts, and the first root holding a matching file wins. Asset bundles
// set with SetBundles are searched before the roots, by asset name.
//
// A type T becomes loadable by specialising ResourceLoader<T>:
//   static std::span<const std::string_view> Extensions();
//   static std::shared_ptr<T> FromFile(const std::filesystem::path& file, std::string_view name);
// and may add
//   static constexpr bool KEPT_WHILE_HELD = true;
// for resources that are big and come back the same from their file
// (pictures, sounds): those are cached only while something holds them, so a
// session of many levels does not keep every level's pictures. Such a type
// may also add
//   static std::size_t DecodedBytes(const T&);
// to have the most recently used of them kept besides, within
// KeptBudget() bytes (pictures: a grid of level pictures opened again, or a
// result screen after the grid, finds them decoded).
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/io/RecentlyUsed.h"

namespace engine {

class AssetBundle;

template <class T>
struct ResourceLoader;

template <class T>
concept KeptWhileHeld = requires {
  requires ResourceLoader<T>::KEPT_WHILE_HELD;
};

template <class T>
concept KeptRecentlyUsed = KeptWhileHeld<T> && requires(const T& resource) {
  { ResourceLoader<T>::DecodedBytes(resource) } -> std::convertible_to<std::size_t>;
};

// A text file loaded as a resource (tables, JSON).
struct TextAsset {
  std::string name;  // the file name without extension
  std::string text;
};

template <>
struct ResourceLoader<TextAsset> {
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<TextAsset> FromFile(const std::filesystem::path& file, std::string_view name);
};

class Resources {
 public:
  static void SetRoots(std::vector<std::filesystem::path> roots);
  static const std::vector<std::filesystem::path>& Roots();
  // Bundles searched before the roots, first to last, by Load (LoadAll lists
  // the roots only). Unloads every loaded resource.
  static void SetBundles(std::vector<std::shared_ptr<AssetBundle>> bundles);

  static bool HasExtension(const std::filesystem::path& file, std::span<const std::string_view> extensions);

  // The file of a resource path with one of the extensions, or nothing.
  static std::optional<std::filesystem::path> FindFile(std::string_view path,
                                                       std::span<const std::string_view> extensions);
  // Every file directly in a folder with one of the extensions, by name; a
  // name in an earlier root hides the same name in later ones.
  static std::vector<std::filesystem::path> FindAll(std::string_view folder,
                                                    std::span<const std::string_view> extensions);

  // Loaded resources are cached until UnloadAll (those kept while held, until
  // nothing holds them either and they are not among the recently used); a
  // missing one is empty.
  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    auto key = std::make_pair(std::type_index(typeid(T)), std::string(path));
    auto& cache = Cache();
    if (auto it = cache.find(key); it != cache.end()) {
      if (std::shared_ptr<void> cached = it->second.kept ? it->second.kept : it->second.held.lock()) {
        auto resource = std::static_pointer_cast<T>(cached);
        KeepRecentlyUsed(resource);
        return resource;
      }
    }
    std::shared_ptr<T> loaded;
    if (auto file = FindFile(path, ResourceLoader<T>::Extensions())) {
      // Named by the path, as a bundle's file is named by the whole path.
      loaded = ResourceLoader<T>::FromFile(*file, std::filesystem::path(key.second).filename().string());
      ++FileLoadCount();
    }
    if (loaded) {
      cache[key] = KeptWhileHeld<T> ? CacheEntry{nullptr, loaded} : CacheEntry{loaded, {}};
      KeepRecentlyUsed(loaded);
    }
    return loaded;
  }

  template <class T>
  static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> result;
    for (const auto& file : FindAll(folder, ResourceLoader<T>::Extensions())) {
      std::string path = std::string(folder) + "/" + file.stem().string();
      if (auto loaded = Load<T>(path)) result.push_back(std::move(loaded));
    }
    return result;
  }

  static void UnloadAll();

  // How many resources have been read from their files: a resource found in
  // the cache costs nothing here.
  static std::uint64_t FileLoads() { return FileLoadCount(); }
  // The recently used pictures kept past their last holder: their decoded
  // bytes and the most they may take.
  static std::size_t KeptBytes() { return Recent().bytes(); }
  static std::size_t KeptBudget() { return Recent().budget(); }
  static void SetKeptBudget(std::size_t bytes) { Recent().SetBudget(bytes); }
  // A 40-level grid of 512 × 512 level pictures (41 MB decoded) and the
  // pictures of the level played from it.
  static constexpr std::size_t DEFAULT_KEPT_BUDGET = std::size_t{48} << 20;

 private:
  template <class T>
  static void KeepRecentlyUsed(const std::shared_ptr<T>& resource) {
    if constexpr (KeptRecentlyUsed<T>) Recent().Use(resource, ResourceLoader<T>::DecodedBytes(*resource));
  }

  using CacheKey = std::pair<std::type_index, std::string>;
  struct CacheEntry {
    std::shared_ptr<void> kept;
    std::weak_ptr<void> held;
  };
  static std::map<CacheKey, CacheEntry>& Cache();
  static RecentlyUsed& Recent();
  static std::uint64_t& FileLoadCount();
};

}  // namespace engine
