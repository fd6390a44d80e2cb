/*
 * Simulates a liquid surface as a row of nodes and draws it as coloured columns with an optional
 * line on top. Awake builds the nodes, meshes and triggers in world units. Collisions and Splash
 * only change node velocities; Update turns these into motion by stepping the springs, drawing the
 * line, spreading height differences sideways and rewriting the column corners. The node arrays
 * share one index and length, and everything else is derived from them. Once the surface is at
 * rest, Update skips this work until a velocity changes.
 */
#include "game/stage/Water.h"

#include <cstring>
#include <utility>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/io/Resources.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Mesh.h"
#include "game/helpers/Numbers.h"
#include "game/helpers/ObjectPath.h"
#include "game/helpers/SceneHelpers.h"
#include "game/stage/WaterDetector.h"

using engine::Vec3;

namespace {

// The standard body: centred on the parent, reaching well below any shape.
constexpr float INIT_WIDTH = 20;
constexpr float INIT_DEPTH = 20;
constexpr float LINE_WIDTH = 0.5f;
// The line is drawn in world space while the columns ride on the object, so
// a visible line follows the object's height, this far below it.
constexpr float LINE_BELOW_OBJECT = 1.3f;
constexpr engine::Color SURFACE_COLOR{1, 1, 1, 1};
constexpr engine::Color DEPTH_COLOR{0, 0, 1, 1};

// Four nodes at once: the couplings of a pass do not depend on each other,
// yet GCC's vectoriser leaves these loops scalar at -O2.
constexpr std::size_t LANES = 4;
using Lanes = float __attribute__((vector_size(LANES * sizeof(float))));
// Copying through memcpy allows any float address; the coupling also loads from j + 1, which
// cannot be aligned whenever j is.
Lanes LoadLanes(const float* from) {
  Lanes lanes;
  std::memcpy(&lanes, from, sizeof lanes);
  return lanes;
}
void StoreLanes(float* to, Lanes lanes) { std::memcpy(to, &lanes, sizeof lanes); }

}  // namespace

void Water::Configure(const engine::Properties& properties) {
  // Without this key mat stays null, which SpawnWater turns into a line of zero width and LineLift
  // into no lift.
  if (properties.Has("mat")) {
    std::string path = properties.String("mat");
    mat = engine::Resources::Load<engine::Material>(path);
    if (!mat) engine::LogError(properties.Context() + ": no material \"" + path + "\"; the surface line is not drawn");
  }
  watermeshPath = properties.String("watermesh", watermeshPath);
  springconstant = properties.Float("springconstant", springconstant);
  damping = properties.Float("damping", damping);
  spread = properties.Float("spread", spread);
  z = properties.Float("z", z);
  deltaSplash = properties.Float("deltaSplash", deltaSplash);
  forceSplash = properties.Float("forceSplash", forceSplash);
}

void Water::Awake() {
  if (!watermeshPath.empty()) {
    watermesh = MyUtils::FindRelative(gameObject(), watermeshPath);
    if (!watermesh)
      engine::LogError("Water on " + gameObject()->HierarchyPath() + ": no column template at '" + watermeshPath +
                       "'; columns drawn with the default material");
  }
  Init();
}

void Water::Init() {
  engine::GameObject* parent = gameObject()->parent();
  Vec3 centre = parent ? parent->transform()->position() : Vec3{};
  // Adds the local height to the parent's world height, which equals the object's world height as
  // long as the parent is neither scaled nor turned.
  float top = centre.y + transform()->localPosition().y;
  SpawnWater(centre.x - INIT_WIDTH / 2, INIT_WIDTH, top, top - INIT_DEPTH);
  int layer = gameObject()->layer();
  for (const auto& object : meshobjects) MyUtils::SetLayerRecursively(object.Get(), layer);
  for (const auto& object : colliders) MyUtils::SetLayerRecursively(object.Get(), layer);
}

