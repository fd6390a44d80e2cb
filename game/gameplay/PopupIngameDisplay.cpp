// The gauge, the foams, the liquid cameras and the release flash of the pour.
#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/content/LevelAsset.h"
#include "game/gameplay/PopupIngame.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/ObjectPath.h"
#include "game/record/LevelInfo.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "game/stage/Water.h"

namespace {

// Passes a null component through as null, and the object may also have no RectTransform, so
// callers test the result before using it.
engine::RectTransform* RectOf(const engine::Component* component) {
  return component ? component->gameObject()->GetComponent<engine::RectTransform>() : nullptr;
}

// The sounds of the gauge's marks: one per star, then the crown's.
constexpr const std::string SoundManager::*STAR_SOUNDS[] = {
    &SoundManager::soundCatchStar1, &SoundManager::soundCatchStar2, &SoundManager::soundCatchStar3};
constexpr const std::string SoundManager::*CROWN_SOUND = &SoundManager::soundCatchCrown;

// The clip is picked by member pointer and its name is read from the manager at the moment of the
// call. Without a manager the call does nothing.
void PlaySound(const std::string SoundManager::*clip) {
  if (SoundManager* sound = SoundManager::instance) sound->PlaySoundFX(sound->*clip, false, 1, 1, 0);
}

// Reading a clip takes longer than a frame, so the marks' sounds are read
// when the gauge is laid out rather than in the frame the fill first passes
// a mark; the resources keep them while they are held.
std::vector<std::shared_ptr<engine::AudioClip>> LoadMarkSounds() {
  // Nothing here looks into this list by index. PlaySound goes by name, and the list only has to
  // stay held, which InitSlideRank does through markSounds.
  std::vector<std::shared_ptr<engine::AudioClip>> clips;
  SoundManager* sound = SoundManager::instance;
  if (!sound) return clips;
  auto load = [&](const std::string SoundManager::*clip) {
    clips.push_back(engine::Resources::Load<engine::AudioClip>(std::string(SoundManager::SOUND_FOLDER) + sound->*clip));
  };
  for (auto clip : STAR_SOUNDS) load(clip);
  load(CROWN_SOUND);
  return clips;
}

// Switching off stops new particles but leaves the emitter playing, so those already in the air
// live out their time. Switching on calls Play only for an emitter that is not playing, so a
// running one is not started over.
void SetEmitting(engine::ParticleSystem* emitter, bool on) {
  if (!emitter) return;
  emitter->emission.enabled = on;
  if (on && !emitter->isPlaying()) emitter->Play();
}

// Live particles go at once; emission follows `on`.
void RestartEmitting(const std::vector<engine::Ref<engine::ParticleSystem>>& emitters, bool on) {
  for (const auto& emitter : emitters) {
    if (!emitter) continue;
    emitter->Clear();
    SetEmitting(emitter.Get(), on);
  }
}

}  // namespace

// Each key falls back to the value already in displayPaths, so a partial configuration changes
// just what it names. AwakeDisplay and BindStage read these paths later, so this has to run before
// them to have an effect.
void PopupIngame::ConfigureDisplay(const engine::Properties& properties) {
  DisplayPaths& p = displayPaths;
  p.slideBG = properties.String("slideBG", p.slideBG);
  p.slideRank = properties.String("slideRank", p.slideRank);
  // Guarded by Has so that an absent key keeps the present list. A key that is there replaces the
  // whole list rather than adding to it.
  if (properties.Has("scoreList")) p.scoreList = properties.Strings("scoreList");
  p.scoreCrown = properties.String("scoreCrown", p.scoreCrown);
  p.scoreGift = properties.String("scoreGift", p.scoreGift);
  p.animatorTutorial = properties.String("animator_tutorial", p.animatorTutorial);
  p.hintStars = properties.String("hintStars", p.hintStars);
  p.hintHint = properties.String("hintHint", p.hintHint);
  p.hintAdsIcon = properties.String("hintAdsIcon", p.hintAdsIcon);
  p.hintNumItem = properties.String("hintNumItem", p.hintNumItem);
  if (properties.Has("listMaterials")) p.materials = properties.Strings("listMaterials");
  p.pumpFoam = properties.String("pumpFoam", p.pumpFoam);
  p.surfaceFoam = properties.String("surfaceFoam", p.surfaceFoam);
  p.foamEffect = properties.String("foamEffect", p.foamEffect);
  p.shapeMask = properties.String("shapeMask", p.shapeMask);
  min_foam_surface_pos = properties.Vector3("min_foam_surface_pos", min_foam_surface_pos);
  max_foam_surface_pos = properties.Vector3("max_foam_surface_pos", max_foam_surface_pos);
}

