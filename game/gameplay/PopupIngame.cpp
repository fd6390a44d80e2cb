/*
 * Drives a level attempt as a state machine on isDown: waiting, held down, released, ended.
 * NewGame prepares the stage and opens input; a press starts UpdatePumping, which Update calls
 * while the pointer is held. The release turns the hold into restTimeLiquid, and a short flash
 * sets the start times of the pour. From then on Update runs the stream, pump and sounds, while
 * FixedUpdate raises the fill and sets restTimeLiquid to zero when it is done. UpdatePouring waits
 * for that zero and for the last drop before it scores and calls EndGame. A burst skips the flash
 * and reaches the same scoring with no pour.
 */
#include "game/gameplay/PopupIngame.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/anim/Template.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemMask.h"
#include "game/content/LevelAsset.h"
#include "game/content/LevelOutline.h"
#include "game/content/PourRules.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/Numbers.h"
#include "game/helpers/SceneHelpers.h"
#include "game/record/LevelInfo.h"
#include "game/record/UserData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LogManager.h"
#include "game/shell/Brimble.h"
#include "game/shell/CaroLoop.h"
#include "game/signals/GameSignals.h"
#include "game/stage/BallContainer.h"
#include "game/stage/FaucetItem.h"
#include "game/stage/ItemShape.h"
#include "game/stage/SwingObject.h"
#include "game/stage/Water.h"

namespace {

// Press, flash and pour stamps all come from this one clock, so they can be subtracted from each
// other.
float Now() { return engine::Time::realtimeSinceStartup(); }

// Can be null, so callers test the result before they play or stop a sound.
SoundManager* Sound() { return SoundManager::instance; }

}  // namespace

// Null as well when the controller's screen is of another type, since the cast then fails.
PopupIngame* PopupIngame::Current() {
  Brimble* controller = Brimble::instance;
  return controller ? dynamic_cast<PopupIngame*>(controller->popupIngameScreen()) : nullptr;
}

PopupIngame::PopupIngame() = default;
// Copies only what Configure and the display setup provide. The level, the attempt's state and the
// child references start at their defaults, and Awake has to find the copy's own children.
PopupIngame::PopupIngame(const PopupIngame& other)
    : PopupBase(other),
      water_fill_offset_y(other.water_fill_offset_y),
      touchAreaPath(other.touchAreaPath),
      hintButtonPath(other.hintButtonPath),
      backButtonPath(other.backButtonPath),
      levelFullImagePath(other.levelFullImagePath),
      liquidImagePath(other.liquidImagePath),
      liquidFullImagePath(other.liquidFullImagePath),
      hintImagePath(other.hintImagePath),
      levelOutlinePath(other.levelOutlinePath),
      highlightPath(other.highlightPath),
      faucetContainerPath(other.faucetContainerPath),
      displayPaths(other.displayPaths) {
  slideColor = other.slideColor;
  min_foam_surface_pos = other.min_foam_surface_pos;
  max_foam_surface_pos = other.max_foam_surface_pos;
}
// Defined here, where LevelAsset is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
PopupIngame::~PopupIngame() = default;

// Each current value is passed as the fallback for its property. The paths are used in Awake, so a
// change made after that has no effect on the references.
void PopupIngame::Configure(const engine::Properties& properties) {
  water_fill_offset_y = properties.Float("water_fill_offset_y", water_fill_offset_y);
  touchAreaPath = properties.String("touchArea", touchAreaPath);
  hintButtonPath = properties.String("hintButton", hintButtonPath);
  backButtonPath = properties.String("backButton", backButtonPath);
  levelFullImagePath = properties.String("levelFullImage", levelFullImagePath);
  liquidImagePath = properties.String("liquidImage", liquidImagePath);
  liquidFullImagePath = properties.String("liquidFullImage", liquidFullImagePath);
  hintImagePath = properties.String("hintImage", hintImagePath);
  levelOutlinePath = properties.String("levelOutline", levelOutlinePath);
  highlightPath = properties.String("highlight", highlightPath);
  faucetContainerPath = properties.String("faucetContainer", faucetContainerPath);
  ConfigureDisplay(properties);
}

