/*
 * Drops a brick at the pointer whenever the primary button goes down. Awake loads the template
 * from the path that Configure stored, so Configure has to come first; without a template Update
 * does nothing.
 */
#include "game/helpers/Clickspawn.h"

#include "engine/anim/Template.h"
#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Input.h"
#include "engine/render/Camera.h"
#include "game/helpers/Numbers.h"

void Clickspawn::Configure(const engine::Properties& properties) { brickPath = properties.String("Brick", brickPath); }

void Clickspawn::Awake() {
  if (!brickPath.empty()) Brick = engine::Template::Load(brickPath);
  if (!Brick)
    engine::LogError("Clickspawn on " + gameObject()->HierarchyPath() + ": no Brick template '" + brickPath + "'");
}

void Clickspawn::Update() {
  if (!Brick || !engine::Input::GetMouseButtonDown(0)) return;
  engine::Camera* camera = engine::Camera::main();
  if (!camera) return;
  engine::Vec2 pointer = engine::Input::mousePosition();
  // The third value is the distance from the camera at which the pointer's position is turned into
  // a world point.
  engine::Vec3 at = camera->ScreenToWorldPoint({pointer.x, pointer.y, SPAWN_DEPTH});
  // The copy keeps the template's own rotation.
  engine::GameObject* brick = Brick->Instantiate();
  if (!brick) return;
  brick->transform()->SetPosition(at);
  float r = MyUtils::Rand(1.0f, 2.0f);
  engine::Vec3 scale{r * 0.4f, 0.24f, 0.4f};
  brick->transform()->SetLocalScale(scale);
  // The mass follows the random length: r = 1.5 gives a width of 0.6 and a mass of 0.6 * 0.24 * 5
  // = 0.72.
  if (auto* body = brick->GetComponent<engine::Rigidbody2D>()) body->SetMass(scale.x * scale.y * DENSITY);
  engine::GameObject::Destroy(brick, BRICK_LIFETIME);
}