// Turns the configured paths into references below this object. What hangs beside the shape on the
// stage is left to BindStage, since it needs itemShape. Both lists are emptied before they are
// filled, so a second call does not double them.
void PopupIngame::AwakeDisplay() {
  const DisplayPaths& p = displayPaths;
  slideBG = engine::RequireChild<engine::Image>(*this, p.slideBG);
  slideRank = engine::RequireChild<engine::Image>(*this, p.slideRank);
  scoreList.clear();
  for (const std::string& path : p.scoreList)
    scoreList.emplace_back(engine::RequireChild<engine::Animator>(*this, path));
  scoreCrown = engine::RequireChild<engine::Animator>(*this, p.scoreCrown);
  scoreGift = engine::RequireChildObject(*this, p.scoreGift);
  // The tutorial hand is optional.
  if (engine::GameObject* hand = gameObject()->Find(p.animatorTutorial)) {
    animator_tutorial = hand->GetComponent<engine::Animator>();
  }
  hintStars = engine::RequireChild<engine::ParticleSystem>(*this, p.hintStars);
  hintHint = engine::RequireChild<engine::ParticleSystem>(*this, p.hintHint);
  if (engine::GameObject* ads = gameObject()->Find(p.hintAdsIcon)) hintAdsIcon = ads->GetComponent<engine::Image>();
  if (engine::GameObject* count = gameObject()->Find(p.hintNumItem)) hintNumItem = count->GetComponent<engine::Text>();
  listMaterials.clear();
  for (const std::string& path : p.materials) {
    auto material = engine::Resources::Load<engine::Material>(path);
    if (!material) {
      engine::LogWarning("PopupIngame: liquid material \"" + path + "\" is missing; that liquid draws plain");
      // A missing material still takes its place in the list, because SetWaterType uses the
      // liquid's number as the index. Skipping it would shift each later liquid to the wrong
      // material.
      material = std::make_shared<engine::Material>(std::string(engine::SHADER_LIQUID_MASK), path);
    }
    listMaterials.push_back(std::move(material));
  }
}

