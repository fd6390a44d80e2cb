/*
 * Gives a pooled ball a random start and knocks it upwards when particles hit it.
 */
#include "game/stage/Ball.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/helpers/Numbers.h"

void Ball::Init() {
  transform()->SetLocalPosition({MyUtils::Rand(-0.1f, 0.1f), 0, 0});
  float scale = MyUtils::Rand(0.1f, 0.25f);
  transform()->SetLocalScale({scale, scale, scale});
  gameObject()->SetActive(true);
  restTime = 4;
}

void Ball::OnParticleCollision(engine::GameObject&) {
  auto* body = GetComponent<engine::Rigidbody2D>();
  if (!body) return;
  engine::Vec2 push{MyUtils::Rand(-1.0f, 1.0f), MyUtils::Rand(10.0f, 20.0f)};
  float length = std::hypot(push.x, push.y);
  if (length < 0.00001f) return;
  // Dividing by the length leaves only the direction random: a push of {0, 15} becomes a force of
  // {0, 10}.
  body->AddForce(push * (PUSH_FORCE / length));
}
