#pragma once
// ParticleSystem: emits and moves particles in world space (moving the
// emitter does not drag live particles along). It simulates once per frame
// with the scaled frame time, after Update and before LateUpdate of the
// frame's behaviours in their enable order (it is a behaviour itself).
//
// States: Play starts a stopped system from the beginning of its cycle
// (bursts fire again); Stop ends emission while live particles run out;
// isPlaying is true from Play until emission has ended (Stop, or the end of a
// non-looping cycle) and the last particle has died. Deactivating the object
// stops and clears it; with playOnAwake it plays again when re-activated.
#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/fx/ParticleModules.h"
#include "engine/physics/Physics2D.h"

namespace engine {

// One live particle, in world units; renderers draw these.
struct Particle {
  Vec2 position;
  Vec2 velocity;
  float size = 1;
  Color color;
  float remainingLifetime = 0;
  float startLifetime = 0;
};

class ParticleSystem : public Behaviour {
  ENGINE_COMPONENT(ParticleSystem)

 public:
  ParticleSystem();
  // A copy has the settings and a seed of its own, and no particles.
  ParticleSystem(const ParticleSystem& other);

  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleCollisionModule collision;

  void Play();
  void Stop();
  // Removes every live particle at once.
  void Clear();
  // Emits `count` particles now, playing or not.
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  bool isEmitting() const { return playing_ && emitting_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // Seconds into the current cycle.
  float time() const { return static_cast<float>(time_); }
  std::span<const Particle> particles() const { return particles_; }

  // Same seed, same particles: for reproducible runs.
  void SetRandomSeed(std::uint32_t seed) { rng_.seed(seed); }

  // Advances the system by `seconds`, as a frame does.
  void Simulate(float seconds);

  // Settings by module: "main", "emission", "shape", "collision".
  void Configure(const Properties& properties) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  // What moving particles needs from the physics world for one step.
  struct StepContext {
    PhysicsQuery physics;
    bool collides;
    Vec2 gravity;
  };
  StepContext BeginStep();
  void EmitOver(double from, double to, const StepContext& context);
  void Spawn(float advanceSeconds, const StepContext& context);
  void Move(Particle& particle, float seconds, const StepContext& context);
  void RemoveDead();
  void SendCollisionMessages();

  std::vector<Particle> particles_;
  std::vector<Ref<GameObject>> hitThisFrame_;
  std::mt19937 rng_;
  double time_ = 0;
  double emissionDebt_ = 0;  // fractional particles owed by rateOverTime
  bool playing_ = false;
  bool emitting_ = false;
};

// Makes the fx components creatable by name for templates.
void RegisterFxComponents();

}  // namespace engine
