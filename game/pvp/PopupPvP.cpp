/*
 * Runs a match against a simulated opponent from the search to the result and the rematch.
 * NewPvPMatch picks levels and searches, FoundEnemy schedules StartMatch, and each passed level
 * leads to the next until ShowWin, while the header calls ShowLose when the opponent gets there
 * first. Most steps are sequences that wait for an animation's length, so the stored handles are
 * stopped before a new run replaces them. The count field is the index of the player's current
 * level, and resultCounted lets a match be scored once. Init must run before a match, because it
 * clears both the records and that flag.
 */
#include "game/pvp/PopupPvP.h"

#include <algorithm>
#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/content/LevelAsset.h"
#include "game/content/LevelOutline.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/Numbers.h"
#include "game/pvp/EnemyData.h"
#include "game/pvp/EnemyScreen.h"
#include "game/pvp/HeaderPVP.h"
#include "game/pvp/MatchBoard.h"
#include "game/pvp/PlayerPVP.h"
#include "game/record/LBPvPItemInfo.h"
#include "game/record/UserData.h"
#include "game/services/LogManager.h"
#include "game/shell/Brimble.h"
#include "game/shell/CaroLoop.h"
#include "game/shell/PopupNotice.h"
#include "game/signals/GameSignals.h"

namespace {

float Now() { return engine::Time::realtimeSinceStartup(); }

// Takes a pointer to a clip member instead of the clip itself, so the sound manager is read only
// after its null check.
void PlaySound(std::string SoundManager::*clip, float delay = 0) {
  if (SoundManager* sound = SoundManager::instance) sound->PlaySoundFX(sound->*clip, false, 1, 1, delay);
}

void SetShown(engine::GameObject* object, bool value) {
  if (object) object->SetActive(value);
}

// A drawn bot whose pour text does not read back is not kept.
constexpr int BOT_DRAWS = 8;

}  // namespace

PopupPvP::PopupPvP() { isDown = POINTER_END; }
// Only the PopupIngame part is copied; the fields declared in this class start from their own
// defaults.
PopupPvP::PopupPvP(const PopupPvP& other) : PopupIngame(other) { isDown = POINTER_END; }
PopupPvP::~PopupPvP() = default;

void PopupPvP::Awake() {
  PopupIngame::Awake();
  contentAnimator = animator;
  pvpAnimator = engine::RequireChild<engine::Animator>(*this, "Match");
  enemyScreen = engine::RequireChild<EnemyScreen>(*this, "Match/Race/EnemyView");
  cover = engine::RequireChildObject(*this, "Match/Race/Cover");
  header = engine::RequireChild<HeaderPVP>(*this, "Match/Race/Header");
  player = engine::RequireChild<PlayerPVP>(*this, "Match/Cards/Player");
  enemy_ = engine::RequireChild<PlayerPVP>(*this, "Match/Cards/Enemy");
  searchingEnemyText = engine::RequireChild<engine::Text>(*this, "Match/Search/Searching");
  enemyLostConnection = engine::RequireChildObject(*this, "Match/Result/EnemyLeft");
  buttonRematch = engine::RequireChild<engine::Animator>(*this, "Match/Result/Rematch");
  lostConnection = engine::RequireChildObject(*this, "Match/LostConnection");
  starPassLevel = engine::RequireChild<engine::Animator>(*this, "StarPass");
  // The race and the result wake now, hidden, so the match can fill them
  // before their animations show them.
  for (const char* hidden : {"Match/Race", "Match/Result"}) {
    if (engine::GameObject* part = engine::RequireChildObject(*this, hidden); part && !part->activeSelf()) {
      part->SetActive(true);
      part->SetActive(false);
    }
  }
  // Links both ways: the header needs the popup to report a loss, and the enemy screen needs the
  // header to show the opponent's results.
  if (header) header->popupPvP = this;
  if (enemyScreen) enemyScreen->header = header;
  if (buttonRematch) {
    if (auto* button = buttonRematch->GetComponent<engine::Button>()) {
      button->onClick.AddListener([this] { RematchHandler(); });
    }
  }
  if (auto* menu = engine::RequireChild<engine::Button>(*this, "Match/Result/Menu")) {
    menu->onClick.AddListener([this] { BackToCategoriesMenu(); });
  }
}