// Resolves the template's children by path and wires the buttons. The listeners capture this
// object, so they are added per instance here and not carried over by the copy constructor.
void PopupIngame::Awake() {
  animator = GetComponent<engine::Animator>();
  touchArea = engine::RequireChild<engine::Button>(*this, touchAreaPath);
  hintButton = engine::RequireChild<engine::Button>(*this, hintButtonPath);
  backButton = engine::RequireChild<engine::Button>(*this, backButtonPath);
  levelFullImage = engine::RequireChild<engine::Image>(*this, levelFullImagePath);
  liquidImage = engine::RequireChild<engine::RawImage>(*this, liquidImagePath);
  liquidFullImage = engine::RequireChild<engine::RawImage>(*this, liquidFullImagePath);
  hintImage = engine::RequireChild<engine::RawImage>(*this, hintImagePath);
  levelOutline = engine::RequireChild<LevelOutline>(*this, levelOutlinePath);
  highlight = engine::RequireChild<engine::Image>(*this, highlightPath);
  faucetContainer = engine::RequireChildObject(*this, faucetContainerPath);
  AwakeDisplay();

  if (touchArea) {
    touchArea->onPointerDown.AddListener([this] { OnPointerDown(); });
    touchArea->onPointerUp.AddListener([this] { OnPointerUp(); });
  }
  if (backButton) backButton->onClick.AddListener([this] { BackHandler(); });
  if (hintButton) hintButton->onClick.AddListener([this] { HintClickedHandler(); });
  MyUtils::AddSoundForButton(hintButton.Get());
  if (SoundManager* sound = Sound()) MyUtils::AddSoundForButton(backButton.Get(), sound->soundBack);
}

bool PopupIngame::TutorialCompleted() const { return UserData::Instance().tutorialCompleted; }

std::string PopupIngame::LevelIdText() const {
  UserData& user = UserData::Instance();
  return std::to_string(user.currentCategory) + std::to_string(user.currentLevel);
}

// With the hint shown after the tutorial, the pump runs at half speed: a press at 10 s held until
// 12 s counts as 1 s, not 2. The burst limit, the release, the instant result and the failure
// reason all measure through here, so they agree.
float PopupIngame::GetBallDuration(float last, float start) const {
  float duration = last - start;
  if (TutorialCompleted() && hintShown) duration /= 2;
  return duration;
}

// The plain time since the press, without the halving that GetBallDuration applies under a hint.
float PopupIngame::GetHeldTime() const { return Now() - startTimeBall; }

float PopupIngame::GetPerfectLevelDuration() const { return levelAsset ? levelAsset->Data().minPerfetTime : 0; }

bool PopupIngame::IsHighlightShown() const { return highlight && highlight->gameObject()->activeInHierarchy(); }

bool PopupIngame::IsExplodePlaying() const { return liquidExplode && liquidExplode->isPlaying(); }

// The lid is also the attempt's failure mark: a burst and an overflow enable it, and the scoring,
// the instant result and the failure reason read it.
bool PopupIngame::IsLidEnabled() const { return edge && edge->enabled(); }

void PopupIngame::SetLidEnabled(bool enabled) {
  if (edge) edge->SetEnabled(enabled);
}

// Callers pass either a CaroBGType value or a star count, so the enum's values have to stay in
// line with the star counts.
void PopupIngame::SetBackground(int type) { CaroLoop::ChangeBGType(static_cast<CaroBGType>(type)); }