void PopupIngame::BindStage() {
  // Without a shape this returns before the flag is set, so a later call can still bind. Once a
  // shape was there the work is not repeated, even if some of the foams were not found.
  if (stageBound || !itemShape) return;
  stageBound = true;
  const engine::GameObject* from = itemShape->gameObject();
  const DisplayPaths& p = displayPaths;
  auto emittersOf = [](engine::GameObject* holder, std::vector<engine::Ref<engine::ParticleSystem>>& into) {
    into.clear();
    if (!holder) return;
    for (engine::ParticleSystem* emitter : holder->GetComponentsInChildren<engine::ParticleSystem>(true))
      into.emplace_back(emitter);
  };
  engine::GameObject* pump = MyUtils::FindRelative(from, p.pumpFoam);
  engine::GameObject* surface = MyUtils::FindRelative(from, p.surfaceFoam);
  if (!pump) engine::LogWarning("PopupIngame: no pump foam at \"" + p.pumpFoam + "\" next to the shape");
  if (!surface) engine::LogWarning("PopupIngame: no surface foam at \"" + p.surfaceFoam + "\" next to the shape");
  if (pump) anim_particles_foam_pump = pump->GetComponent<engine::Animator>();
  emittersOf(pump, foam_pump_particles);
  if (surface) anim_particles_foam_surface = surface->GetComponent<engine::Animator>();
  // Stays null when the foam was not found, and SetSurfaceFoamPositionByPercentage then does
  // nothing.
  object_foam_surface_particles = surface;
  emittersOf(surface, foam_surface_particles);
  foamEffect = MyUtils::FindRelative(from, p.foamEffect);
  shapeMask = MyUtils::FindRelative<engine::SpriteRenderer>(from, p.shapeMask);

  // The liquid cameras paint into the pictures the screen shows.
  auto showTarget = [this](int camera, engine::RawImage* image) {
    // An image keeps the texture it has when the camera or its target is absent.
    engine::Camera* source = GetCamera(camera);
    if (image && source && source->targetTexture()) image->SetTexture(source->targetTexture());
  };
  showTarget(Brimble::CAMERA_STAGE, liquidImage.Get());
  showTarget(Brimble::CAMERA_FULL, liquidFullImage.Get());
  showTarget(Brimble::CAMERA_HINT, hintImage.Get());
  // The liquid shows only where the mask camera drew the shape.
  if (engine::Camera* mask = GetCamera(Brimble::CAMERA_MASK); mask && mask->targetTexture()) {
    // No null test is needed, as AwakeDisplay puts a plain material wherever loading failed.
    for (auto& material : listMaterials) material->SetTexture("_Mask", mask->targetTexture());
  }
  // Comes after the masks are set, so the material handed to liquidImage already carries its mask.
  SetWaterType(UserData::Instance().CurrentWater());
}

// The index is checked at both ends, and the slot itself may be empty, so null can come back even
// for a valid index. The size is cast to int to keep the comparison signed.
engine::Camera* PopupIngame::GetCamera(int camera) const {
  Brimble* controller = Brimble::instance;
  if (!controller || camera < 0 || camera >= static_cast<int>(controller->listCamera.size())) return nullptr;
  return controller->listCamera[camera].Get();
}

void PopupIngame::SetCameraActive(int camera, bool active) {
  if (engine::Camera* found = GetCamera(camera)) found->gameObject()->SetActive(active);
}

// Fits the gauge to the shape's outline, then places the bar, the marks and the crown from the
// resulting height. The order matters: the background's position and height are read back after
// they are set. Without an outline the height and position count as 0, which flattens the gauge.
void PopupIngame::InitSlideRank(engine::RectTransform* outlineRect) {
  engine::RectTransform* background = RectOf(slideBG.Get());
  if (!background || !levelAsset) return;
  markSounds = LoadMarkSounds();
  float outlineHeight = outlineRect ? outlineRect->rect().height : 0;
  float outlineY = outlineRect ? outlineRect->anchoredPosition().y : 0;
  // The outline's position is taken as its middle and the background's as its bottom edge. An
  // outline at y 100 with height 400 puts the bottom at 100 - 200 = -100.
  background->SetAnchoredPosition({background->anchoredPosition().x, outlineY - outlineHeight / 2});
  background->SetSizeDelta({background->sizeDelta().x, outlineHeight});
  float height = background->rect().height;
  float bottom = background->anchoredPosition().y;

  engine::RectTransform* bar = RectOf(slideRank.Get());
  if (bar) {
    // The bar starts empty, 3 above the background's bottom. SetPercent counts on this inset when
    // it limits the bar's height.
    bar->SetAnchoredPosition({bar->anchoredPosition().x, bottom + 3});
    bar->SetSizeDelta({bar->sizeDelta().x, 0});
  }
  float barBottom = bar ? bar->anchoredPosition().y : bottom + 3;
  const LevelData& data = levelAsset->Data();
  for (std::size_t i = 0; i < scoreList.size(); ++i) {
    engine::Animator* mark = scoreList[i].Get();
    if (!mark) continue;
    // Played directly instead of through MyUtils::PlayAnim, which would skip a mark whose current
    // state is already this one.
    mark->Play("Score Init", -1, 0);
    engine::RectTransform* rect = RectOf(mark);
    // A mark with no threshold in the level data is placed at the full height. SetPercent leaves
    // such a mark unlit, as it stops at the shorter of the two lists.
    float threshold = i < data.starPercent.size() ? data.starPercent[i] : 1;
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, barBottom + height * threshold});
  }
  if (scoreCrown) {
    scoreCrown->Play("Score Crown Init", -1, 0);
    if (engine::RectTransform* rect = RectOf(scoreCrown.Get())) {
      // Sits above the gauge's top by the crown's own height less 5. With bottom -100, height 400
      // and a crown 60 high, y is 355.
      rect->SetAnchoredPosition({rect->anchoredPosition().x, bottom + height + rect->rect().height - 5});
    }
  }
  // SetPercent paints the bar in this colour while the fill is within limits, and black otherwise.
  slideColor = {0.9843137f, 0.85882354f, 0, 1};
  if (scoreGift) {
    bool gives = data.rewardCoin > 0 || data.rewardWater() > 0;
    const LevelInfo* record = UserData::Instance().GetLevelInfoByUID(levelAsset->uid);
    // A level without a record counts as -1, so it passes the test below like one finished with
    // fewer than 3 stars. The gift shows only if the level also gives coins or water.
    int best = record ? record->star : -1;
    scoreGift->SetActive(gives && best < 3);
  }
}