void PopupPvP::OnEnable() {
  // The star's resting position must be read before its first flight, which leaves it at the
  // target slot. Reading it again on a later enable would store that target as the start.
  if (wasEnabledOnce) return;
  wasEnabledOnce = true;
  if (liquidSource) liquidSource->emission.rateOverTime = 0;
  SetShown(cover.Get(), false);
  if (starPassLevel) oldStarPassLevelPos = starPassLevel->transform()->position();
}

// Joins the ids with underscores, each padded to at least four digits: levels 3 and 12 give
// "0003_0012".
std::string PopupPvP::MatchName(const std::vector<std::int32_t>& levelIds) {
  std::string name;
  for (std::size_t i = 0; i < levelIds.size(); ++i) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", levelIds[i]);
    if (i > 0) name += "_";
    name += digits;
  }
  return name;
}

// Returns the clip's length, or -1 when the animator was already in that state. The switch itself
// waits for the end of the frame, so a state check right after this call still sees the previous
// state, which ShowWin and ShowLose use to detect the opposite result.
float PopupPvP::PlayAnim(std::string_view anim, float percent) {
  engine::Animator* pvp = pvpAnimator.Get();
  const float duration = MyUtils::GetAnimationDurationByName(pvp, anim);
  const bool already = pvp && pvp->IsInState(anim);
  StartSequence(EnableAnimator(std::string(anim), duration, percent));
  return already ? -1 : duration;
}

// The name is taken by value because the sequence outlives the caller's string view.
engine::Sequence PopupPvP::EnableAnimator(std::string anim, float duration, float percent) {
  co_await engine::EndOfFrame();
  // Drops the earlier disable timer, which would otherwise switch the animator off in the middle
  // of the new clip.
  StopSequence(animSequence);
  MyUtils::PlayAnim(pvpAnimator.Get(), anim, percent);
  animSequence = StartSequence(DisableAnimator(duration));
}

engine::Sequence PopupPvP::DisableAnimator(float duration) {
  co_await engine::Wait(duration + 0.5f);
  if (pvpAnimator) pvpAnimator->SetEnabled(false);
}

void PopupPvP::NewPvPMatch() {
  if (pvpAnimator) pvpAnimator->SetEnabled(true);
  // Has to come before the search, since the bot is drawn for the levels chosen here.
  Init();
  PlayAnim(ANIM_PVP_INIT, 0);
  StopSequence(loopSearchingEffect);
  loopSearchingEffect = StartSequence(SearchingEnemy());
}

// Draws without repeats by removing each picked id from the pool of 1 to total. The list is
// shorter than NUM_LEVEL when the category has fewer levels, and empty when it has none.
void PopupPvP::ChooseLevels() {
  std::vector<std::int32_t> remaining;
  const int total = DataManager::Instance().GetTotalLevel(0);
  for (int id = 1; id <= total; ++id) remaining.push_back(id);
  listLevelID.clear();
  for (int i = 0; i < NUM_LEVEL && !remaining.empty(); ++i) {
    // Relies on the upper bound being excluded; an index equal to the size would read past the
    // pool.
    const int at = MyUtils::Rand(0, static_cast<int>(remaining.size()));
    listLevelID.push_back(remaining[static_cast<std::size_t>(at)]);
    remaining.erase(remaining.begin() + at);
  }
  // The race runs in ascending id order: draws of 12, 3 and 7 are played as 3, 7, 12.
  std::sort(listLevelID.begin(), listLevelID.end());
}

void PopupPvP::Init() {
  SetShown(enemyLostConnection.Get(), false);
  SetShown(lostConnection.Get(), false);
  StopSequence(checkInternet);
  checkInternet = StartSequence(DelayCheckInternet());
  UserData& user = UserData::Instance();
  user.currentCategory = 0;
  listRecord.clear();
  ChooseLevels();
  matchName = MatchName(listLevelID);
  Brimble::Log("PopupPvP => Init => matchName: " + matchName);
  lastTime = -1;
  resultCounted = false;
  isDown = POINTER_END;
  if (player) player->SetData(user.UserDisplayName(), user.pvpWon, user.pvpLost, user.UserAvatarBase64());
  // On a rematch the opponent is kept and only gets data for the new levels. Before the first
  // search there is none yet.
  if (enemyData) {
    RefreshCards();
    enemyData->InitBotData(listLevelID);
  }
}