// Prepares a first try as well as a retry, so it must undo what a burst or an overflow changed. It
// needs the stage from TakeStageFrom beforehand, and opens input again by setting isDown to
// POINTER_WAIT.
void PopupIngame::NewGame(int currentCat, int level) {
  // The asset object is kept between attempts; the two calls below point it at the requested level
  // and load its data.
  if (!levelAsset) levelAsset = std::make_unique<LevelAsset>(currentCat, level);
  levelAsset->SetCatLv(currentCat, level);
  levelAsset->LoadData();
  const LevelData& data = levelAsset->Data();
  BindStage();

  // The shape is a collider and, through its mask copy, the liquid's window;
  // only the full picture of an overflow is drawn.
  SetItemShape(levelAsset->shapeSprite);
  if (itemShape) itemShape->SetColor(engine::Color::Clear());
  // Measured after the new sprite is set, because the fill height and the start line derive from
  // it. With an offset of 0.91 and a height of 4, the liquid starts at 0.91 - 2 = -1.09.
  heightShape = itemShape ? itemShape->bounds().height : 0;
  liquidStartY = water_fill_offset_y - heightShape / 2;

  if (itemShape) edge = itemShape->GetComponent<engine::EdgeCollider2D>();
  if (edge) edge->SetOffset({-levelAsset->extraPoint, -liquidStartY});
  // Clears the failure mark of the previous attempt. It has to follow the lookup of edge, or there
  // would be no collider to switch off on the first run.
  SetLidEnabled(false);

  if (itemMask) itemMask->SetAsset(*levelAsset);
  if (levelOutline) {
    levelOutline->SetAsset(*levelAsset);
    if (levelFullImage) levelFullImage->transform()->SetLocalPosition(levelOutline->transform()->localPosition());
  }
  ShowHideUI(true, true);
  InitSlideRank(levelOutline ? levelOutline->GetComponent<engine::RectTransform>() : nullptr);

  // An overflow shortens the drops' life to 1, so it is set back to 3 here. Old drops are cleared
  // because UpdatePouring will not score while any particle is left.
  if (liquidSource) {
    liquidSource->main.startLifetime = engine::MinMax{3};
    liquidSource->emission.rateOverTime = 0;
    liquidSource->Clear();
  }
  isDown = POINTER_WAIT;
  if (liquidSolid) {
    engine::Vec3 position = liquidSolid->transform()->localPosition();
    liquidSolid->transform()->SetLocalPosition({position.x, liquidStartY, position.z});
  }
  // Switches back from the burst or overflow view to the stage camera and the normal liquid image;
  // the layer set next goes back with them.
  ShowLiquidExplode(false);
  SetLiquidLayer(Brimble::LAYER_LIQUID);

  if (ballContainer) ballContainer->RemoveAllChildren();
  lastTimeBall = Now();
  posY = 0;
  BALL_MAX_TIME = data.ballMaxTime;
  if (ballContainer) ballContainer->SetMaxTime(data.ballMaxTime);

  // A retry of the level whose hint was given shows the hint again; starting another level drops
  // it.
  if (levelAsset->uid == curHintLevelID) {
    ShowHint(true);
  } else {
    curHintLevelID = 0;
    ShowHint(false);
  }

  // A reference, so the increment lands in the user's record. Each start counts, the first
  // included: a count of 0 becomes 1, and EndGame reports that 1. A realID outside the list is not
  // counted.
  std::vector<std::int32_t>& retries = UserData::Instance().ListRetryByLevel();
  if (data.realID >= 0 && data.realID < static_cast<int>(retries.size())) retries[data.realID] += 1;

  SetCameraActive(Brimble::CAMERA_STAGE, true);
  StartSequence(ShowCameraMask());
  ForceClearPumpFoams();
  ForceClearSurfaceFoams();
  // While this is set, UpdatePumping shows no pump foam; UpdatePouring sets it once the pumping is
  // over.
  waiting_for_round_end = false;
  pump_started = false;
  emission_started = false;
  SetSurfaceFoamPositionByPercentage(0);

  SetBackground(static_cast<int>(CaroBGType::TYPE_BASE));
  if (highlight) highlight->gameObject()->SetActive(false);
  PlayAnim("Ingame");

  if (faucetContainer) {
    // The faucet is rebuilt at each start, so a newly chosen skin shows from the next attempt on.
    // The swing is taken from the container, which stays.
    MyUtils::RemoveAllChildren(faucetContainer.Get());
    if (auto faucetTemplate = FaucetItem::Load(UserData::Instance().CurrentHandSkin())) {
      if (engine::GameObject* faucet = faucetTemplate->Instantiate(faucetContainer.Get())) {
        if (auto* item = faucet->GetComponent<FaucetItem>()) item->SetLevelInfo(data.index);
      }
    }
    if (ballContainer) ballContainer->SetFaucet(faucetContainer->GetComponent<SwingObject>());
  }

  LogManager::StartLevel(levelAsset->uid);
  InputReadyHandler();
}

