#pragma once
// The result screen after a win: the picture with its stars and trivia, the
// star sounds, the bonus coins flying into the counter, the level gift, the
// rating check, and next, retry, retry with a hint, share and back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Ref.h"
#include "game/content/LevelAsset.h"
#include "game/shell/PopupBase.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Sprite;
class Text;
}  // namespace engine
class UserCoin;

class PopupResult : public PopupBase {
  ENGINE_COMPONENT(PopupResult)
  ENGINE_METHODS(PopupResult, ShowCoinEffect, DelayShowOpenGift)

 public:
  static constexpr float COIN_FLIGHT_SECONDS = 0.15f;
  static constexpr float COIN_SHRINK = 0.5f;
  static constexpr float COIN_START_RISE = 1.15f;  // world units above the picture
  static constexpr float OPEN_GIFT_DELAY = 2;
  static constexpr float CHECK_RATING_DELAY = 3;
  // Frames of the target rate after which each star sounds.
  static constexpr int STAR_SOUND_FRAMES[3] = {50, 60, 70};
  static constexpr float CROWN_SOUND_DELAY = 0.75f;
  static constexpr float CONGRAT_SOUND_DELAY = 1.28f;
  static constexpr std::int64_t MILLISECONDS_PER_DAY = 86'400'000;

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void Show(bool value) override;
  void BackHandler() override;

  void SetData(const LevelAsset& asset, int finalStar, bool crown, bool isNewStar);
  void ShowCoinEffect();
  void DelayShowOpenGift();
  void NextHandler();
  void RetryHandler();
  void RetryWithAdsHandler();
  void ShareHandler();
  // Whether this showing offers a retry with a hint.
  bool CanOfferHint() const;

  std::shared_ptr<engine::Sprite> bigCoin;
  std::vector<engine::Ref<engine::GameObject>> listStar;
  engine::Ref<engine::Image> fullImageShadow;
  engine::Ref<engine::Image> fullImage;
  engine::Ref<engine::Text> descText;
  engine::Ref<engine::Animator> fullItemAnimator;
  engine::Ref<engine::Button> nextButton;
  engine::Ref<engine::Button> retryButton;
  engine::Ref<engine::Button> retryAdsButton;
  engine::Ref<engine::Button> shareButton;
  engine::Ref<engine::Button> backButton;
  engine::Ref<UserCoin> userCoin;

  bool needShowOpenGift = false;
  int star = 0;
  bool crown = false;
  bool isHint = false;
  bool newStar = false;
  std::optional<LevelAsset> levelAsset;

 private:
  engine::Sequence DelayShowEffect();
  engine::Sequence DelayCheckRating();
  // Waits for the gift screen to close, then lets the counter show its coins.
  engine::Sequence HandOverGiftCoins();
  void PlayStarSounds();
  bool OpenGiftShown() const;
  void RestartLevel();

  std::string bigCoinPath = "UI/coin_big";
  bool offerHint = false;
};
