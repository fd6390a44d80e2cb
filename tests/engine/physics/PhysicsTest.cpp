#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TriggerReceiver.h"
#include "engine/sprite/Sprite.h"

using namespace engine;

namespace {

constexpr int FRAMES_PER_SECOND = 60;

// Notes the trigger messages its object receives as "Enter:<other object>".
class TriggerLog : public Behaviour, public TriggerReceiver {
  ENGINE_COMPONENT(TriggerLog)

 public:
  explicit TriggerLog(std::vector<std::string>* log = nullptr) : log_(log) {}
  void OnTriggerEnter2D(Collider2D& other) override { Note("Enter", other); }
  void OnTriggerStay2D(Collider2D& other) override { Note("Stay", other); }
  void OnTriggerExit2D(Collider2D& other) override { Note("Exit", other); }

 private:
  void Note(const char* what, Collider2D& other) {
    log_->push_back(std::string(what) + ":" + other.gameObject()->name());
  }
  std::vector<std::string>* log_;
};

// Adjacent repeats collapsed: {Enter, Stay, Stay, Exit} -> {Enter, Stay, Exit}.
std::vector<std::string> Runs(const std::vector<std::string>& log) {
  std::vector<std::string> runs;
  for (const std::string& entry : log)
    if (runs.empty() || runs.back() != entry) runs.push_back(entry);
  return runs;
}

GameObject* MakeBall(const std::string& name, Vec2 position, float radius) {
  GameObject* ball = GameObject::Create(name);
  ball->transform()->SetPosition({position.x, position.y, 0});
  ball->AddComponent<Rigidbody2D>();
  ball->AddComponent<CircleCollider2D>(radius);
  return ball;
}

// A 200 x 200 picture: the lower part of a disc, with a bump rising from its
// floor, so the outline is concave in the middle.
std::shared_ptr<Sprite> CupSprite() {
  constexpr int SIZE = 200;
  std::vector<std::uint8_t> rgba(SIZE * SIZE * 4, 0);
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      float cx = x + 0.5f - 100, cy = y + 0.5f - 100;
      float bx = x + 0.5f - 100, by = y + 0.5f - 10;
      bool bowl = cx * cx + cy * cy <= 95.0f * 95.0f && y < 150;
      bool bump = bx * bx + by * by <= 40.0f * 40.0f;
      if (bowl && !bump) rgba[(static_cast<std::size_t>(y) * SIZE + x) * 4 + 3] = 255;
    }
  return Sprite::Create(std::make_shared<Texture>("cup", SIZE, SIZE, std::move(rgba)));
}

bool OpaqueAt(const Sprite& sprite, Vec2 pixel) {
  const Texture& texture = *sprite.texture();
  if (pixel.x < 0 || pixel.y < 0 || pixel.x >= texture.width() || pixel.y >= texture.height()) return false;
  return texture.GetPixel(static_cast<int>(pixel.x), static_cast<int>(pixel.y)).a > 0.5f;
}

TEST(SpriteOutlineCollider, HoldsBallsInsideAConcavePicture) {
  for (bool reversed : {false, true}) {
    SCOPED_TRACE(reversed ? "paths reversed" : "traced paths");
    World world;
    auto sprite = CupSprite();
    GameObject* cup = GameObject::Create("cup");
    cup->transform()->SetPosition({3, -1, 0});
    cup->transform()->SetLocalScale({1.5f, 1.5f, 1});
    auto* collider = cup->AddComponent<PolygonCollider2D>(sprite);
    ASSERT_EQ(collider->pathCount(), 1);
    if (reversed) {
      std::vector<Vec2> path = collider->GetPath(0);
      std::reverse(path.begin(), path.end());
      collider->SetPath(0, path);
    }
    // Picture pixels to world: centred pivot, 100 pixels per unit, scale 1.5.
    auto toWorld = [](Vec2 px) { return Vec2{3 + (px.x - 100) / 100 * 1.5f, -1 + (px.y - 100) / 100 * 1.5f}; };
    auto toPixel = [](Vec2 w) { return Vec2{(w.x - 3) / 1.5f * 100 + 100, (w.y + 1) / 1.5f * 100 + 100}; };
    std::vector<GameObject*> left, right;
    for (int i = 0; i < 6; ++i) {
      left.push_back(MakeBall("left", toWorld({30.0f + 10 * i, 120}), 0.05f));
      right.push_back(MakeBall("right", toWorld({120.0f + 10 * i, 120}), 0.05f));
    }
    world.Step(3 * FRAMES_PER_SECOND);

    for (auto* group : {&left, &right})
      for (GameObject* ball : *group) {
        Vec2 pixel = toPixel(ball->transform()->position().xy());
        bool inside = OpaqueAt(*sprite, pixel);
        if (reversed) {
          EXPECT_FALSE(inside) << "fell out: " << pixel.x << ", " << pixel.y;
          continue;
        }
        EXPECT_TRUE(inside) << pixel.x << ", " << pixel.y;
        EXPECT_LT(ball->GetComponent<Rigidbody2D>()->velocity().Length(), 0.05f);
        // The bump keeps the two groups apart: nothing rests on its top.
        if (group == &left)
          EXPECT_LT(pixel.x, 80);
        else
          EXPECT_GT(pixel.x, 120);
      }
  }
}

