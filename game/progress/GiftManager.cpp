/*
 * Keeps the remaining count and the time of the last gift in two preference entries. Start decides
 * whether the saved count still holds or a full allowance begins, and GetGift updates both
 * entries. The first instance to wake becomes the shared one and is kept across scene loads.
 */
#include "game/progress/GiftManager.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/io/PlayerPrefs.h"
#include "game/record/UserData.h"

GiftManager* GiftManager::instance = nullptr;

namespace {

constexpr const char* COUNT_KEY = "countAds";
constexpr const char* LAST_TIME_KEY = "lastimeWatch";

}  // namespace

void GiftManager::Awake() {
  if (instance) return;
  instance = this;
  engine::World::Current().scenes().DontDestroyOnLoad(gameObject());
}

void GiftManager::OnDestroy() {
  // A duplicate being destroyed must not clear the shared pointer.
  if (instance == this) instance = nullptr;
}

void GiftManager::Start() {
  if (engine::PlayerPrefs::HasKey(LAST_TIME_KEY)) {
    const std::string stored = engine::PlayerPrefs::GetString(LAST_TIME_KEY);
    std::uint64_t word = 0;
    auto [end, error] = std::from_chars(stored.data(), stored.data() + stored.size(), word);
    // The whole text has to be a number: "12x" parses as 12 but stops early, so it is rejected
    // too.
    if (error != std::errc() || end != stored.data() + stored.size()) {
      engine::LogWarning("GiftManager: \"" + std::string(LAST_TIME_KEY) + "\" holds \"" + stored +
                         "\", no date; the allowance starts again");
    } else if (UserData::GetNow().ticks - engine::DateTime::FromBinary(word).ticks < engine::DateTime::TICKS_PER_DAY) {
      // With 2 gifts left, 23 hours after the stored time the count stays 2; from 24 hours on it
      // returns to 5.
      countAds = engine::PlayerPrefs::GetInt(COUNT_KEY, GIFTS_PER_DAY);
      return;
    }
  } else {
    StoreNow();
  }
  countAds = GIFTS_PER_DAY;
  engine::PlayerPrefs::SetInt(COUNT_KEY, countAds);
}

void GiftManager::GetGift() {
  // The count is not tested here; CheckGift is the test to make beforehand.
  countAds -= 1;
  engine::PlayerPrefs::SetInt(COUNT_KEY, countAds);
  StoreNow();
}

void GiftManager::StoreNow() {
  engine::PlayerPrefs::SetString(LAST_TIME_KEY, std::to_string(UserData::GetNow().ToBinary()));
}
