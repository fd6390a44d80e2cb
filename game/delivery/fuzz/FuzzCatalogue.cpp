// Any text as the bundle catalogue: refused with a reason, or records within
// the bounds that store and read back as the same catalogue.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/fuzz/FuzzSupport.h"
#include "game/delivery/AssetBundleSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  std::string why;
  const auto catalogue = AssetBundleSettings::FromJson(std::string(fuzz::Text(data, size)), why);
  if (!catalogue) {
    if (why.empty()) std::abort();
    return 0;
  }
  if (catalogue->size() > AssetBundleSettings::MAX_RECORDS) std::abort();
  for (const AssetBundleSettings& record : *catalogue) {
    record.GetHash();
    record.GetSizeInBytes();
    record.Expired("1.0");
  }
  const auto again = AssetBundleSettings::FromJson(AssetBundleSettings::ToJson(*catalogue), why);
  if (!again || AssetBundleSettings::ToJson(*again) != AssetBundleSettings::ToJson(*catalogue)) std::abort();
  return 0;
}