// Stands for a renderer: the sprite an object shows.
class ShowsSprite : public Behaviour {
  ENGINE_COMPONENT(ShowsSprite)

 public:
  explicit ShowsSprite(std::shared_ptr<Sprite> sprite = nullptr) : sprite(std::move(sprite)) {}
  std::shared_ptr<Sprite> sprite;
};

TEST(SpriteOutlineCollider, AFreshColliderTracesTheSpriteItsObjectShows) {
  World world;
  PolygonCollider2D::SetSpriteLookup([](const GameObject& object) -> std::shared_ptr<const Sprite> {
    auto* shows = object.GetComponent<ShowsSprite>();
    return shows ? shows->sprite : nullptr;
  });
  GameObject* shape = GameObject::Create("shape");
  shape->AddComponent<ShowsSprite>(CupSprite());
  auto* traced = shape->AddComponent<PolygonCollider2D>();
  auto* plain = GameObject::Create("plain")->AddComponent<PolygonCollider2D>();
  PolygonCollider2D::SetSpriteLookup({});
  EXPECT_EQ(traced->pathCount(), 1);
  EXPECT_EQ(plain->pathCount(), 0);
  // The traced outline is in the physics world: a ball dropped inside stays.
  GameObject* ball = MakeBall("ball", {-0.5f, 0.2f}, 0.05f);
  world.Step(FRAMES_PER_SECOND);
  EXPECT_GT(ball->transform()->position().y, -1);
}

TEST(Trigger, ReportsEnterStayExitToBothSides) {
  World world;
  std::vector<std::string> zoneLog, ballLog;
  GameObject* zone = GameObject::Create("zone");
  zone->AddComponent<BoxCollider2D>(Vec2{2, 1})->SetIsTrigger(true);
  zone->AddComponent<TriggerLog>(&zoneLog);
  GameObject* ball = MakeBall("ball", {0, 2}, 0.1f);
  ball->AddComponent<TriggerLog>(&ballLog);

  world.Step(2 * FRAMES_PER_SECOND);  // falls through the zone and on

  EXPECT_EQ(Runs(zoneLog), (std::vector<std::string>{"Enter:ball", "Stay:ball", "Exit:ball"}));
  EXPECT_EQ(Runs(ballLog), (std::vector<std::string>{"Enter:zone", "Stay:zone", "Exit:zone"}));
  // A 1.2-unit crossing (zone plus ball) from 1.4 units of fall takes a few fixed steps.
  long stays = std::count(zoneLog.begin(), zoneLog.end(), "Stay:ball");
  EXPECT_GE(stays, 3);
  EXPECT_LE(stays, 20);
  // The trigger did not stop the ball.
  EXPECT_LT(ball->transform()->position().y, -1);
}

TEST(Trigger, HidingAndShowingWithinAFrameKeepsStaying) {
  World world;
  std::vector<std::string> zoneLog;
  GameObject* zone = GameObject::Create("zone");
  zone->AddComponent<BoxCollider2D>(Vec2{2, 2})->SetIsTrigger(true);
  zone->AddComponent<TriggerLog>(&zoneLog);
  GameObject* ball = MakeBall("ball", {0, 0}, 0.1f);
  ball->GetComponent<Rigidbody2D>()->SetGravityScale(0);
  world.Step(10);
  for (int frame = 0; frame < 10; ++frame) {
    ball->SetActive(false);
    ball->SetActive(true);
    world.Step();
  }
  EXPECT_EQ(Runs(zoneLog), (std::vector<std::string>{"Enter:ball", "Stay:ball"}));

  ball->SetActive(false);  // gone for good: the zone hears of it at the next step
  world.Step(3);
  EXPECT_EQ(Runs(zoneLog), (std::vector<std::string>{"Enter:ball", "Stay:ball", "Exit:ball"}));
}