// Only the first press of an attempt counts; one during the pour or after the end is ignored until
// NewGame resets isDown.
void PopupIngame::OnPointerDown() {
  if (isDown != POINTER_WAIT) return;
  isDown = POINTER_DOWN;
  startTimeBall = Now();
  PlayFaucetTouchDown();
  InputStartedHandler();
  ShowHideUI(false, false);
  if (ballContainer) ballContainer->StartShake(BALL_MAX_TIME / 2);
  PointerDownHandler();
}

void PopupIngame::OnPointerUp() {
  // Input comes before the frame's update: the hold up to the release gets
  // its pumping step first, so a release one frame past the limit bursts.
  if (isDown == POINTER_DOWN) UpdatePumping(Now());
  // Tested again because the pumping step may just have burst and moved isDown to POINTER_UP. The
  // burst's zero pour time must then stand, and PointerUpHandler is not called.
  if (isDown == POINTER_DOWN) {
    isDown = POINTER_UP;
    const LevelData& data = levelAsset->Data();
    restTimeLiquid = PourRules::LimitForTutorial(data, GetBallDuration(Now(), startTimeBall), !TutorialCompleted());
    Brimble::Log("Time holding ball: " + std::to_string(restTimeLiquid) + " s");
    // Done after the logging, so the logged hold can differ from the time that is poured.
    restTimeLiquid = PourRules::SnapToPerfect(data, restTimeLiquid);
    StartSequence(highLightZoomFadeOut(0.1f));
    InputCompletedHandler();
    PlayFaucetTouchUp();
    PointerUpHandler();
  }
  // Outside the test, so the shaking stops on any release, whatever state the attempt is in.
  if (ballContainer) ballContainer->StopShake();
}

engine::Sequence PopupIngame::highLightZoomFadeOut(float duration) {
  // Holds back Update and FixedUpdate until the three start times below are set. Without it they
  // would work with the new pour time but the stamps of an earlier attempt.
  flashRunning = true;
  ShowHighlightFadeOut(0);
  float elapsed = 0;
  while (elapsed < duration) {
    ShowHighlightFadeOut(elapsed / duration);
    co_await engine::FixedStep();
    elapsed += engine::Time::fixedDeltaTime();
  }
  ShowHighlightFadeOut(1);
  flashRunning = false;
  float now = Now();
  // Staggers the pour. If the flash ends at 10 s after a 2 s hold, the stream runs from 10 to 12,
  // the pump begins to empty at 10.35 and the shape fills from 10.6 to 12.6.
  sourceStartTime = now;
  ballStartTime = now + 0.35f;
  liquidStartTime = now + 0.6f;
}

// After a release it waits for the highlight, the flash and the explosion to finish, so a burst is
// scored only once its effect has played.
void PopupIngame::Update() {
  float now = Now();
  if (isDown == POINTER_DOWN) {
    UpdatePumping(now);
  } else if (isDown == POINTER_UP && !IsHighlightShown() && !flashRunning && !IsExplodePlaying()) {
    UpdatePouring(now);
  }
}

