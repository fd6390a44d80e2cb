/*
 * Checks small scene components by building objects in code, stepping a world or invoking button
 * events, and reading what changed on the neighbouring component. Most tests need just a bare
 * engine::World, which must exist before the first GameObject::Create; the button sound test
 * starts the whole game because it needs the running SoundManager. Objects whose components look
 * for each other are built inactive and switched on last. World steps are a sixtieth of a second,
 * and the expected positions and ages are counted in them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/Template.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/io/Resources.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "game/GameSetup.h"
#include "game/audio/SoundManager.h"
#include "game/helpers/ButtonSound.h"
#include "game/helpers/Clickspawn.h"
#include "game/helpers/Numbers.h"
#include "game/helpers/SpriteOutline.h"
#include "game/helpers/TouchEffect.h"
#include "game/shell/CaroLoop.h"
#include "testing/TestSupport.h"
#include "testing/game/GameHarness.h"

using engine::GameObject;

namespace {

TEST(TouchEffect, PressAndReleasePlayTheTouchStates) {
  engine::World world;
  GameObject* object = GameObject::Create("Button");
  // Built inactive so that the components start together: when TouchEffect wakes, the animator
  // with its states and the button are already in place.
  object->SetActive(false);
  auto* animator = object->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::Parse(
      R"({ "clips": [], "states": [ { "name": "Idle" }, { "name": "Touch Down" }, { "name": "Touch Up" } ] })",
      "touch test"));
  auto* button = object->AddComponent<engine::Button>();
  object->AddComponent<TouchEffect>();
  object->SetActive(true);
  ASSERT_EQ(animator->GetCurrentState(), "Idle");

  button->onPointerDown.Invoke();
  EXPECT_EQ(animator->GetCurrentState(), "Touch Down");
  button->onPointerUp.Invoke();
  EXPECT_EQ(animator->GetCurrentState(), "Touch Up");
  // TouchEffect hooks itself up once; a second listener would play the state twice for each press.
  EXPECT_EQ(button->onPointerDown.listenerCount(), 1u);
}

// The outline is a pair of values in the sprite's property block, 1 for on and 0 for off. The
// default of -1 passed to GetFloat() tells a value that was not set from one that was set to 0.
TEST(SpriteOutline, OutlinesWhileEnabledInItsColour) {
  engine::World world;
  GameObject* object = GameObject::Create("Sprite");
  auto* sprite = object->AddComponent<engine::SpriteRenderer>();
  auto* outline = object->AddComponent<SpriteOutline>();
  const engine::Color red{1, 0, 0, 1};
  outline->color = red;
  world.Step();
  EXPECT_EQ(sprite->propertyBlock().GetFloat(SpriteOutline::OUTLINE, -1), 1);
  EXPECT_EQ(sprite->propertyBlock().GetColor(SpriteOutline::OUTLINE_COLOR), red);

  // Disabling writes the 0 at once, with no step in between, since a disabled component gets no
  // further updates in which to do it.
  outline->SetEnabled(false);
  EXPECT_EQ(sprite->propertyBlock().GetFloat(SpriteOutline::OUTLINE, -1), 0);
  world.Step();
  EXPECT_EQ(sprite->propertyBlock().GetFloat(SpriteOutline::OUTLINE, -1), 0) << "a disabled outline stays off";

  outline->SetEnabled(true);
  // The colour is a plain field that is copied into the block during a step, so a change shows
  // after the next one.
  outline->color = engine::Color::Black();
  world.Step();
  EXPECT_EQ(sprite->propertyBlock().GetFloat(SpriteOutline::OUTLINE, -1), 1);
  EXPECT_EQ(sprite->propertyBlock().GetColor(SpriteOutline::OUTLINE_COLOR), engine::Color::Black());
}

// A background object made the way the scene makes it.
CaroLoop* Background(const char* tag = nullptr) {
  GameObject* object = GameObject::Create("Background");
  object->SetActive(false);
  // The tag has to be there before activation, because that is when CaroLoop decides whether it
  // becomes the main instance.
  if (tag) object->SetTag(tag);
  object->AddComponent<engine::RawImage>()->SetUvRect({0, 0, 4, 7});
  auto* caro = object->AddComponent<CaroLoop>();
  object->SetActive(true);
  return caro;
}

// The pattern moves 0.35 widths a second, so 60 steps give 0.35 and 180 give 1.05, which wraps to
// 0.05. Keeping just the fraction looks the same, as the picture repeats, and stops the offset
// from growing. Size and height offset must stay as they were set.
TEST(CaroLoop, PatternScrollsRightEndlessly) {
  engine::World world;
  CaroLoop* caro = Background();
  world.Step(60);
  engine::Rect uv = caro->caro->uvRect();
  EXPECT_NEAR(uv.x, 0.35f, 1e-4);
  EXPECT_EQ(uv.y, 0);
  EXPECT_EQ(uv.width, 4);
  EXPECT_EQ(uv.height, 7);
  world.Step(120);  // 1.05 widths in all: the same picture as 0.05
  EXPECT_NEAR(caro->caro->uvRect().x, 0.05f, 1e-3);
  float before = caro->caro->uvRect().x;
  world.Step();
  EXPECT_NEAR(caro->caro->uvRect().x - before, 0.35f / 60, 1e-5);
}

// The first background takes `instance` because nobody holds it, a tagged one takes it over, and a
// later untagged one leaves it alone. Destroying the holder must clear the static, or it would
// point at a dead object.
TEST(CaroLoop, TheTaggedBackgroundIsTheMainOne) {
  engine::World world;
  CaroLoop* first = Background();
  EXPECT_EQ(CaroLoop::instance, first);
  CaroLoop* main = Background(CaroLoop::MAIN_TAG);
  EXPECT_EQ(CaroLoop::instance, main);
  Background();
  EXPECT_EQ(CaroLoop::instance, main) << "an untagged later one takes nothing over";
  GameObject::DestroyImmediate(main->gameObject());
  EXPECT_EQ(CaroLoop::instance, nullptr);
}

// A world with a camera, a brick template on disk and scripted touches. Resources, templates and
// input are global, so the constructor sets them up and the destructor puts them back for the
// tests that follow.
struct SpawnStage {
  SpawnStage() {
    testing_support::WriteFile(content / "Bricks/Brick.json", R"({
      "name": "Brick",
      "transform": { "rotation": 30 },
      "components": [ { "type": "Rigidbody2D" } ]
    })");
    engine::Resources::SetRoots({content.path()});
    // Templates are cached by path, so one loaded earlier could otherwise stand in for the file
    // just written.
    engine::Template::ClearCache();
    engine::Screen::SetSize(720, 1280);
    RegisterGameComponents();
    engine::Input::Reset();
    GameObject* camera = GameObject::Create("Main Camera");
    camera->SetTag(engine::Camera::MAIN_CAMERA_TAG);
    camera->transform()->SetLocalPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
  }
  ~SpawnStage() {
    engine::Input::Reset();
    engine::Template::ClearCache();
    engine::Resources::SetRoots({"assets"});
  }
  // One press takes two world steps, one with the finger down and one with it up, each in an input
  // frame of its own. Tests that count a brick's age have to include both.
  void Press(engine::Vec2 at) {
    engine::Input::NewFrame();
    engine::Input::InjectTouchDown(at);
    world.Step();
    engine::Input::NewFrame();
    engine::Input::InjectTouchUp();
    world.Step();
  }
  // Bricks are spawned as root objects, so a look through the scene's roots finds them. Those
  // marked as destroyed but not yet removed are left out.
  std::vector<GameObject*> Bricks() const {
    std::vector<GameObject*> found;
    for (GameObject* root : engine::World::Current().scenes().activeScene().rootObjects())
      if (root->name() == "Brick" && !root->IsDestroyed()) found.push_back(root);
    return found;
  }
  // Declared before the world, so it is destroyed after it: the folder is still there while the
  // world and its objects are torn down.
  testing_support::TempDir content;
  engine::World world;
};

TEST(Clickspawn, EveryPressDropsAShortLivedBrickUnderThePointer) {
  SpawnStage stage;
  testing_support::WriteFile(stage.content / "Spawner.json", R"({
    "name": "Spawner",
    "components": [ { "type": "Clickspawn", "Brick": "Bricks/Brick" } ]
  })");
  ASSERT_NE(engine::Template::Instantiate("Spawner"), nullptr);
  // The brick's width is random. A fixed seed makes each run draw the same one, and the checks
  // below still accept the whole range from 0.4 to 0.8.
  MyUtils::SeedRandom(7);
  stage.world.Step();
  EXPECT_TRUE(stage.Bricks().empty()) << "no press, no brick";

  stage.Press({100, 300});
  std::vector<GameObject*> bricks = stage.Bricks();
  ASSERT_EQ(bricks.size(), 1u);
  GameObject* brick = bricks[0];
  engine::Vec3 expected = engine::Camera::main()->ScreenToWorldPoint({100, 300, Clickspawn::SPAWN_DEPTH});
  engine::Vec3 at = brick->transform()->position();
  EXPECT_NEAR(at.x, expected.x, 0.05f);
  EXPECT_NEAR(at.y, expected.y, 0.05f) << "it may have fallen a frame's worth, no more";
  EXPECT_FLOAT_EQ(brick->transform()->rotation(), 30) << "the template's rotation";
  engine::Vec3 scale = brick->transform()->localScale();
  EXPECT_GE(scale.x, 0.4f);
  EXPECT_LE(scale.x, 0.8f);
  EXPECT_FLOAT_EQ(scale.y, 0.24f);
  EXPECT_FLOAT_EQ(scale.z, 0.4f);
  auto* body = brick->GetComponent<engine::Rigidbody2D>();
  ASSERT_NE(body, nullptr);
  // The mass follows the area of the brick as scaled, so a wide one is heavier: a width of 0.5
  // gives 0.5 * 0.24 * 5 = 0.6.
  EXPECT_NEAR(body->mass(), scale.x * scale.y * 5, 1e-5);

  stage.Press({600, 900});
  EXPECT_EQ(stage.Bricks().size(), 2u);
  // The first brick has lived one step after its spawning step, two in the second press and 79
  // here: 82 / 60 = 1.37 s, below its 1.4 s. Three more make 85, or 1.42 s. The second brick is
  // then at 83, or 1.38 s, and goes within the last ten steps.
  stage.world.Step(79);  // the first brick is 82 frames old: still there
  EXPECT_EQ(stage.Bricks().size(), 2u);
  stage.world.Step(3);  // 85 frames, past 1.4 s
  EXPECT_EQ(stage.Bricks().size(), 1u);
  stage.world.Step(10);
  EXPECT_TRUE(stage.Bricks().empty());
}

TEST(AddSoundForButton, PressPlaysTheSoundAtButtonVolume) {
  testing_support::GameHarness game;
  game.Start();
  SoundManager* sounds = SoundManager::instance;
  ASSERT_NE(sounds, nullptr);
  GameObject* object = GameObject::Create("Button");
  auto* plain = object->AddComponent<engine::Button>();
  auto* named = GameObject::Create("Other")->AddComponent<engine::Button>();
  MyUtils::AddSoundForButton(plain);
  MyUtils::AddSoundForButton(named, sounds->soundWin);
  // A null button is accepted and ignored, so callers need not check for it.
  MyUtils::AddSoundForButton(nullptr);

  // A sound gets its entry in soundDic when it is first played. Ask with count() before using the
  // index operator, which would itself insert an entry and spoil later checks.
  EXPECT_EQ(sounds->soundDic.count(sounds->soundButton), 0u) << "nothing before the press";
  plain->onPointerDown.Invoke();
  ASSERT_EQ(sounds->soundDic.count(sounds->soundButton), 1u);
  engine::AudioSource* tap = sounds->soundDic[sounds->soundButton].Get();
  EXPECT_TRUE(tap->isPlaying());
  EXPECT_FLOAT_EQ(tap->volume(), 0.65f);
  EXPECT_FALSE(tap->loop());
  plain->onClick.Invoke();
  plain->onPointerUp.Invoke();
  EXPECT_EQ(sounds->soundDic.count(sounds->soundWin), 0u);

  // A sound given explicitly replaces the default one but keeps the button volume of 0.65.
  named->onPointerDown.Invoke();
  ASSERT_EQ(sounds->soundDic.count(sounds->soundWin), 1u);
  EXPECT_TRUE(sounds->soundDic[sounds->soundWin]->isPlaying());
  EXPECT_FLOAT_EQ(sounds->soundDic[sounds->soundWin]->volume(), 0.65f);
}

}  // namespace