void Water::SpawnWater(float Left, float Width, float Top, float Bottom) {
  // The width is rounded to whole units before multiplying: 20 gives 100 columns, 101 nodes and a
  // column width of 0.2. A width of 0.4 rounds to 0 and is refused, which also keeps the division
  // below from dividing by zero.
  const int columns = static_cast<int>(MyUtils::Round(Width, 0)) * COLUMNS_PER_UNIT;
  if (columns < 1) {
    engine::LogError("Water on " + gameObject()->HierarchyPath() + ": a body " + std::to_string(Width) +
                     " wide has no columns");
    return;
  }
  const int nodes = columns + 1;
  const float columnWidth = Width / static_cast<float>(columns);

  auto* line = gameObject()->AddComponent<engine::LineRenderer>();
  Body = line;
  if (mat) {
    line->SetSharedMaterial(mat);
    line->SetWidth(LINE_WIDTH, LINE_WIDTH);
  } else {
    line->SetWidth(0, 0);
  }
  line->SetPositionCount(nodes);

  xpositions.assign(nodes, 0);
  ypositions.assign(nodes, Top);
  velocities.assign(nodes, 0);
  accelerations.assign(nodes, 0);
  leftDeltas.assign(nodes, 0);
  rightDeltas.assign(nodes, 0);
  meshobjects.clear();
  colliders.clear();
  meshes.clear();
  left = Left;
  bottom = Bottom;
  baseheight = Top;
  // New columns have not been through an Update yet, so the first one must do a full step.
  restShown_ = false;

  for (int i = 0; i < nodes; ++i) {
    xpositions[i] = Left + static_cast<float>(i) * columnWidth;
    line->SetPosition(i, {xpositions[i], Top, z});
  }

  for (int i = 0; i < columns; ++i) {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vec3> vertices(4);
    // Reads xpositions, ypositions and bottom, so these must be filled before this loop.
    WriteColumn(vertices, i);
    mesh->SetVertices(std::move(vertices));
    mesh->SetUVs({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    mesh->SetColors({SURFACE_COLOR, SURFACE_COLOR, DEPTH_COLOR, DEPTH_COLOR});
    // The corners run top left, top right, bottom left, bottom right; the two triangles share the
    // diagonal from corner 0 to corner 3.
    mesh->SetTriangles({0, 1, 3, 3, 2, 0});
    engine::GameObject* column = MakeColumnObject();
    auto* filter = column->GetComponent<engine::MeshFilter>();
    if (!filter) filter = column->AddComponent<engine::MeshFilter>();
    // The filter and the meshes list refer to the same mesh, so UpdateMeshes changes what is drawn
    // without touching the filter again.
    filter->SetMesh(mesh);
    meshes.push_back(std::move(mesh));
    meshobjects.emplace_back(column);

    // Half a column is added to reach the middle: with Left -10 and width 0.2, trigger 0 sits at
    // -9.9.
    MakeTrigger(Left + (static_cast<float>(i) + 0.5f) * columnWidth, Top, columnWidth);
  }
}

engine::GameObject* Water::MakeColumnObject() {
  engine::GameObject* column = nullptr;
  if (watermesh) {
    column = engine::GameObject::Instantiate(*watermesh, gameObject());
  } else {
    column = engine::GameObject::Create("WaterMesh", gameObject());
    column->SetActive(false);
    column->AddComponent<engine::MeshFilter>();
    column->AddComponent<engine::MeshRenderer>();
  }
  // The mesh is in world units of the spawn place; from here on it moves
  // with this object.
  column->transform()->SetPosition({0, 0, 0});
  // World position and rotation are both cleared so the vertices, which already hold world
  // coordinates, are not shifted a second time.
  column->transform()->SetRotation(0);
  column->SetActive(true);
  return column;
}

void Water::MakeTrigger(float x, float top, float width) {
  engine::GameObject* trigger = engine::GameObject::Create("Trigger", gameObject());
  // Shaped while inactive, so its fixture is made once, as it stays: each
  // change of an enabled collider makes it anew, and that churn leaves the
  // broad phase slower for every drop's ray cast.
  trigger->SetActive(false);
  trigger->transform()->SetPosition({x, top - 0.5f, 0});
  trigger->transform()->SetLocalScale({width, 1, 1});
  auto* box = trigger->AddComponent<engine::BoxCollider2D>();
  box->SetIsTrigger(true);
  // Together with the position above, this puts the box centre 1 below the surface when no parent
  // scales the trigger.
  box->SetOffset({0, -0.5f});
  trigger->AddComponent<WaterDetector>();
  trigger->SetActive(true);
  colliders.emplace_back(trigger);
}

void Water::SetConstant(float spring, float damp, float spreadFactor) {
  springconstant = spring;
  damping = damp;
  spread = spreadFactor;
}

void Water::Splash(float xpos, float velocity) {
  if (xpositions.empty()) return;
  const float first = xpositions.front(), last = xpositions.back();
  // Keeps the index below within 0 and the last node. Since SpawnWater makes at least two nodes,
  // the division there has a width to divide by.
  if (xpos < first || xpos > last) return;
  const auto columns = static_cast<float>(xpositions.size() - 1);
  // With nodes from -10 to 10 and 100 columns, xpos 0.07 gives 50.35 and so node 50.
  const int i = static_cast<int>(MyUtils::Round((xpos - first) / (last - first) * columns, 0));
  velocities[i] += velocity;
}

void Water::Update() {
  // Read before the step, so it describes the state the step starts from. A splash since the last
  // frame makes it false and wakes the surface.
  const bool still = AtRest();
  const float lift = LineLift();
  // A step from rest leaves every node, column and delta as it was, so once
  // one has shown the rest only a new height of the line needs drawing.
  if (still && restShown_) {
    if (lift != shownLift_) DrawLine(lift);
    shownLift_ = lift;
    return;
  }
  StepSprings();
  DrawLine(lift);
  CoupleNeighbours();
  UpdateMeshes();
  // Set only after a full step that began at rest; by then the meshes have been rewritten with the
  // rest heights, so later frames can skip them.
  restShown_ = still;
  shownLift_ = lift;
}

bool Water::AtRest() const {
  // The comparison is exact: the smallest leftover motion keeps the simulation running, and a body
  // without nodes counts as at rest.
  for (std::size_t i = 0; i < ypositions.size(); ++i)
    if (velocities[i] != 0 || ypositions[i] != baseheight) return false;
  return true;
}

float Water::LineLift() const {
  const engine::LineRenderer* line = Body.Get();
  // At a local height of 2 the line is drawn 0.7 above the node heights.
  return line && line->sharedMaterial() ? transform()->localPosition().y - LINE_BELOW_OBJECT : 0;
}

void Water::StepSprings() {
  for (std::size_t i = 0; i < ypositions.size(); ++i) {
    accelerations[i] = -(springconstant * (ypositions[i] - baseheight) + damping * velocities[i]);
    // The height moves by the old velocity, and only then does the velocity change. With the
    // default constants, a kick of -0.25 at rest height lowers the node by 0.25 and leaves a
    // velocity of -0.2425.
    ypositions[i] += velocities[i];
    velocities[i] += accelerations[i];
  }
}

void Water::DrawLine(float lift) {
  engine::LineRenderer* line = Body.Get();
  if (!line) return;
  for (std::size_t i = 0; i < ypositions.size(); ++i)
    line->SetPosition(static_cast<int>(i), {xpositions[i], ypositions[i] + lift, z});
}

void Water::CoupleNeighbours() {
  const std::size_t nodes = ypositions.size();
  // Guards last - 1 and the end nodes below, which need a neighbour.
  if (nodes < 2) return;
  const std::size_t last = nodes - 1;
  float* heights = ypositions.data();
  float* speeds = velocities.data();
  float* toRight = rightDeltas.data();
  float* toLeft = leftDeltas.data();
  const float factor = spread;
  const Lanes factors = {factor, factor, factor, factor};
  // Each pass carries a difference one node further, so a disturbance reaches up to eight nodes
  // away per frame. With heights 0, 1, 0 and spread 0.03, one pass gives 0.03, 0.94, 0.03: what
  // one node loses its neighbours gain, so the sum is kept up to rounding.
  for (int pass = 0; pass < COUPLING_PASSES; ++pass) {
    // The pulls between neighbours, all from the heights before the pass.
    std::size_t j = 0;
    // The bound keeps the load at j + 1 inside the array, as it reads up to node j + 4, at most
    // last. The loop after it handles the remaining pairs.
    for (; j + LANES <= last; j += LANES) {
      const Lanes here = LoadLanes(heights + j), next = LoadLanes(heights + j + 1);
      StoreLanes(toRight + j, factors * (here - next));
      StoreLanes(toLeft + j + 1, factors * (next - here));
    }
    for (; j < last; ++j) {
      toRight[j] = factor * (heights[j] - heights[j + 1]);
      toLeft[j + 1] = factor * (heights[j + 1] - heights[j]);
    }
    // Each node takes the pull of its left neighbour, then that of its right one.
    speeds[0] += toLeft[1];
    heights[0] += toLeft[1];
    // The end nodes have one neighbour each and are handled apart. With 101 nodes the lanes cover
    // nodes 1 to 96 and the plain loop 97 to 99.
    std::size_t k = 1;
    for (; k + LANES <= last; k += LANES) {
      const Lanes fromLeft = LoadLanes(toRight + k - 1), fromRight = LoadLanes(toLeft + k + 1);
      StoreLanes(speeds + k, LoadLanes(speeds + k) + fromLeft + fromRight);
      StoreLanes(heights + k, LoadLanes(heights + k) + fromLeft + fromRight);
    }
    for (; k < last; ++k) {
      speeds[k] = speeds[k] + toRight[k - 1] + toLeft[k + 1];
      heights[k] = heights[k] + toRight[k - 1] + toLeft[k + 1];
    }
    speeds[last] += toRight[last - 1];
    heights[last] += toRight[last - 1];
  }
}

void Water::UpdateMeshes() {
  for (std::size_t i = 0; i < meshes.size(); ++i) WriteColumn(meshes[i]->mutableVertices(), static_cast<int>(i));
}

// Needs room for four corners, in the order the triangles in SpawnWater expect. Neighbouring
// columns read the same node at their common edge, so no gap opens between them.
void Water::WriteColumn(std::span<Vec3> vertices, int i) const {
  vertices[0] = {xpositions[i], ypositions[i], z};
  vertices[1] = {xpositions[i + 1], ypositions[i + 1], z};
  vertices[2] = {xpositions[i], bottom, z};
  vertices[3] = {xpositions[i + 1], bottom, z};
}

void Water::OnTriggerStay2D(engine::Collider2D& other) {
  const float now = engine::Time::realtimeSinceStartup();
  if (now - lastTime <= STAY_SPLASH_INTERVAL) return;
  // The window is shared with OnParticleCollision, so either kind of splash holds back the other.
  // The kick is velocity times mass: a body falling at -2 with mass 0.1 adds -0.2.
  lastTime = now;
  // A body without physics still uses up the window.
  if (engine::Rigidbody2D* body = other.attachedRigidbody())
    Splash(other.transform()->position().x, body->velocity().y * body->mass());
}

void Water::OnParticleCollision(engine::GameObject& emitter) {
  const float now = engine::Time::realtimeSinceStartup();
  if (now - lastTime <= deltaSplash) return;
  lastTime = now;
  // Negative, so a positive forceSplash pushes the surface down, at the x of the emitter object
  // rather than at the point a drop hits.
  Splash(emitter.transform()->position().x, -forceSplash);
}