// Leaves enemyData set in either case. After the last failed draw a fresh bot is kept without the
// readability test, so the match can go on.
void PopupPvP::DrawBot() {
  for (int draw = 0; draw < BOT_DRAWS; ++draw) {
    auto bot = std::make_unique<EnemyData>();
    bot->InitBotData(listLevelID);
    if (bot->SetRecords(bot->Record())) {
      enemyData = std::move(bot);
      return;
    }
  }
  engine::LogError("PopupPvP: no bot with a readable pour in " + std::to_string(BOT_DRAWS) + " draws");
  enemyData = std::make_unique<EnemyData>();
  enemyData->InitBotData(listLevelID);
}

void PopupPvP::UpdateSearchingText(std::string& dots) {
  // Cycles through one, two, three and no dots; at a step of 0.1 seconds a round takes about 0.4.
  dots = dots.size() < 3 ? dots + "." : std::string();
  if (searchingEnemyText) searchingEnemyText->SetText(CLangManager::Instance().GetText("TXT_PVP_SEARCHING") + dots);
}

// Shows the search for 1 to 2 seconds, then for a little over 5 more before it settles on the
// drawn bot. Clearing isSearching during the second wait ends it without an opponent.
engine::Sequence PopupPvP::SearchingEnemy() {
  isSearching = true;
  DrawBot();
  if (enemy_) enemy_->SetDefaultUserName();
  float timeout = MyUtils::Rand(1.0f, 2.0f);
  std::string dots;
  while (timeout > 0) {
    UpdateSearchingText(dots);
    co_await engine::WaitRealtime(0.1f);
    timeout -= 0.1f;
  }
  const float start = Now();
  while (isSearching) {
    UpdateSearchingText(dots);
    if (Now() - start > 5) {
      enemyData->InitBotData(listLevelID);
      GetEnemyData(enemyData->id);
      break;
    }
    co_await engine::WaitRealtime(0.1f);
  }
  isSearching = false;
}

void PopupPvP::GetEnemyData(const std::string& userID) {
  StopSequence(getEnemyDataSequence);
  getEnemyDataSequence = StartSequence(DelayGetEnemyData(userID));
}

// Waits frame by frame for the leaderboard list. If the bot's id is listed, that entry's name,
// avatar and counters replace the generated ones; otherwise the bot stays as drawn. The id is a
// copy, so it stays valid across the waits even if enemyData is replaced.
engine::Sequence PopupPvP::DelayGetEnemyData(std::string userID) {
  while (!MatchBoard::ListReady()) {
    Brimble::Log("DelayGetEnemyData => Waiting for loading users pvp...");
    co_await engine::EndOfFrame();
  }
  if (const LBPvPItemInfo* met = MatchBoard::FindEntry(userID)) {
    enemyData->userName = met->userName;
    enemyData->displayName = met->displayName;
    enemyData->SetAvatarBase64(met->avatarBase64);
    enemyData->pvpWon = met->pvpWon;
    enemyData->pvpLost = met->pvpLost;
    enemyData->isBot = false;
  }
  FoundEnemy();
}

// PlayerPVP::SetData hides the ready note, so each card's state is read first and put back
// afterwards.
void PopupPvP::RefreshCards() {
  UserData& user = UserData::Instance();
  if (player) {
    const bool ready = player->GetReady();
    player->SetData(user.UserDisplayName(), user.pvpWon, user.pvpLost, user.UserAvatarBase64());
    player->ShowReady(ready);
  }
  if (enemy_ && enemyData) {
    const bool ready = enemy_->GetReady();
    enemy_->SetData(enemyData->displayName, enemyData->pvpWon, enemyData->pvpLost, enemyData->avatarBase64());
    enemy_->ShowReady(ready);
  }
}

