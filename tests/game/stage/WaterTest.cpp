/*
 * Checks a water surface made of 101 spring-driven nodes joined by 100 mesh columns, each with its
 * own trigger. WaterStage builds the body under a placed stage; the tests then kick nodes directly
 * with Splash, or let drops and bodies hit the triggers, and read the node arrays, meshes and line
 * back. Tests of hits freeze the body first, so that the velocities are a plain sum of the kicks.
 * The others step the world and watch how the surface moves, settles and rides with its object.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "engine/anim/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/GameSetup.h"
#include "game/stage/Water.h"
#include "game/stage/WaterDetector.h"
#include "testing/TestSupport.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

namespace {

// The stage's place and the water's local offset add up: the surface rests at -0.6 - 2 = -2.6 and
// the leftmost node lies at 1 - 10 = -9. Nodes are 0.2 apart, so node i is at x = -9 + 0.2 * i.
constexpr float STAGE_X = 1, STAGE_Y = -0.6f, WATER_Y = -2;
constexpr float TOP = STAGE_Y + WATER_Y;
constexpr float LEFT = STAGE_X - 10;
constexpr int COLUMNS = 100;

// The water under a stage object, as the game scene holds it. `setup` runs on
// the water object before the body is built.
struct WaterStage {
  // The object is inactive while the component is added, and the stage is already in place,
  // because the body takes its world coordinates from where it stands when it is built. Activating
  // it comes last, after `setup` has added its colliders.
  explicit WaterStage(const std::function<void(GameObject*)>& setup = {}) {
    stage->transform()->SetPosition({STAGE_X, STAGE_Y, 0});
    object->SetLayer(8);
    object->transform()->SetLocalPosition({0, WATER_Y, 0});
    object->SetActive(false);
    if (setup) setup(object);
    water = object->AddComponent<Water>();
    object->SetActive(true);
  }

  // The body stands still; hits still reach it, so the velocities hold
  // exactly what the hits added.
  void Freeze() { water->SetEnabled(false); }
  // Comparing with exactly zero works on a frozen or unstepped body, where nothing but a splash
  // writes the velocities.
  std::vector<int> KickedNodes() const {
    std::vector<int> kicked;
    for (int i = 0; i < static_cast<int>(water->velocities.size()); ++i)
      if (water->velocities[i] != 0) kicked.push_back(i);
    return kicked;
  }
  // Subtracts `minus` from each value before adding, so SumOf(ypositions, TOP) gives the net
  // height above rest over the whole surface.
  float SumOf(const std::vector<float>& values, float minus = 0) const {
    return std::accumulate(values.begin(), values.end(), 0.0f, [&](float sum, float v) { return sum + (v - minus); });
  }

  // Members are initialised in this order: the world has to exist before the two objects are
  // created, and the stage before the child that names it as parent.
  engine::World world;
  GameObject* stage = GameObject::Create("Stage");
  GameObject* object = GameObject::Create("LiquidSolid", stage);
  Water* water = nullptr;
};

TEST(Water, StandardBodyHasFiveColumnsPerUnitEachWithMeshAndTrigger) {
  WaterStage s;
  Water& w = *s.water;
  // A width of 20 at five columns per unit gives 100 columns, and their edges need one node more
  // than that.
  ASSERT_EQ(w.xpositions.size(), COLUMNS + 1u);
  for (const auto* nodes : {&w.ypositions, &w.velocities, &w.accelerations, &w.leftDeltas, &w.rightDeltas})
    EXPECT_EQ(nodes->size(), COLUMNS + 1u);
  ASSERT_EQ(w.meshes.size(), COLUMNS + 0u);
  ASSERT_EQ(w.meshobjects.size(), COLUMNS + 0u);
  ASSERT_EQ(w.colliders.size(), COLUMNS + 0u);
  EXPECT_FLOAT_EQ(w.left, LEFT);
  EXPECT_FLOAT_EQ(w.baseheight, TOP);
  EXPECT_FLOAT_EQ(w.bottom, TOP - 20);
  EXPECT_NEAR(w.xpositions[0], LEFT, 1e-5);
  EXPECT_NEAR(w.xpositions[50], STAGE_X, 1e-5);
  EXPECT_NEAR(w.xpositions[COLUMNS], LEFT + 20, 1e-5);

  engine::LineRenderer* line = w.Body.Get();
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->positionCount(), COLUMNS + 1);
  EXPECT_EQ(line->startWidth(), 0) << "no material: no visible line";
  EXPECT_EQ(line->GetPosition(COLUMNS), Vec3(w.xpositions[COLUMNS], TOP, 0));

  int triggers = 0;
  for (GameObject* child : s.object->children()) triggers += child->name() == "Trigger" ? 1 : 0;
  EXPECT_EQ(triggers, COLUMNS);
  // Samples both ends and one column between them. Column 37, for example, has its trigger centred
  // at -9 + 37.5 * 0.2 = -1.5.
  for (int i : {0, 37, COLUMNS - 1}) {
    GameObject* trigger = w.colliders[i].Get();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->parent(), s.object);
    EXPECT_EQ(trigger->layer(), 8);
    Vec3 at = trigger->transform()->position();
    EXPECT_NEAR(at.x, LEFT + (i + 0.5f) * 0.2f, 1e-5) << "trigger " << i;
    EXPECT_NEAR(at.y, TOP - 0.5f, 1e-5) << "trigger " << i;
    EXPECT_NEAR(trigger->transform()->localScale().x, 0.2f, 1e-6);
    auto* box = trigger->GetComponent<engine::BoxCollider2D>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_EQ(box->offset(), Vec2(0, -0.5f));
    EXPECT_NE(trigger->GetComponent<WaterDetector>(), nullptr);

    GameObject* column = w.meshobjects[i].Get();
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->parent(), s.object);
    EXPECT_EQ(column->layer(), 8);
    EXPECT_LT(column->transform()->position().Length(), 1e-5) << "mesh vertices are world units of the spawn place";
    ASSERT_NE(column->GetComponent<engine::MeshRenderer>(), nullptr);
    auto* filter = column->GetComponent<engine::MeshFilter>();
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->mesh(), w.meshes[i]);
    const engine::Mesh& mesh = *w.meshes[i];
    EXPECT_TRUE(mesh.IsValid());
    // Corners run top left, top right, bottom left, bottom right. The triangles 0-1-3 and 3-2-0
    // share the diagonal from top left to bottom right, so this order and the index list have to
    // change together.
    const std::vector<Vec3> corners{{w.xpositions[i], TOP, 0},
                                    {w.xpositions[i + 1], TOP, 0},
                                    {w.xpositions[i], TOP - 20, 0},
                                    {w.xpositions[i + 1], TOP - 20, 0}};
    EXPECT_EQ(mesh.vertices(), corners) << "column " << i;
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 3, 3, 2, 0}));
    EXPECT_EQ(mesh.colors()[0], engine::Color::White());
    EXPECT_EQ(mesh.colors()[3], (engine::Color{0, 0, 1, 1})) << "the deep end is blue";
  }
}

TEST(Water, SplashKicksTheNearestNodeInsideTheBodyOnly) {
  struct Case {
    float x;
    int node;  // -1: outside, nothing moves
  };
  // The first two cases show that both end nodes belong to the body. Nodes 50 and 51 are at 1.0
  // and 1.2, so the nearest one changes at 1.1: x = 1.09 kicks node 50 and x = 1.11 kicks node 51.
  // The last two lie one unit beyond either end.
  for (const Case& c : {Case{LEFT, 0}, Case{LEFT + 20, COLUMNS}, Case{STAGE_X + 0.09f, 50}, Case{STAGE_X + 0.11f, 51},
                        Case{LEFT - 1, -1}, Case{LEFT + 21, -1}}) {
    WaterStage s;
    s.water->Splash(c.x, 0.7f);
    std::vector<int> expected;
    if (c.node >= 0) expected.push_back(c.node);
    EXPECT_EQ(s.KickedNodes(), expected) << "x " << c.x;
    if (c.node >= 0) {
      EXPECT_FLOAT_EQ(s.water->velocities[c.node], 0.7f);
    }
  }
}

// Raises its object every fixed step, as the pour does with the liquid.
class Riser : public engine::Behaviour {
  ENGINE_COMPONENT(Riser)

 public:
  void FixedUpdate() override {
    Vec3 at = transform()->localPosition();
    transform()->SetLocalPosition({at.x, at.y + 0.01f, at.z});
  }
};

TEST(Water, StillSurfaceStaysFlatWhileTheBodyRides) {
  WaterStage s;
  // `restCorners` is a copy of the values, while `vertexStore` is the address of the live buffer.
  // Together they tell unchanged contents from a buffer that was replaced by an equal one.
  const std::vector<Vec3> restCorners = s.water->meshes[10]->vertices();
  const Vec3* vertexStore = s.water->meshes[10]->vertices().data();
  const float triggerY = s.water->colliders[10]->transform()->position().y;
  s.object->AddComponent<Riser>();
  s.world.Step(300);
  // The rise is read back from the object rather than worked out from the frame count, so the
  // checks below do not depend on how many fixed steps 300 frames hold.
  const float rise = s.object->transform()->localPosition().y - WATER_Y;
  ASSERT_GT(rise, 2);

  const Water& w = *s.water;
  // Exact equality is meant: a surface nobody kicked must not gather rounding errors. The node
  // heights stay at those of the spawn place while the object's transform carries the triggers and
  // columns upwards.
  EXPECT_TRUE(std::all_of(w.ypositions.begin(), w.ypositions.end(), [](float y) { return y == TOP; }));
  EXPECT_TRUE(std::all_of(w.velocities.begin(), w.velocities.end(), [](float v) { return v == 0; }));
  EXPECT_TRUE(std::all_of(w.accelerations.begin(), w.accelerations.end(), [](float a) { return a == 0; }));
  EXPECT_EQ(w.meshes[10]->vertices(), restCorners);
  EXPECT_EQ(w.meshes[10]->vertices().data(), vertexStore) << "vertices are rewritten in place";
  EXPECT_NEAR(w.colliders[10]->transform()->position().y, triggerY + rise, 1e-4) << "triggers ride along";
  EXPECT_NEAR(w.meshobjects[10]->transform()->position().y, rise, 1e-4) << "columns ride along";
}

TEST(Water, KickSpreadsToNeighboursAndDiesAway) {
  WaterStage s;
  Water& w = *s.water;
  w.Splash(w.xpositions[50], 1);
  s.world.Step();

  // The coupling only moves height between neighbours: the whole kick is in
  // the surface after one step, and the velocities lost only the damping.
  EXPECT_NEAR(s.SumOf(w.ypositions, TOP), 1, 1e-4);
  // The kick of 1 first becomes a height of 1 at node 50, which the coupling then shares out, so
  // the heights still add up to 1. The velocity loses `damping` times 1.
  EXPECT_NEAR(s.SumOf(w.velocities), 1 - w.damping, 1e-4);
  const float peak = w.ypositions[50] - TOP;
  EXPECT_GT(peak, 0.5f);
  EXPECT_LT(peak, 1);
  EXPECT_GT(w.ypositions[49] - TOP, 0.1f) << "the coupling raised the neighbours in the same step";
  EXPECT_GT(w.ypositions[46], TOP) << "its passes carry the kick four nodes out within the step";
  EXPECT_NEAR(w.ypositions[49], w.ypositions[51], 1e-6);
  EXPECT_GT(w.ypositions[50], w.ypositions[49]);
  EXPECT_EQ(w.ypositions[0], TOP) << "eight passes reach eight nodes a step";
  EXPECT_NEAR(w.Body->GetPosition(50).y, TOP + 1, 1e-6) << "the line shows the surface before the coupling";
  // Node 50 is the left edge of column 50 and the right edge of column 49, so its height has to
  // appear in corner 0 of one mesh and corner 1 of the other. Otherwise the surface would show a
  // gap.
  EXPECT_EQ(w.meshes[50]->vertices()[0].y, w.ypositions[50]);
  EXPECT_EQ(w.meshes[49]->vertices()[1].y, w.ypositions[50]);

  // Keeps the lowest point node 50 reaches below rest. It starts at 0, so a crest that only sank
  // back to rest without passing through would leave it there and fail the check.
  float dipped = 0;
  for (int frame = 0; frame < 600; ++frame) {
    s.world.Step();
    dipped = std::min(dipped, w.ypositions[50] - TOP);
  }
  EXPECT_LT(dipped, -0.05f) << "the spring pulls the crest back through the rest height";
  for (int i = 0; i <= COLUMNS; ++i) {
    ASSERT_NEAR(w.ypositions[i], TOP, 0.01f) << "node " << i;
    ASSERT_NEAR(w.velocities[i], 0, 0.01f) << "node " << i;
  }
}

// What a kick at the centre leaves after 40 frames, on a body that stood
// still for `waited` frames first.
struct KickedSurface {
  std::vector<float> heights, velocities, accelerations;
  std::vector<Vec3> columns, line;
  // Compares every float exactly, so a surface that waited has to give the same numbers as a fresh
  // one, not merely close ones.
  bool operator==(const KickedSurface&) const = default;
};
KickedSurface KickAfter(int waited) {
  WaterStage s;
  s.world.Step(waited);
  s.water->Splash(STAGE_X, 0.8f);
  s.world.Step(40);
  const Water& w = *s.water;
  KickedSurface surface{w.ypositions, w.velocities, w.accelerations, {}, {}};
  // All columns' corners go into one list, four per column in column order, so that a single
  // comparison covers the meshes.
  for (const auto& mesh : w.meshes)
    surface.columns.insert(surface.columns.end(), mesh->vertices().begin(), mesh->vertices().end());
  for (int i = 0; i <= COLUMNS; ++i) surface.line.push_back(w.Body->GetPosition(i));
  return surface;
}

TEST(Water, SurfaceThatWaitedStillTakesAKickAsAFreshOne) {
  const KickedSurface fresh = KickAfter(0);
  ASSERT_GT(fresh.heights[50], TOP);
  // Waits of one, two and ninety frames cover a body that has only just come to rest as well as
  // one that has long been idle. Whatever the body skips while still, a kick has to wake it with
  // no trace of the wait.
  for (int waited : {1, 2, 90}) EXPECT_TRUE(KickAfter(waited) == fresh) << "waited " << waited;
}

TEST(Water, VisibleLineOfAStillSurfaceRidesWithTheBody) {
  WaterStage s;
  // The material makes the line a visible one, which follows the object's height. The 30 steps
  // before the riser is added let the surface stand still first, so the line has to start moving
  // without any splash.
  s.water->Body->SetSharedMaterial(std::make_shared<engine::Material>());
  s.world.Step(30);
  s.object->AddComponent<Riser>();
  float risen = WATER_Y;
  for (int round = 0; round < 3; ++round) {
    s.world.Step(10);
    const float y = s.object->transform()->localPosition().y;
    // Each round has to find the object higher than the last, or a line that stayed put could
    // pass.
    ASSERT_GT(y, risen);
    risen = y;
    for (int i : {0, 50, COLUMNS})
      EXPECT_NEAR(s.water->Body->GetPosition(i).y, TOP + y - 1.3f, 1e-5) << "round " << round << ", node " << i;
  }
}

// A drop emitter at `at` whose drops fly straight down and die on their first hit.
engine::ParticleSystem* DropEmitter(Vec3 at) {
  // Drops come only from Emit, since both play on awake and emission are off. At speed 240 a drop
  // covers 240 / 60 = 4 units a frame, enough to reach the water from the heights used here within
  // the step after its emission. Losing its whole lifetime on a hit keeps it from hitting twice.
  GameObject* object = GameObject::Create("Drops");
  object->transform()->SetPosition(at);
  auto* drops = object->AddComponent<engine::ParticleSystem>();
  drops->main.playOnAwake = false;
  drops->main.startSpeed = 240;
  drops->emission.enabled = false;
  drops->shape.enabled = false;
  drops->shape.rotation = 180;
  drops->collision.enabled = true;
  drops->collision.collidesWithTriggers = true;
  drops->collision.lifetimeLoss = 1;
  return drops;
}

// One drop that hits in the frame ending at `seconds`.
void DropAt(WaterStage& s, engine::ParticleSystem* drops, float seconds) {
  while (engine::Time::realtimeSinceStartup() < seconds - 1.5f / 60) s.world.Step();
  // The loop above stops one frame early; the half frame in its limit absorbs rounding of the
  // clock. For 0.6 s the limit is 0.575, so it stops at 35/60 and the step below ends at 36/60 =
  // 0.6.
  drops->Emit(1);
  s.world.Step();
}

TEST(Water, DropsOnTheWaterItselfSplashAtMostOncePerDelta) {
  struct Case {
    float deltaSplash;
    float splashes;  // of hits at 0.6 s and 0.9 s
  };
  // The hits are 0.3 s apart. A delta of 0.5 swallows the second one, and a delta of 0.2 lets both
  // through.
  for (const Case& c : {Case{0.5f, 1}, Case{0.2f, 2}}) {
    WaterStage s([](GameObject* object) {
      // This trigger area stands on the surface, from TOP to TOP + 1, so a falling drop meets it
      // before the column triggers below and the hit goes to the water object itself.
      auto* area = object->AddComponent<engine::BoxCollider2D>(Vec2{20, 1});
      area->SetOffset({0, 0.5f});
      area->SetIsTrigger(true);
    });
    s.water->deltaSplash = c.deltaSplash;
    s.Freeze();
    engine::ParticleSystem* drops = DropEmitter({3, TOP + 3, 0});
    DropAt(s, drops, 0.6f);
    DropAt(s, drops, 0.9f);
    const int node = 60;  // under x = 3
    EXPECT_EQ(s.KickedNodes(), std::vector<int>{node}) << "delta " << c.deltaSplash;
    // Each accepted hit adds -0.25, so two of them leave -0.5. Node 60 is at -9 + 60 * 0.2 = 3,
    // right under the emitter.
    EXPECT_NEAR(s.water->velocities[node], -0.25f * c.splashes, 1e-6) << "delta " << c.deltaSplash;
  }
}

TEST(WaterDetector, EveryDropOnAColumnSplashesByTheEmittersDistance) {
  WaterStage s;
  s.Freeze();
  const int column = 20;
  // The middle of column 20 is x = -4.9, halfway between node 20 at -5.0 and node 21 at -4.8.
  // Rounding decides which one is nearest, so the check below accepts either, but all three hits
  // must choose the same one.
  const float x = LEFT + (column + 0.5f) * 0.2f;
  engine::ParticleSystem* drops = DropEmitter({x, TOP + 1.5f, 0});  // 2 above the trigger
  for (int hit = 0; hit < 3; ++hit) {
    drops->Emit(1);
    s.world.Step();
  }
  std::vector<int> kicked = s.KickedNodes();
  ASSERT_EQ(kicked.size(), 1u);
  EXPECT_TRUE(kicked[0] == column || kicked[0] == column + 1) << "node " << kicked[0];
  // The kick equals the distance from emitter to trigger: the trigger is centred at TOP - 0.5 and
  // the emitter is at TOP + 1.5, which gives 2 per hit and 6 in all.
  EXPECT_NEAR(s.water->velocities[kicked[0]], 3 * 2.0f, 1e-4) << "three hits in three frames, no rate limit";
}

TEST(Water, BodyStayingInTheWaterSplashesTwiceASecond) {
  struct Case {
    bool rigidbody;
    float kick;  // at the body's node after 1.1 s
  };
  // A splash adds velocity times mass, -1.5 * 3 = -4.5, and two of them fit into 1.1 s, which
  // makes -9. A ball without a rigidbody has neither and adds nothing.
  for (const Case& c : {Case{true, 2 * -1.5f * 3}, Case{false, 0}}) {
    // The area is on a body of its own, so a body without physics meets it too.
    WaterStage s([](GameObject* object) {
      auto* body = object->AddComponent<engine::Rigidbody2D>();
      body->SetGravityScale(0);
      auto* area = object->AddComponent<engine::BoxCollider2D>(Vec2{20, 4});
      area->SetOffset({0, -1});
      area->SetIsTrigger(true);
    });
    s.Freeze();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform()->SetPosition({4, TOP + 0.5f, 0});
    if (c.rigidbody) {
      auto* body = ball->AddComponent<engine::Rigidbody2D>();
      // Without gravity the speed stays at -1.5, so both splashes are equal. In 1.1 s the ball
      // sinks 1.65, from TOP + 0.5 to TOP - 1.15, and stays inside the area, which spans TOP - 3
      // to TOP + 1.
      body->SetGravityScale(0);
      body->SetMass(3);
      body->SetVelocity({0, -1.5f});
    }
    ball->AddComponent<engine::CircleCollider2D>(0.2f);
    s.world.Step(66);

    const int node = 65;  // under x = 4
    EXPECT_NEAR(s.water->velocities[node], c.kick, 1e-4) << "rigidbody " << c.rigidbody;
    EXPECT_EQ(s.KickedNodes().size(), c.rigidbody ? 1u : 0u);
    EXPECT_GT(s.water->lastTime, 1) << "the window is used up either way";
  }
}

TEST(Water, TemplateSettingsShapeTheBody) {
  testing_support::TempDir assets;
  testing_support::WriteFile(assets / "WaterLine.mat", R"({"shader": "Sprites/Default"})");
  // The resource roots are shared by the whole process, so the old list is kept here and put back
  // once the template has been instantiated.
  const std::vector<std::filesystem::path> roots = engine::Resources::Roots();
  engine::Resources::SetRoots({assets.path()});
  // The component types have to be registered before the template names them.
  RegisterGameComponents();
  engine::World world;
  auto layout = engine::Template::Parse(R"({
    "name": "Stage", "transform": {"position": [1, -0.6]},
    "children": [
      {"name": "Column", "active": false,
       "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer", "sortingOrder": 3}]},
      {"name": "LiquidSolid", "layer": 8, "transform": {"position": [0, -2]},
       "components": [{"type": "Water", "mat": "WaterLine", "watermesh": "../Column",
                       "springconstant": 0.05, "damping": 0.06, "spread": 0.04, "z": -1,
                       "deltaSplash": 0.2, "forceSplash": 0.4}]}]})",
                                        "water template");
  ASSERT_NE(layout, nullptr);
  GameObject* stage = layout->Instantiate();
  engine::Resources::SetRoots(roots);
  ASSERT_NE(stage, nullptr);
  Water* water = stage->Find<Water>("LiquidSolid");
  ASSERT_NE(water, nullptr);

  EXPECT_FLOAT_EQ(water->springconstant, 0.05f);
  EXPECT_FLOAT_EQ(water->damping, 0.06f);
  EXPECT_FLOAT_EQ(water->spread, 0.04f);
  EXPECT_FLOAT_EQ(water->deltaSplash, 0.2f);
  EXPECT_FLOAT_EQ(water->forceSplash, 0.4f);
  // `watermesh` points at the inactive sibling "Column", and each mesh object is a copy of it. The
  // copy keeps the sorting order of 3 but takes the water's layer and has to be switched on.
  GameObject* column = water->meshobjects[7].Get();
  ASSERT_NE(column, nullptr);
  EXPECT_TRUE(column->activeSelf()) << "copies of the hidden template show";
  EXPECT_EQ(column->GetComponent<engine::MeshRenderer>()->sortingOrder(), 3);
  EXPECT_EQ(column->layer(), 8);
  EXPECT_EQ(water->meshes[7]->vertices()[2].z, -1);

  engine::LineRenderer* line = water->Body.Get();
  ASSERT_NE(line->sharedMaterial(), nullptr);
  EXPECT_EQ(line->sharedMaterial()->name(), "WaterLine");
  EXPECT_EQ(line->startWidth(), 0.5f);
  world.Step();
  // The object still stands at its local height of -2, so the line is expected at -2.6 - 2 - 1.3 =
  // -5.9.
  EXPECT_NEAR(line->GetPosition(7).y, water->ypositions[7] + WATER_Y - 1.3f, 1e-5)
      << "a visible line follows the body's height";
}

}  // namespace
