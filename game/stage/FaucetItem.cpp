/*
 * Turns a hand skin id into a faucet template, then, on the live object, passes animation names to
 * its Animator and puts the level number into a text looked up in Awake.
 */
#include "game/stage/FaucetItem.h"

#include <cstdio>

#include "engine/anim/Animator.h"
#include "engine/anim/Template.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/ui/Text.h"
#include "game/content/CLangManager.h"
#include "game/helpers/AnimatorHelpers.h"

std::string FaucetItem::TemplatePath(int id) {
  char digits[16];
  // Short ids are padded and long ones kept whole: 7 ends in 007, 1234 in 1234.
  std::snprintf(digits, sizeof digits, "%03d", id);
  return std::string("Faucets/Faucet_") + digits;
}

std::shared_ptr<const engine::Template> FaucetItem::Load(int id) {
  const std::string path = TemplatePath(id);
  // Id 0 skips the check, since it is itself the fallback.
  if (id != 0 && !engine::Template::Exists(path)) {
    engine::LogWarning("FaucetItem: no template \"" + path + "\" for hand skin " + std::to_string(id) +
                       ", skin 0's faucet stands in");
    return engine::Template::Load(TemplatePath(0));
  }
  return engine::Template::Load(path);
}

void FaucetItem::Configure(const engine::Properties& properties) {
  levelInfoPath = properties.String("levelInfo", levelInfoPath);
}

void FaucetItem::Awake() { levelInfo = gameObject()->Find<engine::Text>(levelInfoPath); }

void FaucetItem::PlayAnim(const std::string& anim) { MyUtils::PlayAnim(GetComponent<engine::Animator>(), anim); }

void FaucetItem::SetLevelInfo(int level) {
  // Before Awake, or when no text was found, the call does nothing.
  if (!levelInfo) return;
  std::string text = CLangManager::Instance().GetText("TXT_LEVEL_N");
  // Only the first {n} is replaced; a translation without it is shown unchanged.
  if (auto at = text.find("{n}"); at != std::string::npos) text.replace(at, 3, std::to_string(level));
  levelInfo->SetText(text);
}