// A trigger carried by its parent while no dynamic body is in the world (a
// rising water's columns) is where it went for each way of looking at it.
TEST(Trigger, CarriedWhileNothingCouldTouchItIsFoundWhereItWent) {
  struct Look {
    const char* name;
    std::function<bool(GameObject& zone, Vec2 at)> finds;
  };
  const Look looks[] = {
      {"ray cast",
       [](GameObject& zone, Vec2 at) {
         RaycastHit2D hit = Physics2D::Raycast(at + Vec2{0, 1}, {0, -1}, 2);
         return hit && hit.collider->gameObject() == &zone;
       }},
      {"collider's point test",
       [](GameObject& zone, Vec2 at) { return zone.GetComponent<BoxCollider2D>()->OverlapPoint(at); }},
      {"ball dropped on it",
       [](GameObject& zone, Vec2 at) {
         std::vector<std::string> log;
         auto* listener = zone.AddComponent<TriggerLog>(&log);
         GameObject* ball = MakeBall("ball", at + Vec2{0, 0.3f}, 0.05f);
         World::Current().Step(FRAMES_PER_SECOND / 4);
         GameObject::Destroy(ball);
         GameObject::Destroy(listener);
         World::Current().Step();
         return std::find(log.begin(), log.end(), "Enter:ball") != log.end();
       }},
  };
  for (const Look& look : looks) {
    SCOPED_TRACE(look.name);
    for (bool moved : {false, true}) {
      World world;
      GameObject* water = GameObject::Create("water");
      GameObject* zone = GameObject::Create("zone", water);
      zone->AddComponent<BoxCollider2D>(Vec2{0.2f, 0.2f})->SetIsTrigger(true);
      world.Step(2);
      for (int frame = 0; frame < 10 && moved; ++frame) {
        water->transform()->SetPosition({0.3f * (frame + 1), 0, 0});
        world.Step();
      }
      const Vec2 there{moved ? 3.0f : 0.0f, 0}, elsewhere{moved ? 0.0f : 3.0f, 0};
      EXPECT_TRUE(look.finds(*zone, there)) << (moved ? "moved" : "still");
      EXPECT_FALSE(look.finds(*zone, elsewhere)) << (moved ? "moved" : "still");
    }
  }
}

TEST(LayerMatrix, IgnoredLayersPassThrough) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore ? "ignored" : "colliding");
    World world;
    GameObject* ground = GameObject::Create("ground");
    ground->SetLayer(3);
    ground->AddComponent<BoxCollider2D>(Vec2{10, 1});
    GameObject* ball = MakeBall("ball", {0, 2}, 0.25f);
    ball->SetLayer(4);
    Physics2D::IgnoreLayerCollision(4, 3, ignore);
    EXPECT_EQ(Physics2D::GetIgnoreLayerCollision(3, 4), ignore);
    world.Step(FRAMES_PER_SECOND);
    float y = ball->transform()->position().y;
    if (ignore)
      EXPECT_LT(y, -1);
    else
      EXPECT_NEAR(y, 0.75f, 0.05f);  // resting on the ground's top at 0.5
  }
}

TEST(LayerMatrix, ChangesApplyToExistingContactsAndLayerMoves) {
  World world;
  GameObject* ground = GameObject::Create("ground");
  ground->AddComponent<BoxCollider2D>(Vec2{10, 1});
  GameObject* ball = MakeBall("ball", {0, 1}, 0.25f);
  ball->SetLayer(4);
  world.Step(FRAMES_PER_SECOND);
  ASSERT_NEAR(ball->transform()->position().y, 0.75f, 0.05f);

  Physics2D::IgnoreLayerCollision(5, 0);
  world.Step(FRAMES_PER_SECOND / 2);
  ASSERT_NEAR(ball->transform()->position().y, 0.75f, 0.05f);
  ball->SetLayer(5);  // moving to another layer is picked up by the next step
  world.Step(FRAMES_PER_SECOND / 2);
  EXPECT_LT(ball->transform()->position().y, 0.5f);
}

TEST(EdgeCollider, EnabledAndOffsetDecideWhereBallsStop) {
  struct Case {
    bool enabled;
    Vec2 offset;
    float restY;  // NAN: falls through
  };
  const Case cases[] = {{true, {0, 0}, 0.25f}, {true, {0, -1}, -0.75f}, {false, {0, 0}, NAN}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enabled ? c.offset.y : 99);
    World world;
    GameObject* lid = GameObject::Create("lid");
    auto* edge = lid->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{-5, 0}, {0, 0.01f}, {5, 0}});
    edge->SetOffset(c.offset);
    edge->SetEnabled(c.enabled);
    GameObject* ball = MakeBall("ball", {0.5f, 1}, 0.25f);
    world.Step(FRAMES_PER_SECOND);
    float y = ball->transform()->position().y;
    if (std::isnan(c.restY))
      EXPECT_LT(y, -2);
    else
      EXPECT_NEAR(y, c.restY, 0.05f);
  }
}

