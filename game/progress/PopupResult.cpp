/*
 * Presents a won level: its stars, picture and trivia, then sounds, a gift, flying coins and
 * perhaps a rating request. SetData must come before Show, which picks the animations from star,
 * crown and the hint offer and starts the delayed steps. The gift and the coins are tied together
 * by OpenGiftShown: the counter holds the gift's coins back until that screen closes, and the coin
 * flight receives the same test. The buttons lead on to the next level, a restart, or the level
 * grid.
 */
#include "game/progress/PopupResult.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/DataManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/gameplay/PopupIngame.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/DateHelpers.h"
#include "game/helpers/FlyTo.h"
#include "game/progress/PopupOpenGift.h"
#include "game/record/UserData.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"
#include "game/shop/CoinFlight.h"
#include "game/shop/UserCoin.h"

namespace {

// Indexes count from 0, so a result of 2 shows stars 0 and 1 and hides star 2.
void ShowStarIfWon(engine::GameObject* starObject, int index, int finalStar) {
  if (starObject) starObject->SetActive(index < finalStar);
}

}  // namespace

void PopupResult::Configure(const engine::Properties& properties) {
  bigCoinPath = properties.String("bigCoin", bigCoinPath);
}

void PopupResult::Awake() {
  bigCoin = ResourceManager::Load<engine::Sprite>(bigCoinPath);
  // The order matters: a star's place in listStar is the index compared with the result and must
  // run from first to third.
  for (const char* path : {"Item/Stars/Star1", "Item/Stars/Star2", "Item/Stars/Star3"}) {
    listStar.emplace_back(engine::RequireChildObject(*this, path));
  }
  fullImageShadow = engine::RequireChild<engine::Image>(*this, "Item/FullImageShadow");
  fullImage = engine::RequireChild<engine::Image>(*this, "Item/FullImage");
  descText = engine::RequireChild<engine::Text>(*this, "Trivia/Text");
  fullItemAnimator = engine::RequireChild<engine::Animator>(*this, "Item");
  nextButton = engine::RequireChild<engine::Button>(*this, "Buttons/Next");
  retryButton = engine::RequireChild<engine::Button>(*this, "Buttons/Retry");
  retryAdsButton = engine::RequireChild<engine::Button>(*this, "Buttons/RetryAds");
  shareButton = engine::RequireChild<engine::Button>(*this, "Top/Share");
  backButton = engine::RequireChild<engine::Button>(*this, "Top/Back");
  userCoin = engine::RequireChild<UserCoin>(*this, "Top/UserCoin");

  // Lets a missing button pass without a listener, so the rest of the screen still works.
  auto wire = [](engine::Button* button, auto handler) {
    if (button) button->onClick.AddListener(handler);
  };
  wire(nextButton.Get(), [this] { NextHandler(); });
  wire(retryButton.Get(), [this] { RetryHandler(); });
  wire(retryAdsButton.Get(), [this] { RetryWithAdsHandler(); });
  wire(shareButton.Get(), [this] { ShareHandler(); });
  wire(backButton.Get(), [this] { BackHandler(); });
  MyUtils::AddSoundForButton(nextButton.Get());
  MyUtils::AddSoundForButton(retryButton.Get());
  MyUtils::AddSoundForButton(retryAdsButton.Get());
  MyUtils::AddSoundForButton(shareButton.Get());
  if (SoundManager* sound = SoundManager::instance) MyUtils::AddSoundForButton(backButton.Get(), sound->soundBack);
}

void PopupResult::SetData(const LevelAsset& asset, int finalStar, bool crown_, bool isNewStar) {
  star = finalStar;
  crown = crown_;
  // Set before the lines below, which read the level through levelAsset and not through the
  // parameter.
  levelAsset = asset;
  if (fullImageShadow) {
    LevelAsset::SpritePtr shadow = levelAsset->LoadShadow();
    fullImageShadow->SetSprite(shadow);
    if (shadow) fullImageShadow->SetNativeSize();
    // A level without a shadow hides the image, which also clears away the shadow of a level shown
    // earlier.
    fullImageShadow->gameObject()->SetActive(shadow != nullptr);
  }
  if (fullImage) {
    fullImage->SetSprite(levelAsset->GetFullSprite(finalStar));
    fullImage->SetNativeSize();
    if (auto* rect = fullImage->GetComponent<engine::RectTransform>()) {
      rect->SetAnchoredPosition({levelAsset->Data().extraX, 0});
    }
  }
  if (descText) descText->SetText(DataManager::Instance().GetTrivia(levelAsset->Data()));
  for (size_t i = 0; i < listStar.size(); ++i) ShowStarIfWon(listStar[i].Get(), static_cast<int>(i), finalStar);
  newStar = isNewStar;
  PopupIngame* session = Brimble::instance ? dynamic_cast<PopupIngame*>(Brimble::instance->popupIngame.Get()) : nullptr;
  // True when this level is the one the play session holds as its hint level; CanOfferHint then
  // makes no further offer. Without a session it is false.
  isHint = session && levelAsset->uid == session->curHintLevelID;
}

