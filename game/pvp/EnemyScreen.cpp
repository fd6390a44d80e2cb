/*
 * Replays the opponent's recorded pours, one level after another. SetData stores the levels and
 * the record and rewinds count; each StartPlaying moves to the next level and starts a sequence
 * that sets the stage, waits out the recorded delay and runs PlayWater. PlayWater raises the
 * liquid, reports to the header and calls StartPlaying again while levels remain. The level at
 * count has its delay at index 2 * count of listRecord and its hold right after it.
 */
#include "game/pvp/EnemyScreen.h"

#include "engine/anim/Animator.h"
#include "engine/anim/RequireChild.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/sprite/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/content/ItemMask.h"
#include "game/content/LevelAsset.h"
#include "game/content/LevelOutline.h"
#include "game/helpers/AnimatorHelpers.h"
#include "game/helpers/ObjectPath.h"
#include "game/helpers/SceneHelpers.h"
#include "game/leaderboard/DisplayName.h"
#include "game/pvp/HeaderPVP.h"
#include "game/shell/Brimble.h"
#include "game/stage/ItemShape.h"
#include "game/stage/Water.h"

namespace {

// Accepts null, so callers can pass parts that were never found or assigned.
void SetShown(engine::Component* component, bool value) {
  if (component) component->gameObject()->SetActive(value);
}

}  // namespace

EnemyScreen::EnemyScreen() = default;
// Takes over only the base and the material path, so a copy does not share the children found or
// the materials built by the other screen.
EnemyScreen::EnemyScreen(const EnemyScreen& other)
    : engine::Behaviour(other), liquidMaterialPath(other.liquidMaterialPath) {}
EnemyScreen::~EnemyScreen() = default;

void EnemyScreen::Configure(const engine::Properties& properties) {
  liquidMaterialPath = properties.String("liquidMaterial", liquidMaterialPath);
}

void EnemyScreen::Awake() {
  animator = GetComponent<engine::Animator>();
  levelOutline = engine::RequireChild<LevelOutline>(*this, "Frame/Outline");
  levelFullImage = engine::RequireChild<engine::Image>(*this, "Frame/LevelFull");
  liquidImage = engine::RequireChild<engine::RawImage>(*this, "Frame/Liquid");
  liquidFullImage = engine::RequireChild<engine::RawImage>(*this, "Frame/LiquidFull");
  userName = engine::RequireChild<engine::Text>(*this, "Name");
  SetEmission(0);
}

void EnemyScreen::BindStage() {
  // Binds once. While the shape is unassigned it returns without setting the flag, so the later
  // calls from SetData and DelayStartPlaying can try again.
  if (stageBound || !itemShape) return;
  stageBound = true;
  shapeMask = MyUtils::FindRelative<engine::SpriteRenderer>(itemShape->gameObject(), "../ShapeMask");
  if (!shapeMask) engine::LogWarning("EnemyScreen: no shape mask next to the opponent's shape");
  std::shared_ptr<engine::Material> loaded = engine::Resources::Load<engine::Material>(liquidMaterialPath);
  if (!loaded) engine::LogWarning("EnemyScreen: no liquid material \"" + liquidMaterialPath + "\"");
  // Copies: the player's liquid shows through the player's mask, not this one.
  liquidMaterial = loaded ? std::make_shared<engine::Material>(*loaded) : nullptr;
  if (liquidMaterial && maskCamera && maskCamera->targetTexture()) {
    liquidMaterial->SetTexture("_Mask", maskCamera->targetTexture());
  }
  if (liquidImage) {
    if (liquidCamera) liquidImage->SetTexture(liquidCamera->targetTexture());
    liquidImage->SetMaterial(liquidMaterial);
  }
  if (liquidFullImage) {
    if (fullLiquidCamera) liquidFullImage->SetTexture(fullLiquidCamera->targetTexture());
    if (liquidMaterial) {
      // A second copy, because clearing the mask on liquidMaterial would also unmask liquidImage,
      // which uses that same material.
      auto unmasked = std::make_shared<engine::Material>(*liquidMaterial);
      unmasked->SetTexture("_Mask", nullptr);
      liquidFullImage->SetMaterial(std::move(unmasked));
    }
  }
}

void EnemyScreen::SetData(const std::vector<int>& levelIds, const std::vector<float>& record,
                          const std::string& uName) {
  listLevelID = levelIds;
  listRecord = record;
  // StartPlaying adds one before it reads, so the first call lands on level 0.
  count = -1;
  BindStage();
  if (userName) userName->SetText(MyUtils::ShownName(uName));
  SetShown(levelOutline.Get(), false);
}

