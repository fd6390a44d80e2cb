#include "game/progress/GridPictures.h"

#include "game/content/DataManager.h"
#include "game/content/LevelAsset.h"
#include "game/progress/LevelItem.h"
#include "game/record/UserData.h"

engine::Sequence DecodeGridPictures(int category) {
  const int levels = DataManager::Instance().GetCategoryData(category).GetTotalLevels();
  bool highlighted = false;
  for (int n = 1; n <= levels; ++n) {
    // Looked up afresh each frame: the record may change while this waits.
    const CategoryInfo* info = UserData::Instance().GetCategoryInfo(category);
    if (!info) co_return;
    const LevelInfo* record = info->listLevelResult.Get(n);
    const int star = record ? record->star : 0;
    const int type = LevelItem::TypeFor(star, highlighted);
    highlighted = highlighted || type == LevelItem::BG_HIGHLIGHT;
    if (type == LevelItem::BG_NEXT) continue;  // a lock, no picture of its own
    LevelItem::PictureFor(LevelAsset(category, n), star, type);
    co_await engine::NextFrame();
  }
}
