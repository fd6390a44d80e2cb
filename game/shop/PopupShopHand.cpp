/*
 * Builds the skin shop's grid and handles its buttons and child pop-ups. Awake finds the parts and
 * wires the buttons once, while each Show(true) runs Init, which rebuilds the tiles and the list
 * of locked skins from the shop settings and the player's record. A tile's place in listItem is
 * its skin id, and selection, locked list and record all rely on that. Choosing a skin, by its
 * tile or by the use button, writes it to the record.
 */
#include "game/shop/PopupShopHand.h"

#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/delivery/ResourceManager.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/SceneHelpers.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/LogManager.h"
#include "game/shell/Brimble.h"
#include "game/shop/ShopHandItem.h"
#include "game/shop/UserCoin.h"

std::optional<ShopHandData> PopupShopHand::shopData;

const ShopHandData& PopupShopHand::ShopData() {
  // Parsed once and then kept, so later changes to the record's shop text have no effect until
  // ForgetShopData is called.
  if (!shopData) shopData = ShopHandData::FromJson(UserData::Instance().Data_shop_hand(), UserData::MAX_HAND_SLOTS);
  return *shopData;
}

// Ends the life of the object ShopData returned, so a reference to it must not be kept across this
// call.
void PopupShopHand::ForgetShopData() { shopData.reset(); }

void PopupShopHand::Configure(const engine::Properties& properties) {
  bigCoinPath = properties.String("bigCoin", bigCoinPath);
}

// Connects a button to a member function and gives it the default sound. Buttons that need another
// sound, or none on the tap itself, are wired by hand in Awake.
void PopupShopHand::Wire(const char* path, void (PopupShopHand::*handler)()) {
  if (auto* button = engine::RequireChild<engine::Button>(*this, path)) {
    button->onClick.AddListener([this, handler] { (this->*handler)(); });
    MyUtils::AddSoundForButton(button);
  }
}

void PopupShopHand::Awake() {
  bigCoin = ResourceManager::Load<engine::Sprite>(bigCoinPath);
  itemTemplate = engine::RequireChild<ShopHandItem>(*this, "ItemTemplate");
  userCoin = engine::RequireChild<UserCoin>(*this, "Top/UserCoin");
  randomPrice = engine::RequireChild<engine::Text>(*this, "Buttons/Random/Price");
  coinAd = engine::RequireChild<engine::Text>(*this, "Buttons/WatchAd/Amount");
  container = engine::RequireChildObject(*this, "Panel/Grid");
  // The order must match POPUP_NOT_ENOUGH (0) and POPUP_BUY_SUCCESSFUL (1), which index this list.
  listPopup = {engine::RequireChildObject(*this, "NotEnough"), engine::RequireChildObject(*this, "BuySuccessful")};
  for (const char* path : {"NotEnough/Panel/Missing", "NotEnough/Panel/Videos", "NotEnough/Panel/Hint"}) {
    listNEText.emplace_back(engine::RequireChild<engine::Text>(*this, path));
  }
  congraText = engine::RequireChild<engine::Text>(*this, "BuySuccessful/Panel/Caption");
  skinResult = engine::RequireChild<engine::Image>(*this, "BuySuccessful/Panel/Skin");
  buttonCoinAd = engine::RequireChild<engine::Button>(*this, "Buttons/WatchAd");

  if (auto* back = engine::RequireChild<engine::Button>(*this, "Top/Back")) {
    back->onClick.AddListener([this] { BackHandler(); });
    if (SoundManager* sound = SoundManager::instance) MyUtils::AddSoundForButton(back, sound->soundBack);
  }
  Wire("Buttons/Random", &PopupShopHand::DoRandom);
  Wire("Buttons/WatchAd", &PopupShopHand::WatchAdHandler);
  Wire("NotEnough/Panel/WatchAd", &PopupShopHand::WatchAdHandler);
  Wire("NotEnough/Panel/Close", &PopupShopHand::NotEnoughCloseHandler);
  if (auto* close = engine::RequireChild<engine::Button>(*this, "BuySuccessful/Panel/Close")) {
    // The pop-up is looked up when the button is tapped, not when the listener is added.
    close->onClick.AddListener([this] { CloseChildPopup(listPopup[POPUP_BUY_SUCCESSFUL].Get()); });
    MyUtils::AddSoundForButton(close);
  }
  // The use button plays its sound when it has been used.
  if (auto* use = engine::RequireChild<engine::Button>(*this, "BuySuccessful/Panel/Use")) {
    use->onClick.AddListener([this] { UseHandler(); });
  }
}

void PopupShopHand::Show(bool value) {
  PopupBase::Show(value);
  // Rebuilding on every show brings the tiles and the locked list in line with skins gained or
  // chosen since the last visit.
  if (value) Init();
}

