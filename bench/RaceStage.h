#pragma once
// The busiest stretch of a PvP race, which bench/race_frame measures beside
// the single-player pour: the shipped scene and levels, the match opened
// from a player who has finished the tutorial, and the frames from the
// moment both the player's stream and the bot's fall at once, each into its
// own shape on its own stage. The player presses so that the release's
// stream starts with the bot's, holding the level's perfect time (up to
// PourStage's 6 s).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>

#include "BenchGame.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/platform/Input.h"
#include "game/helpers/Numbers.h"
#include "game/pvp/EnemyData.h"
#include "game/pvp/EnemyScreen.h"
#include "game/pvp/PopupPvP.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "sdk/clients/worldtime/WorldTimeClient.h"

namespace race_stage {

// The match watches the connection: a world-time service that is always
// there and answers at once, so no notice covers the race.
class OnlineWorldTime : public sdk::WorldTimeClient {
 public:
  std::string Address() const override { return "bench://time"; }
  RequestId Request(std::function<void(const sdk::WorldTimeAnswer&)> onAnswer) override {
    onAnswer(sdk::WorldTimeAnswer::Answered(R"({"serverTimeStamp": 1715000000})"));
    return ++lastId;
  }
  void Cancel(RequestId) override {}

 private:
  RequestId lastId = 0;
};

constexpr int FRAMES_PER_SECOND = 60;
constexpr float MAX_HOLD_SECONDS = 6;
// From the release to the player's stream: the flash and the faucet's lead.
constexpr float RELEASE_TO_STREAM = 0.1f;
// From the bot's level start to its stream: its delay and its lead-in.
constexpr float BOT_LEAD_IN = 0.5f;
constexpr std::uint32_t SEED = 11;

struct RaceStage : BenchGame {
  RaceStage() : BenchGame("brimble-bench-race") {
    UserData::SetWorldTimeClient(&worldTime);
    MyUtils::SeedRandom(SEED);
    UserData& user = UserData::Instance();
    user.tutorialCompleted = true;
    // The day's second session: no daily reward over the race.
    user.lastDate = UserData::GetNow();
    user.numSessionInDay = 1;
    LBPvPListInfo::Instance().ImportWhenDue();
    LoadGame();
    Frames(2);
    Brimble::instance->ShowPopupPVP();
    match = dynamic_cast<PopupPvP*>(Brimble::instance->GetPopup(Brimble::POPUP_PVP, false));
    EnemyScreen* bot = match ? match->enemyScreen.Get() : nullptr;
    while (bot && bot->count < 0) Frame();
    if (!bot) return;

    const float now = engine::Time::realtimeSinceStartup();
    const float botStream = now + match->enemy()->listRecord[0] + BOT_LEAD_IN;
    // A perfect pour, which neither bursts nor overflows.
    hold = std::min({MAX_HOLD_SECONDS, match->GetPerfectLevelDuration(), botStream - now - RELEASE_TO_STREAM - 0.1f});
    while (engine::Time::realtimeSinceStartup() < botStream - RELEASE_TO_STREAM - hold) Frame();
    engine::Input::NewFrame();
    engine::Input::InjectTouchDown({360, 640});
    world.Step();
    Frames(static_cast<int>(hold * FRAMES_PER_SECOND));
    engine::Input::NewFrame();
    engine::Input::InjectTouchUp();
    world.Step();
    while (bot->liquidSource->emission.rateOverTime <= 0 && engine::Time::realtimeSinceStartup() < botStream + 1) {
      Frame();
    }
    // Past the player's flash and the first drops' fall, as the pour bench.
    Frames(FRAMES_PER_SECOND * 7 / 10);
  }

  int PlayerDrops() const { return match && match->liquidSource ? match->liquidSource->particleCount() : 0; }
  int BotDrops() const {
    EnemyScreen* bot = match ? match->enemyScreen.Get() : nullptr;
    return bot && bot->liquidSource ? bot->liquidSource->particleCount() : 0;
  }
  float Hold() const { return hold; }

  ~RaceStage() { UserData::SetWorldTimeClient(nullptr); }

  OnlineWorldTime worldTime;
  PopupPvP* match = nullptr;
  float hold = 0;
};

}  // namespace race_stage