void EnemyScreen::StartPlaying() {
  count += 1;
  gameObject()->SetActive(true);
  // At count 1 this is index 2. A record that is too short gives no wait instead of reading past
  // the end.
  const std::size_t delayAt = static_cast<std::size_t>(2 * count);
  StartSequence(DelayStartPlaying(delayAt < listRecord.size() ? listRecord[delayAt] : 0));
}

void EnemyScreen::SetEmission(float rate) {
  if (liquidSource) liquidSource->emission.rateOverTime = rate;
}

engine::Sequence EnemyScreen::DelayStartPlaying(float delay) {
  if (count < 0 || count >= static_cast<int>(listLevelID.size())) co_return;
  BindStage();
  const int id = listLevelID[static_cast<std::size_t>(count)];
  // At count 1 this is index 3. A missing entry leaves the hold at 0, which sends PlayWater down
  // its branch without a pour.
  const std::size_t holdAt = static_cast<std::size_t>(2 * count + 1);
  holdingTime = holdAt < listRecord.size() ? listRecord[holdAt] : 0;
  percent = 0;
  if (enemyPackage) enemyPackage->SetActive(true);
  SetShown(maskCamera.Get(), true);

  // The id packs both numbers: with a maximum of 100, id 205 would be category 2, level 5.
  const int category = id / Brimble::MAX_LEVELS_PER_CATEGORY;
  const int level = id % Brimble::MAX_LEVELS_PER_CATEGORY;
  if (!levelAsset) levelAsset = std::make_unique<LevelAsset>(category, level);
  // One asset object serves all levels, so it is pointed at the new level before LoadData, and
  // everything below reads the newly loaded data.
  levelAsset->SetCatLv(category, level);
  levelAsset->LoadData();
  if (itemMask) itemMask->SetAsset(*levelAsset);
  SetItemShape(levelAsset->shapeSprite);
  // The shape stays invisible while filling; PlayWater turns it white when the full picture takes
  // over.
  if (itemShape) itemShape->SetColor(engine::Color::Clear());

  SetEmission(0);
  if (liquidSource) liquidSource->Clear();
  // Brings back the normal liquid, its camera and its source, which the previous level may have
  // left hidden.
  ShowLiquidExplode(false);
  SetLiquidLayer(Brimble::LAYER_ENEMY_LIQUID);
  if (itemMask && itemMask->extra) itemMask->extra->SetActive(true);

  if (levelOutline) {
    levelOutline->SetAsset(*levelAsset);
    const float pass = levelAsset->Data().starPercent[1];
    // All three marks get the same percentage, so the opponent's outline carries a single
    // threshold.
    levelOutline->SetLevelPercent(pass, pass, pass);
  }
  // Measured after SetItemShape, since the bounds depend on the level's new sprite.
  const float height = itemShape ? itemShape->bounds().height : 0;
  if (liquidSolid) {
    engine::Vec3 position = liquidSolid->transform()->localPosition();
    // Starts the solid half a height below zero: a shape 4 high starts at -2, and PlayWater brings
    // it to 0 at half full and to 2 when full.
    liquidSolid->transform()->SetLocalPosition({position.x, -height / 2, position.z});
  }
  SetShown(levelOutline.Get(), true);
  MyUtils::PlayAnim(animator.Get(), "pvp enenyscreen init");
  co_await engine::WaitRealtime(delay);
  co_await PlayWater();
}