void PopupPvP::FoundEnemy() {
  const float d = PlayAnim(ANIM_PVP_FOUND, 0);
  RefreshCards();
  PlaySound(&SoundManager::soundCollectStar);
  // The -1 of an animation already playing is raised to 0 so it can't shorten the pause. A clip of
  // 1.2 seconds starts the match after 1.7 to 2.7. BackHandler cancels this call by the same name.
  Invoke("StartMatch", std::max(d, 0.0f) + MyUtils::Rand(0.5f, 1.5f));
}

void PopupPvP::StartMatch() {
  // A rematch answer still pending from the last match must not arrive during this one.
  StopSequence(fakeRematch);
  count = 0;
  const float d = std::max(PlayAnim(ANIM_PVP_START, 0), 0.0f);
  StartSequence(DelayShowCover(d));
  // Level 1 stands in when no level could be chosen.
  NewGame(UserData::Instance().currentCategory, listLevelID.empty() ? 1 : listLevelID[0]);
  RefreshCards();
  UserData& user = UserData::Instance();
  if (header && enemyData) {
    header->SetData(user.UserDisplayName(), user.UserAvatarBase64(), enemyData->displayName, enemyData->avatarBase64());
  }
  if (enemyScreen && enemyData) {
    // Stops the previous race first, so its sequences don't run on over the new levels and
    // records.
    enemyScreen->StopAllSequences();
    std::vector<int> ids(enemyData->listLevelID.begin(), enemyData->listLevelID.end());
    enemyScreen->SetData(ids, enemyData->listRecord, enemyData->displayName);
  }
  // The opponent's first level waits for the same start animation as the cover.
  StartSequence(ShowEnemyScreen(d));
  if (Brimble* controller = Brimble::instance) controller->playCountPVP += 1;
}

engine::Sequence PopupPvP::ShowEnemyScreen(float delay) {
  co_await engine::WaitRealtime(delay);
  co_await engine::EndOfFrame();
  if (enemyScreen) enemyScreen->StartPlaying();
}

engine::Sequence PopupPvP::DelayShowCover(float delay) {
  SetShown(cover.Get(), false);
  co_await engine::WaitRealtime(delay);
  SetShown(cover.Get(), true);
}

void PopupPvP::NewGame(int currentCat, int level) {
  PopupIngame::NewGame(currentCat, level);
  if (levelOutline && levelAsset) {
    // All three marks get the same value, so the outline shows one pass line instead of three star
    // lines.
    const float pass = levelAsset->Data().starPercent[1];
    levelOutline->SetLevelPercent(pass, pass, pass);
  }
  if (levelFullImage) levelFullImage->gameObject()->SetActive(false);
  // Starts the clock for the first interval of this level.
  lastTime = Now();
  if (contentAnimator) contentAnimator->Play(ANIM_PVP_CONTENT_INIT, -1, 0);
}

// Stores the time since the previous call, or since NewGame for the first. Calls 2 and 3.5 seconds
// into a level append 2 and 1.5.
void PopupPvP::RecordInterval() {
  const float now = Now();
  listRecord.push_back(now - lastTime);
  lastTime = now;
}

// Two stars or more pass the level and hand over to ShowPlayerPassedEffect, which moves on.
// Anything less ends the race at once: the bot is stopped, the failure popup opens and the current
// slot shows a fail.
void PopupPvP::EndGame(int star, bool crown) {
  (void)crown;
  if (SoundManager* sound = SoundManager::instance) sound->StopWaterDrop();
  isDown = POINTER_END;
  if (star >= 2) {
    if (levelFullImage) {
      levelFullImage->SetSprite(levelAsset->GetFullSprite(3));
      levelFullImage->SetNativeSize();
    }
    StartSequence(ShowPlayerPassedEffect());
    PlaySound(&SoundManager::soundGet3Star);
  } else {
    CaroLoop::ChangeBGType(CaroBGType::TYPE_FAILED);
    SetPercent(-1);
    EndMatch();
    // The handler gets the level and the reason before the failure popup is shown.
    if (const auto& prepareFailure = GameSignals::Get().prepareFailure) {
      prepareFailure(*levelAsset, true, GetFailureReason(star));
    }
    if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_FAILED);
    if (header) header->SetPlayerStar(count, false, true);
  }
  MyUtils::PlayAnim(buttonRematch.Get(), ANIM_BTN_REMATCH_INIT);
}

