/*
 * Fills a liquid's tile from its table row and picks its animator state from the player's record.
 * Both the state and the reaction to a tap ask the record for ownership each time and keep no copy
 * of it.
 */
#include "game/shop/LiquidItem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/content/DataManager.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/ButtonSound.h"
#include "game/record/UserData.h"

void LiquidItem::Awake() {
  button = engine::RequireChild<engine::Button>(*this, "Background");
  icon = engine::RequireChild<engine::Image>(*this, "Background/Icon");
  caption = engine::RequireChild<engine::Text>(*this, "Background/Caption");
  if (button) {
    button->onClick.AddListener([this] { clickHandler(); });
    MyUtils::AddSoundForButton(button.Get());
  }
}

void LiquidItem::SetData(const ShopLiquidItemData& data, std::function<void(int)> callback) {
  // The table names each liquid by its key in the text table.
  if (caption) caption->SetText(CLangManager::Instance().GetText(data.name));
  if (icon) icon->SetSprite(DataManager::Instance().LoadWater(data.id));
  action = std::move(callback);
  // Must be set before SetSelected, which looks up ownership by this id.
  id = data.id;
  SetSelected(id == UserData::Instance().CurrentWater());
}

void LiquidItem::SetSelected(bool value) {
  // Ownership is tested first, so a liquid the player lacks stays in the locked state even when
  // value is true.
  const char* state = !UserData::Instance().HasGotWater(id) ? STATE_INIT : value ? STATE_CHOOSE : STATE_UNLOCK;
  MyUtils::PlayAnim(GetComponent<engine::Animator>(), state);
}

void LiquidItem::clickHandler() {
  // Asking at the time of the tap lets a liquid gained after SetData respond without refilling the
  // tile.
  if (UserData::Instance().HasGotWater(id) && action) action(id);
}