void PopupIngame::SetPercent(float percent) {
  engine::RectTransform* bar = RectOf(slideRank.Get());
  if (!bar || !levelAsset) return;
  const LevelData& data = levelAsset->Data();
  if (percent >= 0 && percent <= data.maxPerfect) {
    if (percent >= data.minPerfect) {
      MyUtils::PlayAnim(scoreCrown.Get(), "Score Win");
      PlaySound(CROWN_SOUND);
    } else {
      // Bounds the loop by both lists, since their lengths come from different places: the marks
      // from the configured paths, the thresholds from the level.
      std::size_t marks = std::min(scoreList.size(), data.starPercent.size());
      for (std::size_t i = 0; i < marks; ++i) {
        engine::Animator* mark = scoreList[i].Get();
        if (!mark || percent < data.starPercent[i]) continue;
        // The state is tested before PlayAnim changes it, so a mark sounds when it is first passed
        // and stays quiet while the fill keeps rising. The size check lets a mark beyond the
        // listed sounds light up silently.
        if (!mark->IsInState("Score Win Star") && i < std::size(STAR_SOUNDS)) PlaySound(STAR_SOUNDS[i]);
        MyUtils::PlayAnim(mark, "Score Win Star");
      }
    }
    slideRank->SetColor(slideColor);
  } else {
    for (auto& mark : scoreList) MyUtils::PlayAnim(mark.Get(), "Score Init");
    MyUtils::PlayAnim(scoreCrown.Get(), "Score Lose");
    slideRank->SetColor({0, 0, 0, 1});
  }
  // The 6 taken off below leaves 3 free at either end of the background. With a background of 400,
  // a percent of 0.5 gives a bar of 197, 1.02 is capped at 394, and -1 gives 0.
  float backgroundHeight = RectOf(slideBG.Get()) ? RectOf(slideBG.Get())->rect().height : 0;
  // The failure call asks for a negative height; an empty bar shows it.
  float height = std::max(0.0f, std::min(percent, 1.0f) * (backgroundHeight - 6));
  bar->SetSizeDelta({bar->sizeDelta().x, height});
}

void PopupIngame::ShowPumpFoam() {
  MyUtils::PlayAnim(anim_particles_foam_pump.Get(), "Reset");
  for (auto& emitter : foam_pump_particles) SetEmitting(emitter.Get(), true);
}

// Ends the pump foam softly: emission stops while particles already out finish by themselves.
// ForceClearPumpFoams removes those at once but leaves the animator's state alone.
void PopupIngame::ClearPumpFoams() {
  MyUtils::PlayAnim(anim_particles_foam_pump.Get(), "Hide");
  for (auto& emitter : foam_pump_particles) SetEmitting(emitter.Get(), false);
}