TEST(Rigidbody, TransformsSyncBothWays) {
  World world;
  // Dynamic: the simulation moves the transform.
  GameObject* falling = MakeBall("falling", {0, 10}, 0.1f);
  world.Step(FRAMES_PER_SECOND);
  float y = falling->transform()->position().y;
  EXPECT_NEAR(y, 10 - 0.5f * 9.81f, 0.3f);  // one second of free fall
  EXPECT_NEAR(falling->GetComponent<Rigidbody2D>()->velocity().y, -9.81f, 0.2f);

  // Moving a dynamic body's transform teleports it.
  falling->transform()->SetPosition({5, 20, 0});
  world.Step(2);
  EXPECT_NEAR(falling->transform()->position().x, 5, 1e-4);
  EXPECT_GT(falling->transform()->position().y, 19);

  // Kinematic: the transform moves the body.
  GameObject* paddle = GameObject::Create("paddle");
  auto* paddleBody = paddle->AddComponent<Rigidbody2D>();
  paddleBody->SetBodyType(RigidbodyType2D::Kinematic);
  paddle->AddComponent<BoxCollider2D>(Vec2{1, 1});
  paddle->transform()->SetPosition({-3, 0, 0});
  world.Step(2);
  EXPECT_NEAR(paddleBody->position().x, -3, 1e-4);
  EXPECT_NEAR(paddle->transform()->position().y, 0, 1e-6);  // gravity does not move it
}

TEST(Rigidbody, MassAndForce) {
  World world;
  Physics2D::SetGravity({0, 0});
  GameObject* light = MakeBall("light", {0, 0}, 0.5f);
  GameObject* heavy = MakeBall("heavy", {5, 0}, 0.1f);  // smaller, but four times the mass
  heavy->GetComponent<Rigidbody2D>()->SetMass(4);
  for (GameObject* ball : {light, heavy}) ball->GetComponent<Rigidbody2D>()->AddForce({0, 1}, ForceMode2D::Impulse);
  world.Step(2);
  EXPECT_NEAR(light->GetComponent<Rigidbody2D>()->velocity().y, 1.0f, 1e-4);
  EXPECT_NEAR(heavy->GetComponent<Rigidbody2D>()->velocity().y, 0.25f, 1e-4);
}

// A collider without a rigidbody rides on its parent: each change of the
// parent, a move alone or one that scales or turns the plank too, shows in
// the ray casts after the next step.
TEST(StaticCollider, FollowsItsParentMovedScaledAndTurned) {
  World world;
  GameObject* holder = GameObject::Create("holder");
  GameObject* plank = GameObject::Create("plank", holder);
  plank->transform()->SetLocalPosition({0, 1, 0});
  plank->AddComponent<BoxCollider2D>(Vec2{2, 0.2f});
  struct Case {
    const char* change;
    std::function<void(Transform&)> apply;
    float probeX;  // a ray straight down here meets the plank's top
    float top;
  };
  const Case cases[] = {
      {"moved",
       [](Transform& t) {
         t.SetLocalPosition({3, 0, 0});
       },
       3.9f, 1.1f},
      {"stretched upwards",
       [](Transform& t) {
         t.SetLocalScale({1, 2, 1});
       },
       3.9f, 2.2f},
      {"moved down",
       [](Transform& t) {
         t.SetLocalPosition({3, -1, 0});
       },
       2.1f, 1.2f},
      {"turned a quarter", [](Transform& t) { t.SetLocalRotation(90); }, 1.1f, 0},
  };
  for (const Case& c : cases) {
    c.apply(*holder->transform());
    world.Step(2);
    RaycastHit2D hit = Physics2D::Raycast({c.probeX, 10}, {0, -1}, 20);
    ASSERT_TRUE(hit) << c.change;
    EXPECT_NEAR(hit.point.y, c.top, 1e-4) << c.change;
  }
  // Turned, the plank stands upright: a ray down beside it passes.
  EXPECT_FALSE(Physics2D::Raycast({1.5f, 10}, {0, -1}, 20));
}

