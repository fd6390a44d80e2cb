/*
 * Feeds nested settings to a ParticleSystem through Configure and checks the fields that come out.
 * TreeProperties builds the settings in memory, with one group for each module. One test covers
 * well-formed values and how they are converted, the other covers values that cannot be used,
 * which must be logged without stopping the rest.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "testing/TestSupport.h"
#include "testing/TreeProperties.h"

using namespace engine;
using testing_support::TreeProperties;

namespace {

TEST(ParticleConfigure, ReadsEveryModule) {
  World world;
  auto* system = GameObject::Create("drops")->AddComponent<ParticleSystem>();
  using P = TreeProperties;
  // Numbers are given as floats throughout, including the ones that end up as counts. The color,
  // the box size and the bit list are float arrays.
  P settings({
      {"main", P::Make({{"duration", 2.0f},
                        {"looping", false},
                        {"startLifetime", 3.0f},
                        {"startSpeed", 1.0f},
                        {"startSpeedMax", 2.0f},
                        {"startSize", 0.1f},
                        {"startColor", std::vector<float>{0, 0, 1, 1}},
                        {"gravityModifier", 1.5f},
                        {"maxParticles", 600.0f},
                        {"playOnAwake", false}})},
      {"emission",
       P::Make(
           {{"rateOverTime", 200.0f},
            {"bursts", P::List{P::Make({{"time", 0.5f}, {"count", 12.0f}, {"cycles", 2.0f}, {"interval", 0.25f}})}}})},
      {"shape",
       P::Make({{"shapeType", std::string("Box")}, {"boxSize", std::vector<float>{2, 0.5f}}, {"rotation", 180.0f}})},
      {"collision", P::Make({{"enabled", true},
                             {"collidesWith", std::vector<float>{8, 10}},
                             {"dampen", 0.75f},
                             {"lifetimeLoss", 0.1f}})},
  });
  system->Configure(settings);

  EXPECT_EQ(system->main.duration, 2);
  EXPECT_FALSE(system->main.looping);
  // With no startLifetimeMax in the settings, the single value fills both ends of the range.
  // startSpeed has its own maximum and becomes the range 1 to 2.
  EXPECT_EQ(system->main.startLifetime.min, 3);
  EXPECT_EQ(system->main.startLifetime.max, 3);
  EXPECT_EQ(system->main.startSpeed.min, 1);
  EXPECT_EQ(system->main.startSpeed.max, 2);
  EXPECT_FLOAT_EQ(system->main.startSize.max, 0.1f);
  EXPECT_EQ(system->main.startColor, (Color{0, 0, 1, 1}));
  EXPECT_FALSE(system->main.randomColor);
  EXPECT_EQ(system->main.gravityModifier, 1.5f);
  EXPECT_EQ(system->main.maxParticles, 600);
  EXPECT_FALSE(system->main.playOnAwake);
  EXPECT_EQ(system->emission.rateOverTime, 200);
  ASSERT_EQ(system->emission.bursts.size(), 1u);
  EXPECT_EQ(system->emission.bursts[0].count, 12);
  EXPECT_EQ(system->emission.bursts[0].cycles, 2);
  EXPECT_EQ(system->emission.bursts[0].interval, 0.25f);
  EXPECT_EQ(system->shape.shapeType, ParticleShapeType::Box);
  EXPECT_EQ(system->shape.boxSize, (Vec2{2, 0.5f}));
  EXPECT_EQ(system->shape.rotation, 180);
  EXPECT_TRUE(system->collision.enabled);
  // The list holds bit numbers, not a finished mask: 8 and 10 give 256 + 1024 = 1280.
  EXPECT_EQ(system->collision.collidesWith, (1u << 8) | (1u << 10));
  EXPECT_EQ(system->collision.dampen, 0.75f);
  EXPECT_FLOAT_EQ(system->collision.lifetimeLoss, 0.1f);
}

// A bad entry must not spoil its neighbours. Of 3, 40, -1 and 2.5 only the 3 sets a bit, giving a
// mask of 8, and the unknown shape name leaves the shape at Cone.
TEST(ParticleConfigure, BadValuesAreLoggedAndLeftAtTheirDefaults) {
  World world;
  auto* system = GameObject::Create("drops")->AddComponent<ParticleSystem>();
  using P = TreeProperties;
  P settings({
      {"shape", P::Make({{"shapeType", std::string("Donut")}})},
      {"collision", P::Make({{"collidesWith", std::vector<float>{3, 40, -1, 2.5f}}})},
  });
  // Must exist before Configure runs, since the messages are logged during that call.
  testing_support::LogCapture log;
  system->Configure(settings);
  EXPECT_EQ(system->shape.shapeType, ParticleShapeType::Cone);
  EXPECT_EQ(system->collision.collidesWith, 1u << 3);
  // The message has to name the source of the settings, the component, the key and the rejected
  // value, so that the faulty entry can be found.
  EXPECT_TRUE(log.Contains("test template: ParticleSystem shapeType \"Donut\""));
  EXPECT_TRUE(log.Contains("collidesWith has 40"));
}

}  // namespace
