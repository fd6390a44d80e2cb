/*
 * Shows one calendar slot by turning a pair of reward counts into an animator state. Awake finds
 * the icon and label and loads both reward sprites from the configured paths, so SetData only has
 * to choose between them.
 */
#include "game/shop/DailyRewardItem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/core/Properties.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/delivery/ResourceManager.h"
#include "game/helpers/AnimatorHelpers.h"

void DailyRewardItem::Configure(const engine::Properties& properties) {
  imgHintPath = properties.String("imgHint", imgHintPath);
  imgCoinPath = properties.String("imgCoin", imgCoinPath);
}

void DailyRewardItem::Awake() {
  img = engine::RequireChild<engine::Image>(*this, "Icon");
  numLabel = engine::RequireChild<engine::Text>(*this, "Count");
  imgHint = ResourceManager::Load<engine::Sprite>(imgHintPath);
  imgCoin = ResourceManager::Load<engine::Sprite>(imgCoinPath);
}

// Two positive counts play the "many" state and leave icon and label as they were; two counts of
// zero or less lock the slot.
void DailyRewardItem::SetData(int numHint, int numCoin) {
  if (numHint > 0 && numCoin > 0) {
    PlayAnim("Daily_Open_Many");
    return;
  }
  if (numHint <= 0 && numCoin <= 0) {
    PlayAnim("Daily_Lock");
    return;
  }
  // Exactly one count is positive here, so testing the hint decides both: (0, 50) shows the coin
  // picture and "x50".
  const bool hint = numHint > 0;
  if (img) {
    img->SetSprite(hint ? imgHint : imgCoin);
    img->SetNativeSize();
  }
  if (numLabel) numLabel->SetText("x" + std::to_string(hint ? numHint : numCoin));
  PlayAnim("Daily_Open_One");
}

void DailyRewardItem::PlayAnim(std::string_view anim) { MyUtils::PlayAnim(GetComponent<engine::Animator>(), anim); }