void PopupShopHand::Init() {
  const ShopHandData& data = ShopData();
  if (randomPrice) randomPrice->SetText(std::to_string(data.randomPrice));
  if (coinAd) coinAd->SetText(std::to_string(data.coinAd));

  MyUtils::RemoveAllChildren(container.Get());
  // Cleared along with the container's children, so no entry refers to a removed tile and the new
  // tiles count from 0 again.
  listItem.clear();
  if (container && itemTemplate) {
    // The count is taken once in the loop's head, so its possible warning is logged once per Init
    // and not once per tile.
    for (int i = 0, offered = OfferedSkins(); i < offered; ++i) {
      engine::GameObject* tile = engine::GameObject::Instantiate(*itemTemplate->gameObject(), container.Get());
      tile->SetName("Item " + std::to_string(i));
      // The tile finds its parts when it first wakes.
      tile->SetActive(true);
      auto* item = tile->GetComponent<ShopHandItem>();
      item->onChoose = [this](ShopHandItem& chosen) { HandItemClickHandler(chosen); };
      item->SetID(i);
      listItem.emplace_back(item);
    }
  }
  ShowPopup(-1);

  listLockedHand.clear();
  // ListUnlockedHand must hold a flag for each tile. With four tiles and skins 0 and 2 owned, the
  // locked list becomes 1, 3. It stays empty when there was no container or template to build
  // tiles from.
  const std::vector<bool>& owned = UserData::Instance().ListUnlockedHand();
  for (int i = 0; i < static_cast<int>(listItem.size()); ++i) {
    if (!owned[static_cast<size_t>(i)]) listLockedHand.push_back(i);
  }
}

// With a numItem of 12 and 9 pictures it warns and returns 9, so no tile is made without a
// picture. A missing template counts as 0 pictures.
int PopupShopHand::OfferedSkins() const {
  const int numItem = ShopData().numItem;
  const int pictures = itemTemplate ? static_cast<int>(itemTemplate->listHandSprite.size()) : 0;
  if (numItem <= pictures) return numItem;
  engine::LogWarning("data_shop_hand: numItem " + std::to_string(numItem) + ", but the shop has pictures of " +
                     std::to_string(pictures) + " skins; it offers those");
  return pictures;
}

// Returns null for an id outside the grid, which lets callers pass an id from the record even when
// fewer tiles are offered.
ShopHandItem* PopupShopHand::Tile(int handID) const {
  if (handID < 0 || handID >= static_cast<int>(listItem.size())) return nullptr;
  return listItem[static_cast<size_t>(handID)].Get();
}

void PopupShopHand::ShowPopup(int popup) {
  // Walks the whole list so that opening one pop-up closes the other. An index of -1 matches
  // neither.
  for (size_t k = 0; k < listPopup.size(); ++k) MyUtils::SetActive(listPopup[k], static_cast<int>(k) == popup);
}

void PopupShopHand::NotEnoughCloseHandler() {
  AnalyticsManager::Instance().OnButtonClick("shop_notEnough");
  CloseChildPopup(listPopup[POPUP_NOT_ENOUGH].Get());
}

void PopupShopHand::CloseChildPopup(engine::GameObject* popup) {
  if (popup) popup->SetActive(false);
}

void PopupShopHand::UseHandler() {
  AnalyticsManager::Instance().OnButtonClick("shop_use");
  Show(false);
  // Stored before the controller's Init below, so that anything Init reads from the record is
  // already the new skin.
  UserData::Instance().SetCurrentHandSkin(newHandID);
  if (Brimble* controller = Brimble::instance) controller->Init();
  if (SoundManager* sound = SoundManager::instance) sound->PlayButtonSound();
}

// Finds the skin id by comparing tile addresses. A tile that isn't in the list is still reported
// to analytics, as "shop_item_-1", but changes nothing.
void PopupShopHand::HandItemClickHandler(ShopHandItem& selectedItem) {
  int p = -1;
  for (size_t k = 0; k < listItem.size(); ++k) {
    if (listItem[k].Get() == &selectedItem) p = static_cast<int>(k);
  }
  AnalyticsManager::Instance().OnButtonClick("shop_item_" + std::to_string(p));
  if (p < 0) return;
  UserData& user = UserData::Instance();
  // The old tile is reset while the record still names it, and before the new one is marked. When
  // the player taps the skin already in use both are the same tile, and this order leaves it
  // selected.
  if (ShopHandItem* chosen = Tile(user.CurrentHandSkin())) chosen->SetState(ShopHandItem::ANIM_UNLOCK);
  selectedItem.SetState(ShopHandItem::ANIM_SELECT);
  user.SetCurrentHandSkin(p);
  LogManager::UseHand(p);
}

void PopupShopHand::BackHandler() {
  // Leaving is ignored during a draw, before anything is reported or hidden.
  if (drawing) return;
  AnalyticsManager::Instance().OnButtonClick("shop_back");
  PopupBase::BackHandler();
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_MAIN_MENU);
}
