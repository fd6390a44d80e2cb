#pragma once
// A liquid body with a moving surface: a row of vertical springs whose tops
// form the surface line, coupled to their neighbours so a kick travels
// sideways as a wave and dies away. Column i spans nodes i and i + 1 and owns
// mesh i and trigger i; there are one more nodes than columns.
//
// Heights are world units, velocities units per frame: the surface steps once
// per Update with no time step, so it runs at the frame rate. The columns are
// children, so moving the object (the pour raises it as the shape fills)
// carries the body along; node heights stay relative to the spawn place.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics/TriggerReceiver.h"

namespace engine {
class LineRenderer;
class Material;
class Mesh;
}  // namespace engine

class Water : public engine::Behaviour, public engine::TriggerReceiver {
  ENGINE_COMPONENT(Water)

 public:
  // Least real seconds between two splashes of bodies resting in the water.
  static constexpr float STAY_SPLASH_INTERVAL = 0.5f;

  // Reads "mat" (material resource path of the surface line), "watermesh"
  // (path from this object to an inactive column template with a mesh filter
  // and renderer), "springconstant", "damping", "spread", "z", "deltaSplash"
  // and "forceSplash".
  void Configure(const engine::Properties& properties) override;
  // The body is built here: once, when the object first becomes active.
  void Awake() override;
  void Update() override;
  void OnTriggerStay2D(engine::Collider2D& other) override;
  // Drops hitting the water object itself.
  void OnParticleCollision(engine::GameObject& emitter) override;

  // A body 20 units wide centred on the parent, its surface at this object's
  // height, 20 units deep; the created objects take this object's layer.
  void Init();
  // Builds the surface line, the nodes and one mesh and trigger per column
  // (five columns per world unit). Call once.
  void SpawnWater(float Left, float Width, float Top, float Bottom);
  void SetConstant(float spring, float damping, float spread);
  // Adds `velocity` to the node nearest `xpos`; nothing outside the body.
  void Splash(float xpos, float velocity);

  engine::Ref<engine::LineRenderer> Body;
  std::vector<float> xpositions;
  std::vector<float> ypositions;
  std::vector<float> velocities;
  std::vector<float> accelerations;
  std::vector<float> leftDeltas;
  std::vector<float> rightDeltas;
  std::vector<engine::Ref<engine::GameObject>> meshobjects;
  std::vector<engine::Ref<engine::GameObject>> colliders;
  std::vector<std::shared_ptr<engine::Mesh>> meshes;

  std::shared_ptr<engine::Material> mat;
  engine::Ref<engine::GameObject> watermesh;

  float springconstant = 0.02f;
  float damping = 0.03f;
  float spread = 0.03f;
  float z = 0;
  float baseheight = 0;
  float left = 0;
  float bottom = 0;
  float lastTime = 0;
  float deltaSplash = 0.5f;
  float forceSplash = 0.25f;

 private:
  static constexpr int COLUMNS_PER_UNIT = 5;
  static constexpr int COUPLING_PASSES = 8;

  // Every node still at its rest height.
  bool AtRest() const;
  // How far the drawn line sits above the nodes.
  float LineLift() const;
  void StepSprings();
  void DrawLine(float lift);
  void CoupleNeighbours();
  void UpdateMeshes();
  // The four corners of column i from the current nodes.
  void WriteColumn(std::span<engine::Vec3> vertices, int i) const;
  engine::GameObject* MakeColumnObject();
  void MakeTrigger(float x, float y, float width);

  std::string watermeshPath;
  // The last step started from rest: the columns show it, with the line this high.
  bool restShown_ = false;
  float shownLift_ = 0;
};