// A hint is offered when a reward video is ready, none was used on this level and the crown is
// still to be won.
bool PopupResult::CanOfferHint() const { return AdsManager::Instance().isRewardVideoAvaiable() && !isHint && !crown; }

void PopupResult::Show(bool value) {
  PopupBase::Show(value);
  if (!value) return;
  // Asked once and kept, so the screen's animation and the picture's animation agree even if the
  // video's availability changes in between.
  offerHint = CanOfferHint();
  // A crown outranks the rest. Otherwise 2 stars give "Popup Victory Result Ads 2" with an offer
  // and "Popup Victory Result 2" without one.
  std::string state = crown       ? "Popup Victory Result Perfect"
                      : offerHint ? "Popup Victory Result Ads " + std::to_string(star)
                                  : "Popup Victory Result " + std::to_string(star);
  MyUtils::PlayAnim(ScreenAnimator(), state);
  MyUtils::PlayAnim(fullItemAnimator.Get(), offerHint ? "Item Jump Ads" : "Item Jump");
  if (fullImage) {
    StartSequence(MyUtils::FlyTo(fullImage->GetComponent<engine::RectTransform>(), {0, 0}, 0.5f, -1));
  }
  PlayStarSounds();
  // The gift's coins are in the record already; they reach the counter when
  // the player claims them.
  if (userCoin) userCoin->SetWithheld(needShowOpenGift && levelAsset ? levelAsset->Data().rewardCoin : 0);
  Invoke("DelayShowOpenGift", OPEN_GIFT_DELAY);
  StartSequence(DelayCheckRating());
}

void PopupResult::PlayStarSounds() {
  SoundManager* sound = SoundManager::instance;
  if (!sound) return;
  const float frameRate = static_cast<float>(engine::Time::targetFrameRate());
  const std::string* starSounds[3] = {&sound->soundGet1Star, &sound->soundGet2Star, &sound->soundGet3Star};
  for (int i = 0; i < std::min(star, 3); ++i) {
    // The start is given in frames and turned into seconds: frame 30 at a target rate of 60 gives
    // 0.5 s. The loop's limit of 3 keeps the index inside both arrays.
    sound->PlaySoundFX(*starSounds[i], false, 1, 1, static_cast<float>(STAR_SOUND_FRAMES[i]) / frameRate);
  }
  // The closing sound needs all three stars; the crown then decides which of the two is played.
  if (star < 3) return;
  if (crown) {
    sound->PlaySoundFX(sound->soundGetCrown, false, 1, 1, CROWN_SOUND_DELAY);
  } else {
    sound->PlaySoundFX(sound->soundGetCongrat, false, 1, 1, CONGRAT_SOUND_DELAY);
  }
}

void PopupResult::DelayShowOpenGift() {
  // This call comes from a timer, so it also arrives when no gift is due and ends here.
  if (!needShowOpenGift || !levelAsset) return;
  if (Brimble* controller = Brimble::instance) {
    if (auto* gift = dynamic_cast<PopupOpenGift*>(controller->GetPopup(Brimble::POPUP_OPEN_GIFT, true))) {
      gift->ShowLevelGift(levelAsset->Data().rewardWater(), levelAsset->Data().rewardCoin);
    }
  }
  if (SoundManager* sound = SoundManager::instance) sound->PlaySoundFX(sound->soundGetCongrat, false, 1, 1, 0.6f);
  // Cleared so that a later showing doesn't open the same gift again.
  needShowOpenGift = false;
  // Started after the gift screen was asked to open, because the wait ends as soon as that screen
  // isn't showing. If it never opened, the coins are released at once.
  StartSequence(HandOverGiftCoins());
}

engine::Sequence PopupResult::HandOverGiftCoins() {
  while (OpenGiftShown()) co_await engine::NextFrame();
  if (userCoin) userCoin->SetWithheld(0);
}

// Clearing newStar first makes the effect play once per SetData, however often this is called.
void PopupResult::ShowCoinEffect() {
  if (!newStar) return;
  newStar = false;
  StartSequence(DelayShowEffect());
}

// Asks for the whole hierarchy's state, so a gift screen under a hidden parent counts as closed.
bool PopupResult::OpenGiftShown() const {
  PopupBase* gift = Brimble::instance ? Brimble::instance->GetPopup(Brimble::POPUP_OPEN_GIFT, false) : nullptr;
  return gift && gift->gameObject()->activeInHierarchy();
}