void PopupIngame::UpdatePumping(float now) {
  const LevelData& data = levelAsset->Data();
  lastTimeBall = now;
  // During the tutorial the hold is pinned to the time of the perfect pile, however long the
  // finger stays down. Moving lastTimeBall itself makes the later checks see the pinned value too.
  if (!TutorialCompleted() && PourRules::ReachesPerfectPile(data, GetBallDuration(lastTimeBall, startTimeBall))) {
    lastTimeBall = startTimeBall + data.minPerfetTime;
  }
  float held = GetBallDuration(lastTimeBall, startTimeBall);
  if (ballContainer) ballContainer->SetEnlapseTime(held);
  if (liquidSource) liquidSource->emission.rateOverTime = 0;
  // Starts the foam once per attempt, not on each frame of the hold.
  if (!pump_started && !waiting_for_round_end) {
    pump_started = true;
    ShowPumpFoam();
  }
  // Rises from 0 to 2 over the hold: 1.5 s of a 3 s limit gives 1. A limit of zero passes 0 and
  // avoids the division.
  if (SoundManager* sound = Sound()) sound->PlayBubbleFill(BALL_MAX_TIME > 0 ? 2 * held / BALL_MAX_TIME : 0);

  if (PourRules::Bursts(held, BALL_MAX_TIME)) {
    SetLidEnabled(true);
    // No pour time means FixedUpdate does nothing, so posY keeps the 0 from NewGame and
    // UpdatePouring goes straight to its closing part.
    restTimeLiquid = 0;
    isDown = POINTER_UP;
    // Activates the explosion's object, so it comes before Play.
    ShowLiquidExplode(true);
    if (liquidExplode) liquidExplode->Play();
    ForceClearPumpFoams();
    ForceClearSurfaceFoams();
    if (ballContainer) ballContainer->RemoveAllChildren();
    // Played here because OnPointerUp skips its own release steps once the burst has changed
    // isDown.
    PlayFaucetTouchUp();
    PlayShake();
    if (ballContainer) ballContainer->StopShake();
    if (SoundManager* sound = Sound()) sound->StopBubbleFill();
  }
}

// Runs each frame after the release, in three phases: the stream, the wait for drops and fill to
// settle, then the scoring. EndGame moves isDown on, so the scoring happens once.
void PopupIngame::UpdatePouring(float now) {
  if (SoundManager* sound = Sound()) sound->StopBubbleFill();
  if (pump_started) {
    waiting_for_round_end = true;
    pump_started = false;
    ClearPumpFoams();
  }
  // restTimeLiquid keeps its full value until the fill ends, 0.6 s after the stream, so this
  // window does not shrink while the stream runs.
  if (sourceStartTime <= now && now <= sourceStartTime + restTimeLiquid) {
    if (liquidSource) liquidSource->emission.rateOverTime = SOURCE_EMISSION_RATE;
    // Runs the pump backwards: for a 2 s pour it shows 2 at the start and 0.35 when the stream
    // stops. What is left is removed below, one child per frame.
    if (now > ballStartTime && ballContainer) ballContainer->SetEnlapseTime(ballStartTime + restTimeLiquid - now);
    // The sound starts with the fill and climbs towards 3: in a 2 s pour it begins at 0.6 / 2 * 2
    // + 1 = 1.6. A pour shorter than 0.6 s ends before it is heard.
    if (now >= liquidStartTime) {
      if (SoundManager* sound = Sound()) sound->PlayWaterDrop((now - sourceStartTime) / restTimeLiquid * 2 + 1);
    }
    if (!emission_started) {
      ShowSurfaceFoams();
      emission_started = true;
    }
    return;
  }
  if (ballContainer && ballContainer->GetChildCount() > 0) ballContainer->RemoveLastChild();
  if (SoundManager* sound = Sound()) sound->StopWaterDrop();
  if (liquidSource) liquidSource->emission.rateOverTime = 0;
  if (emission_started) {
    ClearSurfaceFoams();
    emission_started = false;
  }
  if (liquidSource && liquidSource->particleCount() > 0) return;
  // Drops may die before the fill, which lags the pour by 0.6 s, has run
  // out; scoring then would undercount it.
  if (restTimeLiquid > 0) return;

  // posY is the height from the last fill step, not the capped height of the drawn liquid. With 3
  // of 4 units filled, 0.75 goes into the rounding; a shape without height counts as empty.
  float percent = heightShape > 0 ? PourRules::RoundedFill(posY / heightShape) : 0;
  int finalStar = -1;
  bool crown = false;
  CheckResult(percent, finalStar, crown);
  EndGame(finalStar, crown);
}

