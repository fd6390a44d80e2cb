// Any bytes as a configuration server's answer: refused, or values that
// read as numbers or texts.
#include <cstddef>
#include <cstdint>

#include "engine/base/fuzz/FuzzSupport.h"
#include "sdk/desktop/remoteconfig/HttpRemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  sdk::HttpRemoteConfig::ReadAnswer(fuzz::Text(data, size), "http://config.fuzz");
  return 0;
}
