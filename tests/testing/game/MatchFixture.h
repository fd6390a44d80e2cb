#pragma once
// The game with a PvP match a test can drive: a world-time service answered
// on the game's own frames (online unless the test cuts it), the leaderboard
// list that opens the mode, and helpers that open a match through the main
// menu and wait for its race. Content: five levels of category 0 on a
// quick curve (thresholds 0.5, 0.7, 0.9, 1 at speeds 0.5, 0.4, 0.2, 0.1, so
// full after 3.5 s of holding and perfect from 3.4 s), each a 200 x 300
// pixel shape, or the shipped levels.
#include <deque>
#include <functional>
#include <string>

#include "engine/core/FrameHook.h"
#include "engine/core/GameObject.h"
#include "game/pvp/PopupPvP.h"
#include "game/record/LBPvPListInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "sdk/clients/worldtime/WorldTimeClient.h"
#include "testing/game/GameHarness.h"
#include "testing/game/PourFixture.h"

namespace match_fixture {

// Each request is answered at the start of the next frame.
class FrameWorldTime : public sdk::WorldTimeClient {
 public:
  explicit FrameWorldTime(engine::World& world)
      : answer_(world, engine::FrameStage::BeginFrame, [this] { AnswerAll(); }) {}

  std::string Address() const override { return "frame://time"; }
  RequestId Request(std::function<void(const sdk::WorldTimeAnswer&)> onAnswer) override {
    pending_.push_back({++lastId_, std::move(onAnswer)});
    return lastId_;
  }
  void Cancel(RequestId id) override {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
  }

  bool online = true;
  int answered = 0;

 private:
  struct Pending {
    RequestId id;
    std::function<void(const sdk::WorldTimeAnswer&)> onAnswer;
  };
  void AnswerAll() {
    std::deque<Pending> now;
    now.swap(pending_);
    for (Pending& p : now) {
      ++answered;
      p.onAnswer(online ? sdk::WorldTimeAnswer::Answered(R"({"serverTimeStamp": 1715000000})")
                        : sdk::WorldTimeAnswer::Failed("cut by the test"));
    }
  }
  engine::FrameHook answer_;
  std::deque<Pending> pending_;
  RequestId lastId_ = 0;
};

inline std::string FiveLevelTable() {
  const char* columns =
      "ID\tStar0\tStar1\tStar2\tStar3\tSpeed0\tSpeed1\tSpeed2\tSpeed3\tDescription\tExtraX\tBallMaxTime\tName\tMinPerfe"
      "ct\tMaxPerfect\tRealID\tRewardCoin\tRewardWater\n";
  const std::string curve = "\t0.5\t0.7\t0.9\t1\t0.5\t0.4\t0.2\t0.1\t\"Quick curve\"\t0\t10\tShape\t0.99\t1.05\t";
  std::string table = std::string("Name\tRequireStars\tRequireCrowns\tComingSoon\nAll\t0\t0\t0\n") + columns;
  for (int id = 0; id <= 5; ++id) table += std::to_string(id) + curve + std::to_string(id) + "\t0\t0\n";
  return table;
}

// Holds on the quick curve, in seconds: the fill they reach earns that many stars.
inline constexpr float HOLD_ONE_STAR = 1.25f;  // 0.6
inline constexpr float HOLD_TWO_STARS = 2.0f;  // 0.8

class MatchGame {
 public:
  // With `fiveLevels` the five-level table replaces the shipped levels.
  explicit MatchGame(bool fiveLevels = true) : time(game.world()) {
    if (fiveLevels) {
      pour_fixture::AddContent(game);
      game.AddContent("Categories/Cat0000.tsv", FiveLevelTable());
      game.AddContent("ABTest/Cat0000Easy.tsv", FiveLevelTable());
      for (int id = 1; id <= 5; ++id) {
        const std::string level = "lv_000" + std::to_string(id);
        game.AddPicture("Cat0000/" + level + "/" + level + "_shape", 200, 300);
      }
    }
    UserData::SetWorldTimeClient(&time);
  }
  ~MatchGame() { UserData::SetWorldTimeClient(nullptr); }

  // The second session of the day (no daily reward over the screens), the
  // tutorial done, and the leaderboard's list, which opens the mode.
  void Start() {
    pour_fixture::SkipDailyReward();
    UserData::Instance().tutorialCompleted = true;
    LBPvPListInfo::Instance().ImportWhenDue();
    game.Start();
    game.Frames(2);
  }

  // The main menu's PvP button; the match screen, or nullptr.
  PopupPvP* OpenMatch() {
    if (!game.Tap("Game/Canvas/Popups/Popup Main Menu/Bottom/PvP")) return nullptr;
    game.Frames(1);
    return Match();
  }
  PopupPvP* Match() const { return dynamic_cast<PopupPvP*>(game.Screen(Brimble::POPUP_PVP)); }

  // Frames until the player's level takes a press (the search's cover gone);
  // false after `seconds`.
  bool UntilRaceStarts(float seconds = 12) {
    return game.FramesUntil(
        [this] {
          PopupPvP* match = Match();
          engine::GameObject* search = match ? match->gameObject()->Find("Match/Search") : nullptr;
          return match && match->isDown == PopupIngame::POINTER_WAIT && search && !search->activeInHierarchy();
        },
        static_cast<int>(seconds * 60));
  }

  // One pour of `hold` seconds, then frames until the level has ended.
  bool PlayLevel(float hold) {
    PopupPvP* match = Match();
    if (!match) return false;
    game.Hold(hold);
    return game.FramesUntil(
        [&] {
          PopupPvP* now = Match();
          return now != match || now->isDown == PopupIngame::POINTER_END;
        },
        60 * 30);
  }

  testing_support::GameHarness game;
  FrameWorldTime time;
};

}  // namespace match_fixture