void PopupIngame::ForceClearPumpFoams() { RestartEmitting(foam_pump_particles, false); }

// Old particles are cleared before emission starts, so the surface foam begins afresh.
// ShowPumpFoam, in contrast, lets earlier particles stay.
void PopupIngame::ShowSurfaceFoams() {
  MyUtils::PlayAnim(anim_particles_foam_surface.Get(), "Reset");
  RestartEmitting(foam_surface_particles, true);
}

void PopupIngame::ClearSurfaceFoams() {
  for (auto& emitter : foam_surface_particles) SetEmitting(emitter.Get(), false);
}

void PopupIngame::ForceClearSurfaceFoams() { RestartEmitting(foam_surface_particles, false); }

// Moves the foam in a straight line between the two configured positions. With y running from -2
// to 2, a percent of 0.25 gives -1. Clamping keeps an overfull or negative fill at the nearer end.
void PopupIngame::SetSurfaceFoamPositionByPercentage(float percent) {
  if (!object_foam_surface_particles) return;
  float t = std::clamp(percent, 0.0f, 1.0f);
  engine::Vec3 span = max_foam_surface_pos - min_foam_surface_pos;
  object_foam_surface_particles->transform()->SetLocalPosition(min_foam_surface_pos + span * t);
}

engine::Sequence PopupIngame::ShowCameraMask() {
  // The mask copy shows whatever picture the shape has now.
  if (shapeMask && itemShape) {
    shapeMask->SetSprite(itemShape->sprite());
    shapeMask->transform()->SetLocalPosition(itemShape->transform()->localPosition());
  }
  SetCameraActive(Brimble::CAMERA_MASK, true);
  // The mask camera is on for this one frame only. It must stay active until the frame has been
  // drawn, or its target would not receive the shape's new picture.
  co_await engine::EndOfFrame();
  SetCameraActive(Brimble::CAMERA_MASK, false);
  // Tested after the wait, as the liquid may have gone in the meantime. Its height is worked out
  // from posY as it stands now, and x and z are kept.
  if (liquidSolid) {
    engine::Vec3 position = liquidSolid->transform()->localPosition();
    liquidSolid->transform()->SetLocalPosition({position.x, liquidStartY + posY, position.z});
  }
}

void PopupIngame::ShowHighlightFadeOut(float progress) {
  if (!highlight) return;
  // Negative progress means fully lit. From 0 on the flash fades evenly, so 0.25 gives an alpha of
  // 0.75, and from 1 on the alpha is 0 and the object is switched off. A later call with lower
  // progress switches it on again.
  float alpha = progress < 0 ? 1 : 1 - std::min(progress, 1.0f);
  engine::Color color = highlight->color();
  color.a = alpha;
  highlight->SetColor(color);
  highlight->gameObject()->SetActive(alpha > 0);
}

void PopupIngame::SetWaterType(int waterType) {
  if (listMaterials.empty()) return;
  // Falling back to 0 is valid here because an empty list has already returned.
  if (waterType < 0 || waterType >= static_cast<int>(listMaterials.size())) {
    engine::LogWarning("PopupIngame: no material for liquid " + std::to_string(waterType) + "; showing liquid 0");
    waterType = 0;
  }
  if (liquidSource) liquidSource->collision.dampen = 0.75f;
  if (foamEffect) foamEffect->SetActive(true);
  const std::shared_ptr<engine::Material>& material = listMaterials[waterType];
  if (liquidImage) liquidImage->SetMaterial(material);
  if (liquidFullImage && material) {
    // The full picture is drawn without a mask, so it gets a copy of its own. Clearing the mask on
    // the shared material would also unmask liquidImage.
    auto unmasked = std::make_shared<engine::Material>(*material);
    unmasked->SetTexture("_Mask", nullptr);
    liquidFullImage->SetMaterial(std::move(unmasked));
  }
}
