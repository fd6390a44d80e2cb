/*
 * Runs particles from birth to death. Each LateUpdate hands the frame time to Simulate, which
 * moves the live particles, emits new ones for the stretch of the cycle just covered, removes the
 * dead and lastly reports collisions. EmitOver decides when particles are born, Spawn builds each
 * one and Move carries it on, sharing one StepContext per step. playing_ outlasts emitting_ until
 * particles_ is empty.
 */
#include "engine/fx/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsMessages.h"

namespace engine {
namespace {

constexpr float RADIANS_PER_DEGREE = std::numbers::pi_v<float> / 180.0f;
// A bounced particle is put back this far off the surface, so its next ray
// does not start on it.
constexpr float SURFACE_CLEARANCE = 1e-3f;

// The counter starts at the same value in each run, so systems created in the same order get the
// same seeds, while systems within a run differ.
std::uint32_t NextSeed() {
  static std::uint32_t counter = 0x5eed;
  return counter++;
}

// Counter-clockwise for positive angles: (0, 1) turned by 90 degrees becomes (-1, 0).
Vec2 Rotate(Vec2 v, float degrees) {
  float c = std::cos(degrees * RADIANS_PER_DEGREE), s = std::sin(degrees * RADIANS_PER_DEGREE);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

ParticleSystem::ParticleSystem() : rng_(NextSeed()) {}

// Members not listed take their defaults, so a copy starts stopped; a new settings module has to
// be added here.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other),
      main(other.main),
      emission(other.emission),
      shape(other.shape),
      collision(other.collision),
      rng_(NextSeed()) {}

void ParticleSystem::OnEnable() {
  if (main.playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  Stop();
  Clear();
}

void ParticleSystem::LateUpdate() { Simulate(Time::deltaTime()); }

void ParticleSystem::Play() {
  if (playing_ && emitting_) return;
  playing_ = emitting_ = true;
  time_ = 0;
  emissionDebt_ = 0;
}

void ParticleSystem::Stop() {
  emitting_ = false;
  if (particles_.empty()) playing_ = false;
}

void ParticleSystem::Clear() {
  particles_.clear();
  if (!emitting_) playing_ = false;
}

// Works on a stopped system too, since Simulate moves particles whatever the flags say.
void ParticleSystem::Emit(int count) {
  StepContext context = BeginStep();
  for (int i = 0; i < count; ++i) Spawn(0, context);
}

ParticleSystem::StepContext ParticleSystem::BeginStep() {
  PhysicsQuery physics = PhysicsQuery::ForCurrentWorld();
  Vec2 gravity = physics.gravity() * main.gravityModifier;
  return {std::move(physics), collision.enabled, gravity};
}

void ParticleSystem::Simulate(float seconds) {
  if (seconds <= 0) return;
  StepContext context = BeginStep();
  // Goes before emission because Spawn already advances new particles by their share of the step;
  // the other order would move them twice.
  for (Particle& particle : particles_) Move(particle, seconds, context);
  if (playing_ && emitting_) {
    // Kept above zero, or the wrap loop below would never end for a duration of 0.
    const double duration = std::max(main.duration, 0.0001f);
    double end = time_ + seconds;
    if (end < duration) {
      EmitOver(time_, end, context);
    } else if (!main.looping) {
      EmitOver(time_, duration, context);
      emitting_ = false;
      end = duration;
    } else {
      // With duration 5, time_ 4.9 and a step of 0.2, this covers 4.9 to 5 and the last call 0 to
      // 0.1; the loop emits only when a step spans further whole cycles.
      EmitOver(time_, duration, context);
      for (end -= duration; end >= duration; end -= duration) EmitOver(0, duration, context);
      EmitOver(0, end, context);
    }
    time_ = end;
  }
  RemoveDead();
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
  SendCollisionMessages();
}

void ParticleSystem::EmitOver(double from, double to, const StepContext& context) {
  if (!emission.enabled || to <= from) return;
  // Spawn times are spread over the interval, so a stream does not clump
  // into one lump per frame.
  auto spawnAt = [&](double when) { Spawn(static_cast<float>(to - when), context); };
  emissionDebt_ += std::max(emission.rateOverTime, 0.0f) * (to - from);
  // At rate 10 over 0.25 s the debt is 2.5: two spawn, 0.125 and 0.25 into the interval, and 0.5
  // carries over. The tolerance keeps a sum just short of a whole number from losing a particle,
  // and the clamp then stops the debt going negative.
  int count = static_cast<int>(std::floor(emissionDebt_ + Time::TIME_TOLERANCE));
  emissionDebt_ = std::max(0.0, emissionDebt_ - count);
  for (int i = 0; i < count; ++i) spawnAt(from + (to - from) * (i + 1) / count);
  for (const ParticleBurst& burst : emission.bursts)
    for (int cycle = 0; cycle < burst.cycles; ++cycle) {
      double when = burst.time + cycle * static_cast<double>(burst.interval);
      // The interval is half-open, so a burst on the border of two steps fires once, in the later
      // one.
      if (when < from || when >= to) continue;
      for (int i = 0; i < burst.count; ++i) spawnAt(when);
    }
}

void ParticleSystem::Spawn(float advanceSeconds, const StepContext& context) {
  if (particleCount() >= main.maxParticles) return;
  std::uniform_real_distribution<float> unit(0, 1);
  Vec2 direction = Rotate({0, 1}, shape.rotation);
  Vec2 local = shape.position;
  if (shape.enabled) {
    switch (shape.shapeType) {
      case ParticleShapeType::Cone: {
        Vec2 across{direction.y, -direction.x};
        local += across * (shape.radius * (2 * unit(rng_) - 1));
        direction = Rotate(direction, shape.angle * (2 * unit(rng_) - 1));
        break;
      }
      case ParticleShapeType::Circle: {
        float angle = unit(rng_) * 360;
        Vec2 outwards = Rotate({1, 0}, angle);
        // The square root spreads points evenly over the area; a plain factor would put half of
        // them within half the radius, a quarter of the disc.
        local += outwards * (shape.radius * std::sqrt(unit(rng_)));
        direction = outwards;
        break;
      }
      case ParticleShapeType::Box:
        local += Rotate({shape.boxSize.x * (unit(rng_) - 0.5f), shape.boxSize.y * (unit(rng_) - 0.5f)}, shape.rotation);
        break;
    }
  }
  const Transform* t = transform();
  Particle particle;
  particle.position = t->TransformPoint({local.x, local.y, 0}).xy();
  particle.velocity = Rotate(direction, t->rotation()) * main.startSpeed.Sample(rng_);
  particle.size = main.startSize.Sample(rng_);
  particle.color = main.randomColor ? Lerp(main.startColor, main.startColorMax, unit(rng_)) : main.startColor;
  particle.startLifetime = particle.remainingLifetime = std::max(main.startLifetime.Sample(rng_), 0.0f);
  particles_.push_back(particle);
  if (advanceSeconds > 0) Move(particles_.back(), advanceSeconds, context);
}

void ParticleSystem::Move(Particle& particle, float seconds, const StepContext& context) {
  if (particle.remainingLifetime <= 0) return;
  particle.remainingLifetime -= seconds;
  if (particle.remainingLifetime <= 0) return;
  particle.velocity += context.gravity * seconds;
  Vec2 next = particle.position + particle.velocity * seconds;
  if (!context.collides) {
    particle.position = next;
    return;
  }
  RaycastHit2D hit =
      context.physics.Linecast(particle.position, next, collision.collidesWith, collision.collidesWithTriggers);
  if (!hit) {
    particle.position = next;
    return;
  }
  Vec2 normal = hit.normal;
  Vec2 along = normal * Vec2::Dot(particle.velocity, normal);
  // Velocity (3, -4) on normal (0, 1) with bounce 0.5 and dampen 0.5: along is (0, -4), the bounce
  // gives (3, 2) and the dampening (1.5, 1).
  particle.velocity = (particle.velocity - along - along * collision.bounce) * (1 - collision.dampen);
  particle.position = hit.point + normal * SURFACE_CLEARANCE;
  particle.remainingLifetime -= collision.lifetimeLoss * particle.startLifetime;
  if (particle.velocity.Length() < collision.minKillSpeed) particle.remainingLifetime = 0;
  if (collision.sendCollisionMessages) {
    Ref<GameObject> object(hit.collider->gameObject());
    if (std::find(hitThisFrame_.begin(), hitThisFrame_.end(), object) == hitThisFrame_.end())
      hitThisFrame_.push_back(object);
  }
}

void ParticleSystem::RemoveDead() {
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
}

void ParticleSystem::SendCollisionMessages() {
  if (hitThisFrame_.empty()) return;
  std::vector<Ref<GameObject>> hits;
  // Swapping the list out first leaves hitThisFrame_ empty for hits recorded while handlers run,
  // and keeps this loop's vector from changing under it.
  hits.swap(hitThisFrame_);
  const Ref<GameObject> self(gameObject());
  for (const Ref<GameObject>& hit : hits) {
    SendPhysicsMessage(self.Get(), "OnParticleCollision", [&](Behaviour& behaviour) {
      if (GameObject* other = hit.Get()) behaviour.OnParticleCollision(*other);
    });
    SendPhysicsMessage(hit.Get(), "OnParticleCollision", [&](Behaviour& behaviour) {
      if (GameObject* emitter = self.Get()) behaviour.OnParticleCollision(*emitter);
    });
  }
}

void RegisterFxComponents() { ComponentRegistry::Register<ParticleSystem>(); }

}  // namespace engine