engine::Sequence PopupPvP::ShowPlayerPassedEffect() {
  const float d = MyUtils::GetAnimationDurationByName(contentAnimator.Get(), ANIM_PVP_CONTENT_PASS);
  if (contentAnimator) contentAnimator->Play(ANIM_PVP_CONTENT_PASS, -1, 0);
  StartSequence(DelayShowCover(d));
  // The index is passed by value, so the star still flies to the finished level's slot if count
  // moves on meanwhile.
  StartSequence(ShowStarPassLevel(count));
  // With five levels this holds for count 0 to 3; passing level 4 wins the match. An empty list
  // gives -1 on the right and counts as the last level.
  const bool moreLevels = count < static_cast<int>(listLevelID.size()) - 1;
  if (moreLevels) {
    PlaySound(&SoundManager::soundWin, 0.4f);
  } else {
    PlaySound(&SoundManager::soundGetCongrat, 1.7f);
  }
  co_await engine::WaitRealtime(d);
  if (moreLevels) {
    count += 1;
    NewGame(UserData::Instance().currentCategory, listLevelID[static_cast<std::size_t>(count)]);
    co_return;
  }
  co_await engine::WaitRealtime(0.75f);
  ShowWin(0);
}

// Plays the star's clip in place, then flies it to its slot in the header in a quarter of a
// second. The header slot lights up only after the star has landed.
engine::Sequence PopupPvP::ShowStarPassLevel(int indexStar) {
  engine::Animator* star = starPassLevel.Get();
  if (!star || !header) co_return;
  star->gameObject()->SetActive(true);
  star->Play(ANIM_PVP_SCORE_STAR_INIT, -1, 0);
  // Undoes the position and scale left by the previous flight.
  star->transform()->SetPosition(oldStarPassLevelPos);
  star->transform()->SetLocalScale({1, 1, 1});
  co_await engine::EndOfFrame();
  star->Play(ANIM_PVP_SCORE_STAR_PASS, -1, 0);
  co_await engine::WaitRealtime(MyUtils::GetAnimationDurationByName(star, ANIM_PVP_SCORE_STAR_PASS));
  const engine::Vec3 start = oldStarPassLevelPos;
  const engine::Vec3 target = header->GetStarPos(indexStar);
  constexpr float FLIGHT = 0.25f;
  const float began = Now();
  while (Now() - began < FLIGHT) {
    const float t = std::clamp((Now() - began) / FLIGHT, 0.0f, 1.0f);
    star->transform()->SetPosition(start + (target - start) * t);
    // Shrinks from full size to a quarter: halfway, at t 0.5, the scale is 0.625.
    const float scale = 1 - 0.75f * t;
    star->transform()->SetLocalScale({scale, scale, 1});
    co_await engine::NextFrame();
  }
  // The loop ends on time, not on t reaching 1, so the exact end position and scale are set here.
  star->transform()->SetPosition(target);
  star->transform()->SetLocalScale({0.25f, 0.25f, 1});
  star->gameObject()->SetActive(false);
  header->SetPlayerStar(indexStar, true, true);
}

void PopupPvP::EndMatch() {
  if (enemyScreen) enemyScreen->StopAllSequences();
  // A match left mid-pour stops pouring too.
  isDown = POINTER_END;
  if (liquidSource) liquidSource->emission.rateOverTime = 0;
  if (SoundManager* sound = SoundManager::instance) {
    sound->StopWaterDrop();
    sound->StopBubbleFill();
  }
}

