/*
 * Checks what a pour session shows on screen and plays as sound: gauge, marks, crown, foam,
 * cameras, materials and background. A small wrapper builds the game with an outline of known
 * size, and each test starts a level, drives the finger and the clock, then reads the session's
 * public state. Timing matters throughout: a pour lasts as long as the hold and fills the shape
 * with a delay, so the waits are chosen to stop at a particular fill. Some tests call the display
 * methods directly instead, to reach values outside the normal range.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundManager.h"
#include "game/content/ItemMask.h"
#include "game/shell/CaroLoop.h"
#include "testing/TestSupport.h"
#include "testing/game/PourFixture.h"

using engine::GameObject;
using testing_support::GameHarness;

namespace {

// The fixture's game with a 200 × 400 pixel outline on level 1, so the gauge
// is 400 high.
struct DisplayGame {
  // The pictures and tables go in before Start. No level is started here, so a test can first
  // choose the level or change the user data.
  DisplayGame() {
    pour_fixture::AddContent(game);
    game.AddPicture("Cat0000/lv_0001/lv_0001_outline", 200, 400);
    game.Start();
  }
  // Dereferences without a check, so a test must start a level before calling it.
  PopupIngame& session() const { return *game.session(); }
  engine::RectTransform& Rect(const engine::Component* component) const {
    return *component->gameObject()->GetComponent<engine::RectTransform>();
  }
  bool CameraActive(int camera) const {
    return game.controller().listCamera[camera]->gameObject()->activeInHierarchy();
  }
  // Takes a pointer to the member holding the clip name, so the name is read from the live
  // manager. Null means the dictionary has no entry for the clip, which the tests use as a sign
  // that it has not been played yet.
  engine::AudioSource* Sound(const std::string SoundManager::*clip) const {
    SoundManager& sounds = *SoundManager::instance;
    auto it = sounds.soundDic.find(sounds.*clip);
    return it == sounds.soundDic.end() ? nullptr : it->second.Get();
  }
  GameHarness game;
};

}  // namespace

TEST(SessionDisplay, GaugeMarksSitAtTheThresholdsAndTheCrownOnTop) {
  DisplayGame d;
  pour_fixture::StartLevel(d.game, 1);
  PopupIngame& s = d.session();

  engine::RectTransform& background = d.Rect(s.slideBG.Get());
  EXPECT_FLOAT_EQ(background.rect().height, 400);
  EXPECT_FLOAT_EQ(background.anchoredPosition().y, -200) << "the outline's bottom";
  engine::RectTransform& bar = d.Rect(s.slideRank.Get());
  // The bar starts 3 above the background's bottom (-200 + 3). Its full height is 394, which
  // leaves 3 free at the top as well: 400 - 2 * 3.
  EXPECT_FLOAT_EQ(bar.anchoredPosition().y, -197);
  EXPECT_FLOAT_EQ(bar.rect().height, 0);
  // Thresholds times the gauge height of 400: 0.5 gives 200, 0.7 gives 280 and 0.9 gives 360. They
  // are measured from the bar's position, not from the background's.
  const float aboveBar[] = {200, 280, 360};
  ASSERT_EQ(s.scoreList.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(d.Rect(s.scoreList[i].Get()).anchoredPosition().y - bar.anchoredPosition().y, aboveBar[i]) << i;
    EXPECT_TRUE(s.scoreList[i]->IsInState("Score Init"));
  }
  engine::RectTransform& crown = d.Rect(s.scoreCrown.Get());
  // The gauge's top edge is at -200 + 400 = 200; the crown sits its own height above that, less 5.
  // A crown 50 high would be at 245.
  EXPECT_FLOAT_EQ(crown.anchoredPosition().y, -200 + 400 + crown.rect().height - 5);
  EXPECT_TRUE(s.scoreGift->activeSelf()) << "level 1 pays coins and has no three stars yet";
}

// A 7 s hold pours along the worked curve: 0.5 after 2 s, 0.7 after 3 s,
// 1.0 after 7 s; the liquid reaches the shape 0.6 s after the release.
TEST(SessionDisplay, MarksLightAsTheFillPassesThemAndTheCrownRingsInTheWindow) {
  DisplayGame d;
  pour_fixture::StartLevel(d.game, 1);
  PopupIngame& s = d.session();
  EXPECT_TRUE(CaroLoop::instance->animator->IsInState("BG 01")) << "the base look at the start";
  d.game.Hold(7);

  // The curve gives 0.5 at 2 s and 0.7 at 3 s, so 2.25 s of filling is 0.5 + 0.25 * 0.2 = 0.55:
  // past the first mark and short of the second.
  d.game.Seconds(2.9f);  // about 2.2 s of filling: 0.55
  EXPECT_TRUE(s.scoreList[0]->IsInState("Score Win Star"));
  EXPECT_TRUE(s.scoreList[1]->IsInState("Score Init"));
  engine::AudioSource* star1 = d.Sound(&SoundManager::soundCatchStar1);
  ASSERT_NE(star1, nullptr);
  EXPECT_TRUE(star1->isPlaying());
  EXPECT_GT(star1->time(), 0.1f) << "played once when the mark lit, not again on every step";
  EXPECT_EQ(d.Sound(&SoundManager::soundCatchStar2), nullptr);
  EXPECT_TRUE(CaroLoop::instance->animator->IsInState("BG 02")) << "the background shows one star";
  EXPECT_EQ(s.slideRank->color(), s.slideColor);
  float bar = d.Rect(s.slideRank.Get()).rect().height;
  // The bar scales with its own full height of 394, so the bounds are 197 and 275.8; a fill of
  // 0.55 is about 217.
  EXPECT_GT(bar, 0.5f * 394) << "the bar between the first two marks";
  EXPECT_LT(bar, 0.7f * 394);

  d.game.Seconds(4.6f);  // about 6.85 s of filling: 0.99, the perfect window
  EXPECT_TRUE(s.scoreCrown->IsInState("Score Win"));
  engine::AudioSource* crown = d.Sound(&SoundManager::soundCatchCrown);
  ASSERT_NE(crown, nullptr);
  // Two frames alone add about 0.033 s of playback, so a clip that was not restarted would be past
  // the 0.03 s limit.
  d.game.Frames(2);
  EXPECT_LT(crown->time(), 0.03f) << "started again on every step in the window";
  for (auto& mark : s.scoreList) EXPECT_TRUE(mark->IsInState("Score Win Star"));
  EXPECT_TRUE(CaroLoop::instance->animator->IsInState("BG 04")) << "three stars";
}

TEST(SessionDisplay, LostLookAndDirectDisplayCalls) {
  DisplayGame d;
  pour_fixture::StartLevel(d.game, 1);
  PopupIngame& s = d.session();

  // 0.75 passes the marks at 0.5 and 0.7 first, so the next call has lit marks to put back.
  s.SetPercent(0.75f);
  s.SetPercent(1.2f);  // above the window's 1.05
  for (auto& mark : s.scoreList) EXPECT_TRUE(mark->IsInState("Score Init"));
  EXPECT_TRUE(s.scoreCrown->IsInState("Score Lose"));
  EXPECT_EQ(s.slideRank->color(), engine::Color::Black());
  EXPECT_FLOAT_EQ(d.Rect(s.slideRank.Get()).rect().height, 394) << "full, capped at 1";

  struct FoamCase {
    float percent;
    float expectedT;
  };
  // Out-of-range values are clamped before interpolating between the two end positions: 1.5 ends
  // at the maximum and -0.2 at the minimum.
  for (FoamCase c : {FoamCase{1.5f, 1}, FoamCase{-0.2f, 0}, FoamCase{0.5f, 0.5f}}) {
    s.SetSurfaceFoamPositionByPercentage(c.percent);
    engine::Vec3 expected = s.min_foam_surface_pos + (s.max_foam_surface_pos - s.min_foam_surface_pos) * c.expectedT;
    engine::Vec3 at = s.object_foam_surface_particles->transform()->localPosition();
    EXPECT_NEAR(at.y, expected.y, 1e-5) << c.percent;
  }

  // The argument runs from visible to gone: 0.5 leaves half the opacity, 1 switches the object
  // off, and a value below 0 gives full opacity, not more than 1.
  s.ShowHighlightFadeOut(0.5f);
  EXPECT_FLOAT_EQ(s.highlight->color().a, 0.5f);
  EXPECT_TRUE(s.highlight->gameObject()->activeSelf());
  s.ShowHighlightFadeOut(1);
  EXPECT_FALSE(s.highlight->gameObject()->activeSelf());
  s.ShowHighlightFadeOut(-1);
  EXPECT_FLOAT_EQ(s.highlight->color().a, 1);
}

TEST(SessionDisplay, FoamsFollowThePumpAndThePour) {
  DisplayGame d;
  pour_fixture::StartLevel(d.game, 1);
  PopupIngame& s = d.session();
  ASSERT_FALSE(s.foam_pump_particles.empty());
  ASSERT_FALSE(s.foam_surface_particles.empty());
  // True only when every emitter is on, and also for an empty list, hence the checks above. A
  // false result may mean that just one is off, so the check after the release reads an emitter
  // directly.
  auto emitting = [](const std::vector<engine::Ref<engine::ParticleSystem>>& emitters) {
    for (auto& emitter : emitters)
      if (!emitter->emission.enabled) return false;
    return true;
  };
  EXPECT_FALSE(emitting(s.foam_pump_particles));
  d.game.FingerDown();
  d.game.Seconds(1);
  EXPECT_TRUE(emitting(s.foam_pump_particles)) << "bubbles in the pump while holding";
  d.game.FingerUp();
  // Half a second falls inside the 1 s pour that a 1 s hold gives.
  d.game.Seconds(0.5f);
  EXPECT_FALSE(s.foam_pump_particles[0]->emission.enabled);
  EXPECT_TRUE(emitting(s.foam_surface_particles)) << "foam on the surface while pouring";
}

// Which camera paints the liquid, and into which picture, in the three ways
// a pour can go.
TEST(SessionDisplay, CamerasAndLayersOfANormalPourAnOverflowAndABurst) {
  {
    // Each way has its own scope, so one game is torn down before the next is built.
    DisplayGame d;
    pour_fixture::StartLevel(d.game, 1);
    PopupIngame& s = d.session();
    EXPECT_FALSE(d.CameraActive(Brimble::CAMERA_MASK)) << "the mask renders for one frame only";
    d.game.Hold(2);
    d.game.Seconds(1);
    EXPECT_TRUE(d.CameraActive(Brimble::CAMERA_STAGE));
    EXPECT_FALSE(d.CameraActive(Brimble::CAMERA_FULL));
    EXPECT_TRUE(s.liquidImage->gameObject()->activeInHierarchy());
    EXPECT_EQ(s.itemShape->gameObject()->layer(), Brimble::LAYER_LIQUID);
    // The collision mask has one bit per layer. It has to name the layer the shape is on, so both
    // change together when the pour overflows.
    EXPECT_EQ(s.liquidSource->collision.collidesWith, 1u << Brimble::LAYER_LIQUID);
    EXPECT_EQ(s.liquidImage->texture(), d.game.controller().listCamera[Brimble::CAMERA_STAGE]->targetTexture());
  }
  {
    DisplayGame d;
    pour_fixture::StartLevel(d.game, 1);
    PopupIngame& s = d.session();
    d.game.Hold(8.2f);
    // The first 0.6 s is the fall, which leaves 8.15 s of filling. That is just short of the 8.2 s
    // pour, so the wait has little room to grow before the pour ends.
    d.game.Seconds(8.75f);  // 8.15 s of filling: past 1.05, still pouring
    EXPECT_TRUE(d.CameraActive(Brimble::CAMERA_FULL));
    EXPECT_TRUE(s.liquidFullImage->gameObject()->activeInHierarchy());
    EXPECT_EQ(s.itemShape->gameObject()->layer(), Brimble::LAYER_LIQUID_FULL);
    EXPECT_EQ(s.liquidSource->collision.collidesWith, 1u << Brimble::LAYER_LIQUID_FULL);
    EXPECT_FALSE(s.itemMask->extra->activeSelf()) << "the decoration goes with the overflow";
    EXPECT_EQ(s.itemShape->color().a, 1) << "the full picture shows";
    EXPECT_TRUE(CaroLoop::instance->animator->IsInState("BG 05")) << "the lost look";
    EXPECT_EQ(s.liquidFullImage->material()->GetTexture("_Mask"), nullptr) << "the overflow is not masked";
    EXPECT_NE(s.liquidImage->material()->GetTexture("_Mask"), nullptr);
  }
  {
    DisplayGame d;
    pour_fixture::StartLevel(d.game, 2);  // bursts after 3 s
    PopupIngame& s = d.session();
    d.game.FingerDown();
    // The finger is never lifted: passing the 3 s maximum is enough to burst.
    d.game.Seconds(3.2f);
    EXPECT_TRUE(d.CameraActive(Brimble::CAMERA_FULL));
    EXPECT_FALSE(d.CameraActive(Brimble::CAMERA_STAGE));
    EXPECT_TRUE(s.liquidFullImage->gameObject()->activeInHierarchy());
    EXPECT_FALSE(s.liquidImage->gameObject()->activeInHierarchy());
    EXPECT_TRUE(s.liquidExplode->gameObject()->activeInHierarchy());
    EXPECT_TRUE(
        d.game.controller().listCamera[Brimble::CAMERA_FULL]->RendersLayer(s.liquidExplode->gameObject()->layer()))
        << "the explosion is drawn by the camera that paints a burst";
  }
}

TEST(SessionDisplay, ChosenLiquidGivesThePicturesItsMaterial) {
  DisplayGame d;
  // Set before the level starts, so that the session is set up with this liquid.
  UserData::Instance().currentWater = 4;
  pour_fixture::StartLevel(d.game, 1);
  PopupIngame& s = d.session();
  ASSERT_GT(s.listMaterials.size(), 4u);
  EXPECT_EQ(s.liquidImage->material(), s.listMaterials[4]);
  // The overflow picture needs a material of its own because it has no mask while the normal
  // picture keeps one. The equal colour below ties the copy to the chosen liquid.
  EXPECT_NE(s.liquidFullImage->material(), s.listMaterials[4]) << "a copy without the mask";
  EXPECT_EQ(s.liquidFullImage->material()->GetColor("_Color"), s.listMaterials[4]->GetColor("_Color"));
  EXPECT_FLOAT_EQ(s.liquidSource->collision.dampen, 0.75f);
  EXPECT_TRUE(s.foamEffect->activeSelf());
}

// Opacity and scale must both arrive at 1; an opening cut short by the press would leave the
// screen partly faded or shrunk.
TEST(SessionDisplay, APressDuringTheOpeningAnimationLeavesTheScreenWhole) {
  DisplayGame d;
  pour_fixture::StartLevel(d.game, 1);  // one frame into the opening
  d.game.FingerDown();
  d.game.Seconds(0.5f);
  GameObject* screen = d.session().gameObject();
  EXPECT_FLOAT_EQ(screen->GetComponent<engine::CanvasGroup>()->alpha(), 1);
  EXPECT_FLOAT_EQ(screen->Find("Stage")->transform()->localScale().x, 1);
}

TEST(SessionDisplay, AScreenWithoutItsGaugeStillPlays) {
  GameHarness game;
  pour_fixture::AddContent(game);
  std::string screen = testing_support::ReadFile(testing_support::SourceDir() / "assets/Popups/Popup Ingame.json");
  // Matched against the raw text, spacing included, so reformatting the asset stops the test at
  // the assertion below. Renaming the entry makes the lookup of the gauge's children fail while
  // the rest of the screen stays as shipped.
  const std::string gauge = R"({ "name": "Gauge",)";
  std::string::size_type at = screen.find(gauge);
  ASSERT_NE(at, std::string::npos) << "the screen's gauge entry changed";
  screen.replace(at, gauge.size(), R"({ "name": "Elsewhere",)");
  game.AddContent("Popups/Popup Ingame.json", screen);
  // Capturing begins before Start, so a message logged while the screen is loaded is not missed.
  testing_support::LogCapture capture;
  game.Start();
  pour_fixture::StartLevel(game, 1);
  ASSERT_NE(game.session(), nullptr);
  EXPECT_TRUE(
      capture.Contains("Popup Ingame.json: Game/Canvas/Popups/Popup Ingame: PopupIngame: needs the child "
                       "\"Stage/Gauge/Bar\", which is missing"));
  // 7 s is the exact hold for a full shape, so three stars show that filling and scoring do not
  // depend on the gauge.
  game.Hold(7);
  game.Seconds(10);
  const LevelInfo* record = pour_fixture::Record(1);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->star, 3);
}