engine::Sequence PopupResult::DelayShowEffect() {
  UserData& user = UserData::Instance();
  const std::vector<std::int32_t>& rewards = user.LevelCoinReward();
  // A crown moves one place up the reward table: 2 stars read entry 2, and 3 stars with a crown
  // read entry 4. A table too short for the index gives no bonus, and no coins fly.
  const size_t index = static_cast<size_t>(star + (crown ? 1 : 0));
  const int bonus = index < rewards.size() ? rewards[index] : 0;
  if (bonus <= 0 || !fullImage || !userCoin || !userCoin->icon) co_return;
  CoinFlight flight;
  flight.sprite = bigCoin;
  flight.parent = gameObject();
  const float unit = CoinFlight::Unit(*gameObject());
  // The coins start a little above the picture's centre; the rise is scaled by the unit worked out
  // for this screen.
  flight.start = fullImage->transform()->position() + engine::Vec3{0, COIN_START_RISE * unit, 0};
  flight.counter = userCoin;
  flight.flightSeconds = COIN_FLIGHT_SECONDS;
  flight.shrink = COIN_SHRINK;
  // Passed on as a function, not as a value, so the flight can ask again while the gift screen is
  // open.
  flight.holdBack = [this] { return OpenGiftShown(); };
  co_await CoinFlight::Fly(std::move(flight), bonus);
}

// Waits first, then asks for a rating after a three-star win on each fifth level that carries no
// coin reward, unless the last rating was above 3. Level index 10 qualifies, 12 doesn't. The
// stored moment must also have passed.
engine::Sequence PopupResult::DelayCheckRating() {
  co_await engine::Wait(CHECK_RATING_DELAY);
  // Checked after the wait, since the level data is read from here on.
  if (!levelAsset) co_return;
  UserData& user = UserData::Instance();
  const LevelData& data = levelAsset->Data();
  if (star != 3 || data.index % 5 != 0 || data.rewardCoin > 0 || user.lastStarRating > 3) co_return;
  // The local clock against the stored UTC moment, by date and time of day alone.
  const engine::DateTime nextSee = MyUtils::GetDateTimeFromUNIXTime(static_cast<double>(user.nextSeeRating));
  if (UserData::GetNow().ticks <= nextSee.ticks) co_return;
  Brimble::Log("DelayCheckRating => rating due, waitDayRating: " + std::to_string(user.waitDayRating + 1));
  // Over the result, as the gift is.
  if (Brimble* controller = Brimble::instance) {
    if (PopupBase* rating = controller->GetPopup(Brimble::POPUP_RATING, true)) rating->Show(true);
  }
  user.waitDayRating += 1;
  // The gap grows by a day each time: 1 day is added first, then 2, then 3. The cast keeps the
  // product in 64 bits, as 25 days in milliseconds already exceed a 32-bit integer.
  user.nextSeeRating += static_cast<std::int64_t>(user.waitDayRating) * MILLISECONDS_PER_DAY;
}

void PopupResult::NextHandler() {
  AnalyticsManager::Instance().OnButtonClick("result_next");
  Show(false);
  Brimble* controller = Brimble::instance;
  if (!controller) return;
  UserData& user = UserData::Instance();
  // Levels count from 1, so in a category of 20 the player at level 20 goes to the categories
  // screen, while one at 19 goes on to 20.
  if (user.currentLevel >= DataManager::Instance().GetTotalLevel(user.currentCategory)) {
    controller->ShowPopup(Brimble::POPUP_CATEGORIES);
    return;
  }
  // Raised before Init, which starts the level the record names as current.
  user.currentLevel += 1;
  controller->Init();
  controller->CheckAndShowAds(this);
}

void PopupResult::RestartLevel() {
  Show(false);
  if (Brimble* controller = Brimble::instance) controller->Init();
}

void PopupResult::RetryHandler() {
  AnalyticsManager::Instance().OnButtonClick("result_retry");
  RestartLevel();
}

void PopupResult::RetryWithAdsHandler() {
  AnalyticsManager::Instance().OnButtonClick("result_retryAds");
  // The restart comes first, so that the hint is requested in the new attempt and not in the
  // finished one.
  RestartLevel();
  if (Brimble* controller = Brimble::instance) {
    if (auto* session = dynamic_cast<PopupIngame*>(controller->popupIngameScreen())) session->HintClickedHandler();
  }
}

void PopupResult::ShareHandler() { AnalyticsManager::Instance().OnButtonClick("result_share"); }

void PopupResult::BackHandler() {
  AnalyticsManager::Instance().OnButtonClick("result_back");
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_LEVEL);
}