void PopupPvP::ShowWin(float p) {
  if (resultCounted) return;
  const float d = PlayAnim(ANIM_PVP_WIN, p);
  // Gives up if the win is already on screen, its clip has no length, or the loss is showing. Only
  // past this point does the match count.
  if (d <= 0 || (pvpAnimator && pvpAnimator->IsInState(ANIM_PVP_FAIL))) return;
  resultCounted = true;
  EndMatch();
  StartSequence(DelayUpdateHeader(0.5f, true, false));
  UserData& user = UserData::Instance();
  // Both counters are raised before SendDataToCloud reports them and RefreshCards shows them.
  user.pvpWon += 1;
  enemyData->pvpLost += 1;
  // Read before the report moves the player.
  const int oldRanking = MatchBoard::RankOf(user.UserName());
  StartSequence(DelayShowRankingUp(d, oldRanking));
  SendDataToCloud();
  RefreshCards();
  LogManager::PlayPVP(true, count);
}

// Reached from the header when the bot takes the crown, and from BackHandler when the player
// leaves a running match.
void PopupPvP::ShowLose() {
  // A loss after the match was decided (the bot's last result after a win)
  // leaves the screen as it is.
  if (resultCounted) return;
  const float d = PlayAnim(ANIM_PVP_FAIL, 0);
  if (d <= 0 || (pvpAnimator && pvpAnimator->IsInState(ANIM_PVP_WIN))) return;
  resultCounted = true;
  EndMatch();
  StartSequence(DelayUpdateHeader(0.5f, false, true));
  UserData::Instance().pvpLost += 1;
  // The counter and the report below both dereference the opponent.
  if (!enemyData) enemyData = std::make_unique<EnemyData>();
  enemyData->pvpWon += 1;
  SendDataToCloud();
  RefreshCards();
  LogManager::PlayPVP(false, count);
}

// Saves the player's data and updates both sides on the leaderboard. The intervals only go to the
// log, where 1.5 and 2 read "1.500000_2.000000".
void PopupPvP::SendDataToCloud() {
  SetShown(cover.Get(), false);
  std::string intervals;
  for (float interval : listRecord) intervals += (intervals.empty() ? "" : "_") + std::to_string(interval);
  Brimble::Log("PopupPvP => listRecord: " + intervals);
  UserData::Save();
  MatchBoard::Report(*enemyData);
}

engine::Sequence PopupPvP::DelayUpdateHeader(float delay, bool playerWin, bool enemyWin) {
  UserData::Save();
  co_await engine::WaitRealtime(delay);
  if (header) {
    header->SetPlayerStar(count, playerWin, playerWin);
    // The last argument is false because the result is already counted; the header must not ask
    // for a loss again.
    header->SetEnemyStar(enemyScreen ? enemyScreen->count : -1, enemyWin, false);
  }
  fakeRematch = StartSequence(FakeRematch());
}

engine::Sequence PopupPvP::DelayShowRankingUp(float delay, int oldRanking) {
  co_await engine::WaitRealtime(delay);
  co_await engine::WaitRealtime(1);
  const int newRanking = MatchBoard::RankOf(UserData::Instance().UserName());
  Brimble::Log("DelayShowRankingUp => delay: " + std::to_string(delay) +
               " -- oldRanking: " + std::to_string(oldRanking) + " -- newRanking: " + std::to_string(newRanking));
  // Not listed before (rank 0) is no climb.
  if (newRanking >= oldRanking) co_return;
  // The rank is 1-based and the position 0-based, so this is the entry just behind the player.
  // After a climb from 5 to 3, position 3 is the fourth entry, the one now overtaken.
  if (const LBPvPItemInfo* other = MatchBoard::EntryAt(newRanking)) {
    MatchBoard::ShowRankingUp(oldRanking, newRanking, *other);
  }
}