engine::Sequence EnemyScreen::PlayWater() {
  // The stream already runs during the half second before the level starts to rise.
  if (holdingTime > 0) SetEmission(EMISSION_RATE);
  MyUtils::PlayAnim(animator.Get(), "pvp enenyscreen init");
  co_await engine::WaitRealtime(0.5f);

  bool isWin = false;
  if (holdingTime <= 0) {
    ShowLiquidExplode(true);
    SetEmission(0);
    co_await engine::WaitRealtime(1);
  } else {
    // Read once before the loop. Each placement is an offset from this fixed base, so repeated
    // calls do not add up.
    const engine::Vec3 base = liquidSolid ? liquidSolid->transform()->localPosition() : engine::Vec3{};
    const float height = itemShape ? itemShape->bounds().height : 0;
    const float perfect = levelAsset->Data().minPerfetTime;
    // Read again only for the log line; the wait itself is already over.
    const float delay = 2 * count < static_cast<int>(listRecord.size()) ? listRecord[2 * count] : 0;
    Brimble::Log("delayTime = " + std::to_string(delay) + " -- holdingTime = " + std::to_string(holdingTime) +
                 " -- perfectTime: " + std::to_string(perfect));
    auto placeLiquid = [&] {
      if (liquidSolid) liquidSolid->transform()->SetLocalPosition({base.x, base.y + height * percent, base.z});
    };
    float elapsed = 0;
    percent = 0;
    while (elapsed < holdingTime) {
      // Uses the percentage of the step before, so the solid trails by one step until the
      // placement after the loop catches up.
      placeLiquid();
      // With a perfect time of 2, an elapsed 0.5 gives 0.25. A perfect time of 0 counts as full at
      // once, which avoids dividing by zero.
      percent = perfect > 0 ? elapsed / perfect : 1;
      // Reached only past the perfect time: with a perfect time of 2 and a hold of 2.5, once
      // elapsed exceeds 2. A hold equal to the perfect time never gets here, because the loop
      // keeps elapsed below it. The fill is capped at 1 while the full picture, layer and camera
      // take over.
      if (percent > 1) {
        percent = 1;
        SetItemShape(levelAsset->GetFullSprite(3));
        if (itemShape) itemShape->SetColor(engine::Color::White());
        SetLiquidLayer(Brimble::LAYER_ENEMY_LIQUID_FULL);
        if (itemMask && itemMask->extra) itemMask->extra->SetActive(false);
        SetShown(liquidFullImage.Get(), true);
        SetShown(fullLiquidCamera.Get(), true);
      } else {
        if (itemMask && itemMask->extra) itemMask->extra->SetActive(true);
        SetShown(liquidFullImage.Get(), false);
        SetShown(fullLiquidCamera.Get(), false);
        SetLiquidLayer(Brimble::LAYER_ENEMY_LIQUID);
        isWin = true;
      }
      co_await engine::FixedStep();
      // Time advances by the fixed step just waited for, so the fill follows the physics steps and
      // not the frame rate.
      elapsed += engine::Time::fixedDeltaTime();
      // Cuts the stream a little before the hold ends, while the solid goes on rising to its last
      // position.
      if (holdingTime - elapsed < STREAM_STOP_BEFORE_END) SetEmission(0);
    }
    placeLiquid();
    SetEmission(0);
    co_await engine::WaitRealtime(1);
  }
  MyUtils::PlayAnim(animator.Get(), isWin ? "pvp enenyscreen pass" : "pvp enenyscreen fail");
  if (HeaderPVP* bar = header.Get()) bar->SetEnemyStar(count, isWin, true);
  co_await engine::WaitRealtime(1);
  // With three levels this goes on after counts 0 and 1 and ends after 2. The next level runs in a
  // sequence of its own, and this one finishes here.
  if (count < static_cast<int>(listLevelID.size()) - 1) StartPlaying();
}

void EnemyScreen::SetItemShape(std::shared_ptr<engine::Sprite> sprite) {
  if (!itemShape) return;
  // Without a loaded level the extra value falls back to 0.
  ShowItemShape(*itemShape, std::move(sprite), levelAsset ? levelAsset->extraPoint : 0);
  engine::GameObject* shape = itemShape->gameObject();
  // The mask camera draws the liquid's window from the shape it has now.
  if (shapeMask) {
    shapeMask->SetSprite(itemShape->sprite());
    shapeMask->transform()->SetLocalPosition(shape->transform()->localPosition());
  }
}

void EnemyScreen::SetLiquidLayer(int layer) {
  if (itemShape) MyUtils::SetLayerRecursively(itemShape->gameObject(), layer);
  if (liquidSource) {
    MyUtils::SetLayerRecursively(liquidSource->gameObject(), layer);
    // The mask has one bit per layer, so layer 9 gives 512. Shape and particles move together, and
    // the particles then collide with that layer alone.
    liquidSource->collision.collidesWith = 1u << layer;
  }
}

// Switches two groups in opposite directions: the full-liquid camera, image and burst against the
// normal camera, source and image.
void EnemyScreen::ShowLiquidExplode(bool value) {
  SetShown(fullLiquidCamera.Get(), value);
  SetShown(liquidExplode.Get(), value);
  SetShown(liquidFullImage.Get(), value);
  // Played only after its object has been switched on above.
  if (value && liquidExplode) liquidExplode->Play();
  SetShown(liquidCamera.Get(), !value);
  SetShown(liquidSource.Get(), !value);
  SetShown(liquidImage.Get(), !value);
}
