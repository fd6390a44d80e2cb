// Any bytes as a world-time server's answer, read as the game reads it: the
// service takes it or refuses it, and the game finds its time stamp or keeps
// the last one.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/base/fuzz/FuzzSupport.h"
#include "game/record/ServerTimeStamp.h"
#include "game/record/UserData.h"
#include "sdk/desktop/worldtime/HttpWorldTime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string text(fuzz::Text(data, size));
  const sdk::WorldTimeAnswer answer = sdk::HttpWorldTime::ReadAnswer(text, "http://time.fuzz");
  if (answer.ok != answer.error.empty()) std::abort();
  if (answer.ok) ReadServerTimeStamp(answer.body, UserData::DEFAULT_URL_TIMESTAMP_PARAM);
  return 0;
}
