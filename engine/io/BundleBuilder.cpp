/*
 * Collects assets in memory and packs them, with a manifest, into a zip that is also built in
 * memory. The assets sit in a map sorted by asset name, which fixes the order of both the digest
 * and the zip entries whatever order they were added in. Build digests the assets into the
 * manifest's version, writes the manifest and then the assets, closes the archive and reads the
 * finished bytes back from its source.
 */
#include "engine/io/BundleBuilder.h"

#include <zip.h>

#include "engine/io/BundleManifest.h"
#include "engine/io/Files.h"
#include "engine/io/Md5.h"

namespace engine {
namespace {

// 1 January 1980, the first day zip can record: entries carry no build time.
constexpr zip_uint16_t DOS_DATE = (0 << 9) | (1 << 5) | 1;

// The text is copied first because it can belong to the error object, which zip_error_fini clears.
std::string TakeError(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

bool AddEntry(zip_t* archive, const std::string& name, std::string_view bytes, std::string& error) {
  // The final 0 tells libzip not to free the bytes. It does not copy them either, so they must
  // stay alive and unchanged until zip_close; in Build, manifestJson and assets_ outlive the
  // archive.
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  zip_int64_t index = source ? zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
  if (index < 0) {
    // zip_file_add takes over the source only when it succeeds, so after a failure it is still
    // ours to free.
    if (source) zip_source_free(source);
    error = "cannot add " + name + ": " + zip_strerror(archive);
    return false;
  }
  zip_file_set_dostime(archive, static_cast<zip_uint64_t>(index), 0, DOS_DATE, 0);
  return true;
}

// What the zip written into `source` holds.
std::optional<std::string> ReadSource(zip_source_t* source, std::string& error) {
  zip_stat_t stat;
  // stat.size means something only when its bit is set in stat.valid.
  if (zip_source_open(source) != 0 || zip_source_stat(source, &stat) != 0 || !(stat.valid & ZIP_STAT_SIZE)) {
    error = TakeError(zip_source_error(source));
    return std::nullopt;
  }
  std::string bytes(stat.size, '\0');
  zip_int64_t got = zip_source_read(source, bytes.data(), bytes.size());
  zip_source_close(source);
  if (got != static_cast<zip_int64_t>(bytes.size())) {
    error = "the written zip cannot be read back";
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

BundleBuilder::BundleBuilder(std::string name) : name_(std::move(name)) {}

bool BundleBuilder::Add(std::string path, std::string bytes, std::string& error) {
  if (!BundleManifest::IsAssetPath(path)) {
    error = path + ": not a resource path with a file extension";
    return false;
  }
  std::string assetName = BundleManifest::AssetName(path);
  // Different paths can share an asset name: "a/b.txt" and "a.b.txt" both become "a.b.txt", and
  // the zip can hold only one of them.
  if (auto it = assets_.find(assetName); it != assets_.end()) {
    error = path + " and " + it->second.first + " have the same asset name " + assetName;
    return false;
  }
  assets_.emplace(std::move(assetName), std::pair{std::move(path), std::move(bytes)});
  return true;
}

bool BundleBuilder::AddFolder(const std::filesystem::path& folder, std::string& error) {
  std::error_code walkError;
  for (std::filesystem::recursive_directory_iterator it(folder, walkError), end; !walkError && it != end;
       it.increment(walkError)) {
    if (!it->is_regular_file()) continue;
    std::optional<std::string> bytes = ReadWholeFile(it->path());
    if (!bytes) {
      error = it->path().string() + ": cannot be read";
      return false;
    }
    // The generic form uses "/" between the parts, as resource paths do. The first refused file
    // ends the walk, and files added before it stay in the builder.
    if (!Add(it->path().lexically_relative(folder).generic_string(), std::move(*bytes), error)) return false;
  }
  if (walkError) {
    error = folder.string() + ": " + walkError.message();
    return false;
  }
  return true;
}

std::optional<std::string> BundleBuilder::Build(std::string& error) const {
  if (assets_.empty()) {
    error = "a bundle needs at least one asset";
    return std::nullopt;
  }
  BundleManifest manifest{.name = name_, .version = {}, .assets = {}};
  Md5 version;
  for (const auto& [assetName, asset] : assets_) {
    const auto& [path, bytes] = asset;
    manifest.assets.push_back(path);
    version.Update(path);
    // The zero byte ends the path, which cannot contain one, and the size marks where the content
    // ends. Without them, path "a.t" with bytes "xy" and path "a.tx" with bytes "y" would feed the
    // digest the same input.
    version.Update(std::string_view("\0", 1));
    version.Update(std::to_string(bytes.size()));
    version.Update(std::string_view("\0", 1));
    version.Update(bytes);
  }
  manifest.version = version.Finish();
  std::string manifestJson = manifest.ToJson();

  zip_error_t zipError;
  zip_error_init(&zipError);
  zip_source_t* source = zip_source_buffer_create(nullptr, 0, 0, &zipError);
  zip_t* archive = source ? zip_open_from_source(source, ZIP_TRUNCATE, &zipError) : nullptr;
  if (!archive) {
    if (source) zip_source_free(source);
    error = TakeError(&zipError);
    return std::nullopt;
  }
  zip_error_fini(&zipError);
  // The extra reference also keeps the source alive after zip_close frees the archive, so that
  // ReadSource can use it.
  zip_source_keep(source);  // the archive writes into it on close
  bool added = AddEntry(archive, std::string(BundleManifest::ENTRY), manifestJson, error);
  for (auto it = assets_.begin(); added && it != assets_.end(); ++it) {
    added = AddEntry(archive, it->first, it->second.second, error);
  }
  if (!added || zip_close(archive) != 0) {
    if (added) error = std::string("cannot write the zip: ") + zip_strerror(archive);
    // A failed zip_close leaves the archive open, so both kinds of failure must discard it. This
    // drops the archive's reference to the source; the next line drops ours.
    zip_discard(archive);
    zip_source_free(source);
    return std::nullopt;
  }
  std::optional<std::string> bytes = ReadSource(source, error);
  zip_source_free(source);
  return bytes;
}

}  // namespace engine