// Decides after 3 to 6 seconds whether the opponent wants another match. A roll below 0.33 makes
// it ready, and if the player isn't ready yet the wait and the roll repeat, so it can still leave
// later. Any other roll makes it leave and turns the button into a search for someone new.
engine::Sequence PopupPvP::FakeRematch() {
  co_await engine::WaitRealtime(MyUtils::Rand(3.0f, 6.0f));
  fakeRematch = {};
  // Ends the cycle once the result screen with its button is gone.
  if (!buttonRematch || !buttonRematch->gameObject()->activeInHierarchy()) co_return;
  if (MyUtils::Rand(0.0f, 1.0f) < 0.33f) {
    if (enemy_) enemy_->ShowReady(true);
    MyUtils::PlayAnim(buttonRematch.Get(), ANIM_BTN_REMATCH_REMATCH);
    if (player && player->GetReady()) {
      Invoke("Rematch", 1);
    } else {
      fakeRematch = StartSequence(FakeRematch());
    }
    co_return;
  }
  if (enemy_) enemy_->ShowReady(false);
  const bool asked = buttonRematch->IsInState(ANIM_BTN_REMATCH_REMATCH);
  MyUtils::PlayAnim(buttonRematch.Get(), asked ? ANIM_BTN_REMATCH_FIND : ANIM_BTN_REMATCH_FIND_INIT);
  SetShown(enemyLostConnection.Get(), true);
}

// The button's state tells what a press means. While the opponent is still there it marks the
// player ready, and the rematch starts at once if both are. After the opponent has left it starts
// a new search.
void PopupPvP::RematchHandler() {
  const bool botLeft = buttonRematch && (buttonRematch->IsInState(ANIM_BTN_REMATCH_FIND) ||
                                         buttonRematch->IsInState(ANIM_BTN_REMATCH_FIND_INIT));
  if (player && !player->GetReady() && !botLeft) {
    player->ShowReady(true);
    MyUtils::PlayAnim(buttonRematch.Get(), ANIM_BTN_REMATCH_REMATCH);
  }
  if (player && enemy_ && player->GetReady() && enemy_->GetReady()) {
    Rematch();
  } else if (botLeft) {
    NewPvPMatch();
  }
  PlaySound(&SoundManager::soundButton);
}

// Keeps the opponent and skips the search. The notes go down before Init, whose card refresh would
// otherwise carry the opponent's note into the new match.
void PopupPvP::Rematch() {
  if (player) player->ShowReady(false);
  if (enemy_) enemy_->ShowReady(false);
  Init();
  StartMatch();
}

// Leaving once an opponent is found or the race is on counts as a loss; in other states it just
// returns to the menu.
void PopupPvP::BackHandler() {
  if (pvpAnimator && (pvpAnimator->IsInState(ANIM_PVP_START) || pvpAnimator->IsInState(ANIM_PVP_FOUND))) {
    CancelInvoke("StartMatch");
    CancelInvoke("Rematch");
    // Must come before ShowLose, which starts the sequences that play the result and update the
    // header.
    StopAllSequences();
    ShowLose();
    return;
  }
  BackToCategoriesMenu();
}

// Sending the app to the background acts like the back button, so it forfeits a running match.
void PopupPvP::OnApplicationPause(bool paused) {
  if (paused) BackHandler();
}

void PopupPvP::OnApplicationQuit() { BackHandler(); }

void PopupPvP::BackToCategoriesMenu() {
  StopSequence(checkInternet);
  if (Brimble* controller = Brimble::instance) controller->BackToMain();
}

// Polls the connection for as long as the match screen needs it. A short drop only shows the
// indicator, which goes away on recovery. Once the drop outlasts NO_CONNECTION_NOTICE_AFTER the
// popup opens and polling ends until Init starts it again.
engine::Sequence PopupPvP::DelayCheckInternet() {
  while (true) {
    if (UserData::Instance().hasInternet) {
      lastHasInternet = Now();
      SetShown(lostConnection.Get(), false);
    } else {
      SetShown(lostConnection.Get(), true);
      if (Now() - lastHasInternet > NO_CONNECTION_NOTICE_AFTER) {
        Brimble* controller = Brimble::instance;
        if (controller && controller->popupNoInternet) {
          controller->popupNoInternet->SetContent(
              "NO_WIFI_CONTENT", "NO_WIFI_TITLE",
              [] {
                // The controller is looked up again because the button may be pressed long after
                // this sequence has ended.
                if (Brimble* shell = Brimble::instance) shell->BackToMain();
              },
              "OK");
          controller->popupNoInternet->Show(true);
        }
        co_return;
      }
    }
    co_await engine::WaitRealtime(DELTA_TIME_CONNECTION);
  }
}
