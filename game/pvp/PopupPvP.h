#pragma once
// The match screen: the pour session over five levels of category 0 in a row,
// raced against a bot that replays its recorded pour in a small view beside
// it. A level under two stars, the bot finishing first or leaving a running
// match loses; five passes first wins. Counts the result once, reports it to
// the leaderboard and offers a rematch.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Sequence.h"
#include "game/gameplay/PopupIngame.h"

class EnemyData;
class EnemyScreen;
class HeaderPVP;
class PlayerPVP;

class PopupPvP : public PopupIngame {
  ENGINE_COMPONENT(PopupPvP)
  ENGINE_METHODS(PopupPvP, StartMatch, Rematch)

 public:
  static constexpr int NUM_LEVEL = 5;
  static constexpr float DELTA_TIME_CONNECTION = 3;
  // Without a connection for longer than this, the match offers the way back.
  static constexpr float NO_CONNECTION_NOTICE_AFTER = 6;
  static constexpr std::string_view ANIM_PVP_INIT = "pvp init";
  static constexpr std::string_view ANIM_PVP_FOUND = "pvp found";
  static constexpr std::string_view ANIM_PVP_START = "pvp start";
  static constexpr std::string_view ANIM_PVP_WIN = "pvp win";
  static constexpr std::string_view ANIM_PVP_FAIL = "pvp fail";
  static constexpr std::string_view ANIM_PVP_CONTENT_INIT = "pvp content init";
  static constexpr std::string_view ANIM_PVP_CONTENT_PASS = "pvp content pass";
  static constexpr std::string_view ANIM_PVP_SCORE_STAR_INIT = "pvp score star init";
  static constexpr std::string_view ANIM_PVP_SCORE_STAR_PASS = "pvp score star pass";
  static constexpr std::string_view ANIM_BTN_REMATCH_INIT = "pvp btn rematch init";
  static constexpr std::string_view ANIM_BTN_REMATCH_REMATCH = "pvp btn rematch rematch";
  static constexpr std::string_view ANIM_BTN_REMATCH_FIND = "pvp btn rematch find";
  static constexpr std::string_view ANIM_BTN_REMATCH_FIND_INIT = "pvp btn rematch find init";

  PopupPvP();
  PopupPvP(const PopupPvP& other);
  ~PopupPvP() override;

  void Awake() override;
  void OnEnable() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void NewPvPMatch();
  void ShowWin(float p);
  void ShowLose();
  void RematchHandler();
  void BackToCategoriesMenu();
  void NewGame(int currentCat, int level) override;
  void BackHandler() override;
  void StartMatch();
  void Rematch();

  // "0001_0002_…": the match's level ids in four digits.
  static std::string MatchName(const std::vector<std::int32_t>& levelIds);

  const EnemyData* enemy() const { return enemyData.get(); }
  bool IsSearching() const { return isSearching; }

  // From the template.
  engine::Ref<engine::Animator> pvpAnimator;
  engine::Ref<EnemyScreen> enemyScreen;
  engine::Ref<engine::GameObject> cover;
  engine::Ref<PlayerPVP> player;
  engine::Ref<PlayerPVP> enemy_;
  engine::Ref<HeaderPVP> header;
  engine::Ref<engine::GameObject> enemyLostConnection;
  engine::Ref<engine::Animator> buttonRematch;
  engine::Ref<engine::Animator> contentAnimator;
  engine::Ref<engine::Text> searchingEnemyText;
  engine::Ref<engine::GameObject> lostConnection;
  engine::Ref<engine::Animator> starPassLevel;

  // The match.
  std::vector<std::int32_t> listLevelID;
  std::vector<float> listRecord;
  int count = 0;
  std::string matchName;
  float lastTime = -1;
  engine::Vec3 oldStarPassLevelPos;
  float lastHasInternet = 0;

 protected:
  void EndGame(int star, bool crown) override;
  engine::Sequence ShowPlayerPassedEffect() override;
  void PointerDownHandler() override { RecordInterval(); }
  void PointerUpHandler() override { RecordInterval(); }

 private:
  void Init();
  void ChooseLevels();
  void DrawBot();
  engine::Sequence SearchingEnemy();
  void UpdateSearchingText(std::string& dots);
  void GetEnemyData(const std::string& userID);
  engine::Sequence DelayGetEnemyData(std::string userID);
  void FoundEnemy();
  engine::Sequence ShowEnemyScreen(float delay);
  engine::Sequence DelayShowCover(float delay);
  engine::Sequence DelayUpdateHeader(float delay, bool playerWin, bool enemyWin);
  engine::Sequence DelayShowRankingUp(float delay, int oldRanking);
  void SendDataToCloud();
  engine::Sequence FakeRematch();
  engine::Sequence DelayCheckInternet();
  engine::Sequence ShowStarPassLevel(int indexStar);
  float PlayAnim(std::string_view anim, float percent);
  engine::Sequence EnableAnimator(std::string anim, float duration, float percent);
  engine::Sequence DisableAnimator(float duration);
  void RecordInterval();
  void RefreshCards();
  // The match is over: the bot's view stops where it is.
  void EndMatch();

  std::unique_ptr<EnemyData> enemyData;
  engine::SequenceHandle checkInternet;
  engine::SequenceHandle getEnemyDataSequence;
  engine::SequenceHandle fakeRematch;
  engine::SequenceHandle loopSearchingEffect;
  engine::SequenceHandle animSequence;
  bool isSearching = false;
  // A match is counted once, won or lost.
  bool resultCounted = false;
  bool wasEnabledOnce = false;
};
