/*
 * Rebuilds the liquid collection each time the pop-up is shown, instead of updating the old tiles.
 * Awake finds the scene parts; Init then copies the template once per table row, fills each copy
 * and measures progress against the user record. A tile reports a choice through its callback to
 * ChooseWaterHandler, which moves the selection mark across listItem and writes the choice to the
 * record. Awake has to run before Init, which makes no tiles without a template and a content
 * object.
 */
#include "game/shop/PopupShopLiquid.h"

#include <string>

#include "engine/anim/RequireChild.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/DataManager.h"
#include "game/helpers/ButtonSound.h"
#include "game/record/UserData.h"
#include "game/services/AnalyticsManager.h"
#include "game/shell/Brimble.h"
#include "game/shop/LiquidItem.h"

void PopupShopLiquid::Awake() {
  content = engine::RequireChildObject(*this, "Scroll View/Viewport/Content");
  itemTemplate = engine::RequireChild<LiquidItem>(*this, "Scroll View/Viewport/Content/Liquid Item");
  progress = engine::RequireChild<engine::Text>(*this, "Header/Progress/Value");
  progressBG = engine::RequireChild<engine::RectTransform>(*this, "Header/Progress");
  progressBar = engine::RequireChild<engine::RectTransform>(*this, "Header/Progress/Bar");
  backButton = engine::RequireChild<engine::Button>(*this, "Header/Back");
  if (backButton) {
    backButton->onClick.AddListener([this] { BackHandler(); });
    if (SoundManager* sound = SoundManager::instance) MyUtils::AddSoundForButton(backButton.Get(), sound->soundBack);
  }
}

// Hiding leaves the tiles in place; the next showing replaces them.
void PopupShopLiquid::Show(bool value) {
  PopupBase::Show(value);
  if (value) Init();
}

void PopupShopLiquid::Init() {
  // Old tiles go first, or every showing would add another full set under `content`.
  for (const engine::Ref<LiquidItem>& item : listItem) {
    if (item) engine::GameObject::Destroy(item->gameObject());
  }
  listItem.clear();
  const DataManager& data = DataManager::Instance();
  UserData& user = UserData::Instance();
  const int total = data.GetTotalShopLiquid();
  int owned = 0;
  // Liquid ids start at 1, so the last one is `total` itself.
  for (int id = 1; id <= total; ++id) {
    const ShopLiquidItemData* row = data.GetShopLiquidItem(id);
    // An id without a row gets no tile, yet it still counts in `total` and, if owned, in `owned`.
    if (row && itemTemplate && content) {
      engine::GameObject* tile = engine::GameObject::Instantiate(*itemTemplate->gameObject(), content.Get());
      tile->SetName("Liquid " + std::to_string(id));
      // The tile finds its parts when it first wakes.
      tile->SetActive(true);
      auto* item = tile->GetComponent<LiquidItem>();
      // The callback keeps a plain pointer to this pop-up, so a tile must not call it after the
      // pop-up is gone.
      item->SetData(*row, [this](int chosen) { ChooseWaterHandler(chosen); });
      listItem.emplace_back(item);
      Brimble::Log("Init ===============> water id : " + std::to_string(id));
    }
    owned += user.HasGotWater(id) ? 1 : 0;
  }
  if (progress) progress->SetText(std::to_string(owned) + "/" + std::to_string(total));
  if (progressBG && progressBar) {
    const engine::Rect background = progressBG->rect();
    // The casts keep the fraction, and an empty table gives 0 instead of a division by zero. With
    // 3 of 12 owned the share is 0.25, so a background 200 wide gets a bar 50 wide.
    const float share = total > 0 ? static_cast<float>(owned) / static_cast<float>(total) : 0;
    progressBar->SetSizeDelta({background.width * share, background.height});
  }
}

void PopupShopLiquid::ChooseWaterHandler(int id) {
  AnalyticsManager::Instance().OnButtonClick("shop_water_" + std::to_string(id));
  // Every tile is set, not just the chosen one, so the earlier choice loses its mark in the same
  // pass.
  for (const engine::Ref<LiquidItem>& item : listItem) {
    if (item) item->SetSelected(item->id == id);
  }
  UserData& user = UserData::Instance();
  user.SetCurrentWater(id);
  // Logs what the record now holds, not the id that was passed in.
  Brimble::Log("ChooseWaterHandler => water id : " + std::to_string(user.CurrentWater()));
}

void PopupShopLiquid::BackHandler() {
  AnalyticsManager::Instance().OnButtonClick("shop_back");
  if (Brimble* controller = Brimble::instance) controller->ShowPopup(Brimble::POPUP_MAIN_MENU);
}
