#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "testing/TestSupport.h"

using namespace engine;

namespace {

// Template settings as nested maps: numbers, strings, booleans, number lists,
// child objects and lists of them.
class TreeProperties final : public Properties {
 public:
  using List = std::vector<std::shared_ptr<TreeProperties>>;
  using Value = std::variant<float, std::string, bool, std::vector<float>, std::shared_ptr<TreeProperties>, List>;
  using Map = std::map<std::string, Value, std::less<>>;
  explicit TreeProperties(Map values) : values_(std::move(values)) {}
  static std::shared_ptr<TreeProperties> Make(Map values) { return std::make_shared<TreeProperties>(std::move(values)); }

  bool Has(std::string_view key) const override { return values_.find(key) != values_.end(); }
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& entry : values_) keys.push_back(entry.first);
    return keys;
  }
  float Float(std::string_view key, float fallback) const override { return Get<float>(key, fallback); }
  int Int(std::string_view key, int fallback) const override {
    return static_cast<int>(Get<float>(key, static_cast<float>(fallback)));
  }
  bool Bool(std::string_view key, bool fallback) const override { return Get<bool>(key, fallback); }
  std::string String(std::string_view key, std::string_view fallback) const override {
    return Get<std::string>(key, std::string(fallback));
  }
  Vec2 Vector2(std::string_view key, Vec2 fallback) const override {
    auto list = Floats(key);
    return list.size() == 2 ? Vec2{list[0], list[1]} : fallback;
  }
  Vec3 Vector3(std::string_view, Vec3 fallback) const override { return fallback; }
  Color ColorValue(std::string_view key, Color fallback) const override {
    auto list = Floats(key);
    return list.size() == 4 ? Color{list[0], list[1], list[2], list[3]} : fallback;
  }
  std::vector<float> Floats(std::string_view key) const override { return Get<std::vector<float>>(key, {}); }
  std::vector<std::string> Strings(std::string_view) const override { return {}; }
  std::unique_ptr<Properties> Child(std::string_view key) const override {
    auto child = Get<std::shared_ptr<TreeProperties>>(key, nullptr);
    return std::make_unique<TreeProperties>(child ? child->values_ : Map{});
  }
  std::vector<std::unique_ptr<Properties>> Children(std::string_view key) const override {
    std::vector<std::unique_ptr<Properties>> out;
    for (const auto& child : Get<List>(key, {}))
      out.push_back(std::make_unique<TreeProperties>(child->values_));
    return out;
  }
  std::string Context() const override { return "test template"; }

 private:
  template <class T>
  T Get(std::string_view key, T fallback) const {
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const T* value = std::get_if<T>(&it->second);
    return value ? *value : fallback;
  }
  Map values_;
};

TEST(ParticleConfigure, ReadsEveryModule) {
  World world;
  auto* system = GameObject::Create("drops")->AddComponent<ParticleSystem>();
  using P = TreeProperties;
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
      {"emission", P::Make({{"rateOverTime", 200.0f},
                            {"bursts", P::List{P::Make({{"time", 0.5f}, {"count", 12.0f}, {"cycles", 2.0f},
                                                            {"interval", 0.25f}})}}})},
      {"shape", P::Make({{"shapeType", std::string("Box")}, {"boxSize", std::vector<float>{2, 0.5f}},
                         {"rotation", 180.0f}})},
      {"collision", P::Make({{"enabled", true}, {"collidesWith", std::vector<float>{8, 10}}, {"dampen", 0.75f},
                             {"lifetimeLoss", 0.1f}})},
  });
  system->Configure(settings);

  EXPECT_EQ(system->main.duration, 2);
  EXPECT_FALSE(system->main.looping);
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
  EXPECT_EQ(system->collision.collidesWith, (1u << 8) | (1u << 10));
  EXPECT_EQ(system->collision.dampen, 0.75f);
  EXPECT_FLOAT_EQ(system->collision.lifetimeLoss, 0.1f);
}

TEST(ParticleConfigure, BadValuesAreLoggedAndLeftAtTheirDefaults) {
  World world;
  auto* system = GameObject::Create("drops")->AddComponent<ParticleSystem>();
  using P = TreeProperties;
  P settings({
      {"shape", P::Make({{"shapeType", std::string("Donut")}})},
      {"collision", P::Make({{"collidesWith", std::vector<float>{3, 40, -1, 2.5f}}})},
  });
  testing_support::LogCapture log;
  system->Configure(settings);
  EXPECT_EQ(system->shape.shapeType, ParticleShapeType::Cone);
  EXPECT_EQ(system->collision.collidesWith, 1u << 3);
  EXPECT_TRUE(log.Contains("test template: ParticleSystem shapeType \"Donut\""));
  EXPECT_TRUE(log.Contains("collidesWith has 40"));
}

}  // namespace