// The fill follows the level's curve over time and does not depend on how many drops land. A
// positive restTimeLiquid means there is still fill to run.
void PopupIngame::FixedUpdate() {
  if (!levelAsset || IsHighlightShown() || flashRunning || restTimeLiquid <= 0) return;
  const LevelData& data = levelAsset->Data();
  float t = Now() - liquidStartTime;
  if (t < 0) return;
  float percent;
  if (t <= restTimeLiquid) {
    percent = data.GetPercentByTime(t);
  } else {
    // The last step samples the curve at exactly the pour time, so the result does not depend on
    // where the fixed steps fall: for 2 s, a step at 2.01 still reads the value at 2. The zero
    // then tells UpdatePouring that the fill is settled.
    percent = data.GetPercentByTime(restTimeLiquid);
    restTimeLiquid = 0;
  }
  SetPercent(percent);
  posY = percent * heightShape;
  SetSurfaceFoamPositionByPercentage(percent);

  if (PourRules::Overflows(data, percent)) {
    // Marks the attempt as failed for the scoring; the fill itself runs on until the pour time is
    // used up.
    SetLidEnabled(true);
    // Scoring waits for the last drop, so a shorter life also brings the result sooner.
    if (liquidSource) liquidSource->main.startLifetime = engine::MinMax{1};
    SetItemShape(levelAsset->GetFullSprite(3));
    if (itemShape) itemShape->SetColor(engine::Color::White());
    SetLiquidLayer(Brimble::LAYER_LIQUID_FULL);
    if (itemMask && itemMask->extra) itemMask->extra->SetActive(false);
    if (liquidFullImage) liquidFullImage->gameObject()->SetActive(true);
    SetCameraActive(Brimble::CAMERA_FULL, true);
    StartSequence(ShowCameraMask());
    SetBackground(static_cast<int>(CaroBGType::TYPE_FAILED));
  } else {
    if (liquidSolid) {
      engine::Vec3 position = liquidSolid->transform()->localPosition();
      // The drawn surface stops 0.08 below the top: in a shape 4 high, a fill of 3.99 is drawn at
      // 3.92. posY itself stays uncapped for the score.
      float height = liquidStartY + std::min(posY, heightShape - 0.08f);
      liquidSolid->transform()->SetLocalPosition({position.x, height, position.z});
    }
    int star = data.GetStarByPercent(percent);
    // A negative star count has no background of its own and shows the three-star one.
    SetBackground(star < 0 ? static_cast<int>(CaroBGType::TYPE_STAR_3) : star);
  }
}

void PopupIngame::CheckResult(float percent, int& finalStar, bool& crown) {
  PourRules::Score(levelAsset->Data(), percent, IsLidEnabled(), finalStar, crown);
}

// The result a release at this moment would give, without changing the attempt. It is -1 without a
// level or once the lid is closed.
int PopupIngame::GetInstantLevelResult() const {
  if (!levelAsset) return -1;
  const LevelData& data = levelAsset->Data();
  float percent = data.GetPercentByTime(GetBallDuration(Now(), startTimeBall));
  // Unlike the score, a release now counts as full from the last threshold on.
  if (data.starPercent[3] <= percent && percent <= data.maxPerfect) percent = 1;
  return IsLidEnabled() ? -1 : data.GetStarByPercent(percent);
}

