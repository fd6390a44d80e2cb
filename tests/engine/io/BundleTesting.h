#pragma once
// Bundles built for tests with the code the bundle tool uses.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/BundleBuilder.h"
#include "engine/io/BundleDownload.h"
#include "engine/io/Md5.h"

namespace bundle_testing {

using Assets = std::vector<std::pair<std::string, std::string>>;  // path with extension, bytes

inline std::string BuildBundle(const std::string& name, const Assets& assets) {
  engine::BundleBuilder builder(name);
  std::string error;
  for (const auto& [path, bytes] : assets) EXPECT_TRUE(builder.Add(path, bytes, error)) << error;
  std::optional<std::string> bundle = builder.Build(error);
  EXPECT_TRUE(bundle) << error;
  return bundle.value_or("");
}

// The record the bundle tool prints for these bytes.
inline engine::BundleRecord RecordOf(std::string url, std::string_view file) {
  return {std::move(url), engine::Md5::Of(file), file.size()};
}

// Bytes that do not compress.
inline std::string Noise(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& byte : bytes) byte = static_cast<char>(random());
  return bytes;
}

}  // namespace bundle_testing