TEST(Raycast, LoopsAreSolidFromInsideAndLayersFilter) {
  World world;
  GameObject* box = GameObject::Create("box");
  box->SetLayer(2);
  auto* loop = box->AddComponent<PolygonCollider2D>();
  loop->SetPaths({{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}}});  // clockwise
  GameObject* wall = GameObject::Create("wall");
  wall->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{3, -5}, {3, 5}});

  RaycastHit2D fromInside = Physics2D::Raycast({0, 0}, {1, 0});
  EXPECT_EQ(fromInside.collider, loop);
  EXPECT_NEAR(fromInside.point.x, 1, 1e-5);
  EXPECT_NEAR(fromInside.distance, 1, 1e-5);
  EXPECT_NEAR(fromInside.normal.x, -1, 1e-5);

  // From outside, the loop lets the ray in and stops it at the far side.
  RaycastHit2D fromOutside = Physics2D::Raycast({-2, 0}, {1, 0});
  EXPECT_EQ(fromOutside.collider, loop);
  EXPECT_NEAR(fromOutside.point.x, 1, 1e-5);
  // The edge is solid from both sides.
  EXPECT_NEAR(Physics2D::Raycast({5, 0}, {-1, 0}).point.x, 3, 1e-5);
  EXPECT_NEAR(Physics2D::Raycast({2, 0}, {1, 0}).point.x, 3, 1e-5);

  // Without layer 2 in the mask, the loop is not there.
  RaycastHit2D masked = Physics2D::Raycast({0, 0}, {1, 0}, 10, ~(1u << 2));
  EXPECT_EQ(masked.collider, wall->GetComponent<EdgeCollider2D>());
  EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 0.5f));
}

// Casts that skip triggers meet the same colliders at the same points
// whether they look at their layers' solid colliders only or at every
// collider: a resting loop and wall, a trigger in the way, a static box
// carried by its parent and a row of falling balls (more than a few, so they
// are walked as a tree).
TEST(Raycast, LayeredSolidCastsMeetWhatCastsAtEveryColliderMeet) {
  World world;
  Physics2D::SetQueriesHitTriggers(false);
  GameObject* box = GameObject::Create("box");
  box->SetLayer(2);
  box->AddComponent<PolygonCollider2D>()->SetPaths({{{-4, -4}, {-4, 4}, {4, 4}, {4, -4}}});
  GameObject::Create("wall")->AddComponent<EdgeCollider2D>(std::vector<Vec2>{{6, -5}, {6, 5}});
  GameObject* zone = GameObject::Create("zone");
  zone->SetLayer(2);
  zone->AddComponent<BoxCollider2D>(Vec2{8, 1})->SetIsTrigger(true);
  GameObject* carrier = GameObject::Create("carrier");
  GameObject* shelf = GameObject::Create("shelf", carrier);
  shelf->SetLayer(2);
  shelf->AddComponent<BoxCollider2D>(Vec2{2, 0.2f});
  for (int i = 0; i < 20; ++i) MakeBall("ball" + std::to_string(i), {-3.5f + 0.35f * i, 3}, 0.15f)->SetLayer(3);
  for (int frame = 0; frame < 30; ++frame) {
    carrier->transform()->SetPosition({0.05f * frame, -1, 0});
    world.Step();
  }

  struct Ray {
    Vec2 from, direction;
  };
  const Ray rays[] = {{{-3.45f, 3.9f}, {0, -1}}, {{0, 3.9f}, {0.1f, -1}},  {{1.2f, 0}, {0, -1}},
                      {{0, 0}, {1, 0}},          {{-5, 0.2f}, {1, 0}},     {{7, 0}, {-1, 0.05f}},
                      {{2, 2}, {-1, -1}},        {{-3.9f, -3.9f}, {1, 1}}, {{3.8f, -3.8f}, {0, 1}}};
  for (std::uint32_t mask : {Physics2D::ALL_LAYERS, 1u << 0, 1u << 2, 1u << 3}) {
    int hits = 0;
    for (const Ray& ray : rays) {
      Physics2D::SetLayeredSolidCasts(false);
      const RaycastHit2D plain = Physics2D::Raycast(ray.from, ray.direction, 20, mask);
      Physics2D::SetLayeredSolidCasts(true);
      const RaycastHit2D layered = Physics2D::Raycast(ray.from, ray.direction, 20, mask);
      SCOPED_TRACE(testing::Message() << "from (" << ray.from.x << ", " << ray.from.y << ") mask " << mask);
      hits += plain ? 1 : 0;
      EXPECT_EQ(layered.collider, plain.collider);
      EXPECT_EQ(layered.point, plain.point);
      EXPECT_EQ(layered.normal, plain.normal);
    }
    EXPECT_GT(hits, 0) << "mask " << mask;
  }
}

}  // namespace