void PopupIngame::EndGame(int star, bool crown) {
  AdsManager::Instance().BlockAds(0);
  if (SoundManager* sound = Sound()) sound->StopWaterDrop();
  // Set before the result is handled, so Update neither pumps nor pours again and presses are
  // ignored until the next NewGame.
  isDown = POINTER_END;
  // Both 0 and -1 are losses; EndGameLost uses the difference to name the reason.
  if (star >= 1 && star <= 3) {
    EndGameWon(star, crown);
  } else {
    EndGameLost(star);
  }
  const std::vector<std::int32_t>& retries = UserData::Instance().ListRetryByLevel();
  const int realID = levelAsset->Data().realID;
  const int retry = realID >= 0 && realID < static_cast<int>(retries.size()) ? retries[realID] : 0;
  LogManager::FinishLevel(levelAsset->uid, star, crown, retry);
}

// The order matters: the old best is read and the victory screen prepared before the record is
// updated, the reward is judged against the old best, and the save comes after both.
void PopupIngame::EndGameWon(int star, bool crown) {
  UserData& user = UserData::Instance();
  std::string levelId = LevelIdText();
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.OnEndLevel(levelId, "success", "", "");
  if (!user.tutorialCompleted) {
    user.tutorialCompleted = true;
    // Called by name, so the method must stay listed in ENGINE_METHODS under the same spelling.
    Invoke("ShowPopupDailyReward", 2);
    LogManager::FinishTutorial();
  }
  analytics.OnLevelWin(levelId, "", "");

  GameSignals& signals = GameSignals::Get();
  if (levelFullImage) {
    levelFullImage->SetSprite(levelAsset->GetFullSprite(star));
    levelFullImage->SetNativeSize();
  }
  LevelInfo* stored = user.GetLevelInfoByUID(levelAsset->uid);
  // Taken as a copy before UpdateLevelInfo changes the record. Without a record it is -1, so even
  // a first one-star win counts as a new best.
  int previousBest = stored ? stored->star : -1;
  if (signals.prepareVictory) {
    engine::Vec2 outlinePosition = levelOutline ? levelOutline->GetPostion() : engine::Vec2{};
    signals.prepareVictory(*levelAsset, star, outlinePosition, crown, star > previousBest);
  }
  user.UpdateLevelInfo(user.currentCategory, user.currentLevel, star, crown);
  const LevelData& data = levelAsset->Data();
  // The payment is the left operand, so the reward is paid even when nothing listens for the gift
  // signal.
  if (user.PayFirstThreeStarReward(previousBest, star, data.rewardCoin, data.rewardWater()) &&
      signals.victoryOpensGift) {
    signals.victoryOpensGift();
  }
  user.Save();
  StartSequence(ShowPlayerPassedEffect());
}

void PopupIngame::EndGameLost(int star) {
  AnalyticsManager& analytics = AnalyticsManager::Instance();
  analytics.OnEndLevel(LevelIdText(), "fail", "", "");
  analytics.OnLevelLose(LevelIdText(), "", "");
  // The failure screen gets its data before it is shown below.
  if (const auto& prepareFailure = GameSignals::Get().prepareFailure) {
    prepareFailure(*levelAsset, false, GetFailureReason(star));
  }
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_FAILED);
  SetBackground(static_cast<int>(CaroBGType::TYPE_FAILED));
  SetPercent(-1);
}

// A burst and an overflow both close the lid; only a burst counted a hold
// past the pump's limit.
FailureReason PopupIngame::GetFailureReason(int star) const {
  // Uses the time of the last pumping step, not the current time, which has run on through the
  // pour and would make a normal hold look like a burst.
  if (PourRules::Bursts(GetBallDuration(lastTimeBall, startTimeBall), BALL_MAX_TIME)) return FailureReason::Burst;
  if (IsLidEnabled()) return FailureReason::Overflowed;
  return star == 0 ? FailureReason::UnderFilled : FailureReason::Unknown;
}

engine::Sequence PopupIngame::ShowPlayerPassedEffect() {
  // Real time, so a changed time scale does not delay the victory screen. The controller is looked
  // up after the wait, as it may be gone by then.
  co_await engine::WaitRealtime(0.75f);
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_VICTORY);
}

// Leaving is reported as a quit and does not pass through EndGame, so it gives no score.
void PopupIngame::BackHandler() {
  AnalyticsManager::Instance().OnEndLevel(LevelIdText(), "quit", "", "");
  if (SoundManager* sound = Sound()) sound->PlaySoundFX(sound->soundBack, false, 1, 1, 0);
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_LEVEL);
}

// The animator is switched off once the entry animation has run its length. Hiding the screen
// switches it on again and restores the gauge's colour, so the next showing starts from the same
// state.
void PopupIngame::Show(bool value) {
  InputCompletedHandler();
  PopupBase::Show(value);
  if (value) {
    input_started = false;
    if (animator_tutorial) animator_tutorial->gameObject()->SetActive(false);
    SetWaterType(UserData::Instance().CurrentWater());
    const char* state = isFirstTime ? "Ingame" : "Ingame Second";
    PlayAnim(state);
    isFirstTime = false;
    StartSequence(DisableAnimatorAfter(MyUtils::GetAnimationDurationByName(animator.Get(), state)));
    UpdateHintButton();
  } else {
    if (animator) animator->SetEnabled(true);
    if (slideRank) slideRank->SetColor(slideColor);
  }
}

engine::Sequence PopupIngame::DisableAnimatorAfter(float seconds) {
  co_await engine::Wait(seconds);
  DisableAnimator();
}

// Swaps two sets of objects that must not show together: explosion, overflow camera and full image
// against stream, stage camera and normal image. NewGame uses false to return to the stage.
void PopupIngame::ShowLiquidExplode(bool value) {
  if (liquidExplode) liquidExplode->gameObject()->SetActive(value);
  if (liquidSource) liquidSource->gameObject()->SetActive(!value);
  SetCameraActive(Brimble::CAMERA_FULL, value);
  SetCameraActive(Brimble::CAMERA_STAGE, !value);
  if (liquidFullImage) liquidFullImage->gameObject()->SetActive(value);
  if (liquidImage) liquidImage->gameObject()->SetActive(!value);
  InputCompletedHandler();
  if (value) {
    engine::Application::Vibrate();
    if (SoundManager* sound = Sound()) sound->PlaySoundFX(sound->soundExplode, false, 1, 1, 0);
    SetBackground(static_cast<int>(CaroBGType::TYPE_FAILED));
  }
}

// Has to run before NewGame, which binds and fills these objects; with null references it would
// skip most of the stage setup.
void PopupIngame::TakeStageFrom(const Brimble& controller) {
  liquidSource = controller.liquidSource;
  liquidExplode = controller.liquidExplode;
  liquidSolid = controller.liquidSolid;
  itemMask = controller.itemMask;
  itemShape = controller.itemShape;
  ballContainer = controller.ballContainer;
}

void PopupIngame::SetItemShape(std::shared_ptr<engine::Sprite> sprite) {
  if (itemShape) ShowItemShape(*itemShape, std::move(sprite), levelAsset ? levelAsset->extraPoint : 0);
}

// Shape and drops change layer together because the drops collide only with their own layer: for
// layer 5 the mask is 1 << 5 = 32. Moving just one would let the liquid fall through the shape.
void PopupIngame::SetLiquidLayer(int layer) {
  if (itemShape) MyUtils::SetLayerRecursively(itemShape->gameObject(), layer);
  if (liquidSource) {
    MyUtils::SetLayerRecursively(liquidSource->gameObject(), layer);
    liquidSource->collision.collidesWith = 1u << layer;
  }
}

// The faucets are looked up on each call, since NewGame replaces them, and get the same animation
// name as the screen.
void PopupIngame::PlayAnim(const std::string& anim) {
  MyUtils::PlayAnim(animator.Get(), anim);
  if (faucetContainer) {
    for (FaucetItem* faucet : faucetContainer->GetComponentsInChildren<FaucetItem>()) faucet->PlayAnim(anim);
  }
}

void PopupIngame::DisableAnimator() {
  if (animator) animator->SetEnabled(false);
}

void PopupIngame::ShowPopupDailyReward() {
  if (Brimble* controller = Brimble::instance) controller->ShowPopupDailyReward(1.0f);
}
