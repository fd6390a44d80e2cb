// Template settings of a ParticleSystem:
//   "main":      duration, looping, startLifetime, startSpeed, startSize
//                (each with an optional ...Max that makes it a random range),
//                startColor, startColorMax (makes the colour random),
//                gravityModifier, maxParticles, playOnAwake
//   "emission":  enabled, rateOverTime, bursts: [{time, count, cycles, interval}]
//   "shape":     enabled, shapeType ("Cone", "Circle", "Box"), angle, radius,
//                boxSize, rotation, position
//   "collision": enabled, collidesWith (a list of layers), dampen, bounce,
//                lifetimeLoss, minKillSpeed, sendCollisionMessages,
//                collidesWithTriggers
#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/Properties.h"
#include "engine/fx/ParticleSystem.h"

namespace engine {
namespace {

// "<key>": low, and "<key>Max": high when the value is a random range.
MinMax ReadMinMax(const Properties& p, const std::string& key, MinMax fallback) {
  float low = p.Float(key, fallback.min);
  float high = p.Float(key + "Max", p.Has(key) ? low : fallback.max);
  return {low, high};
}

void ReadMain(const Properties& p, ParticleMainModule& m) {
  m.duration = p.Float("duration", m.duration);
  m.looping = p.Bool("looping", m.looping);
  m.startLifetime = ReadMinMax(p, "startLifetime", m.startLifetime);
  m.startSpeed = ReadMinMax(p, "startSpeed", m.startSpeed);
  m.startSize = ReadMinMax(p, "startSize", m.startSize);
  m.startColor = p.ColorValue("startColor", m.startColor);
  if (p.Has("startColorMax")) {
    m.randomColor = true;
    m.startColorMax = p.ColorValue("startColorMax", m.startColorMax);
  }
  m.gravityModifier = p.Float("gravityModifier", m.gravityModifier);
  m.maxParticles = p.Int("maxParticles", m.maxParticles);
  m.playOnAwake = p.Bool("playOnAwake", m.playOnAwake);
}

void ReadEmission(const Properties& p, ParticleEmissionModule& e) {
  e.enabled = p.Bool("enabled", e.enabled);
  e.rateOverTime = p.Float("rateOverTime", e.rateOverTime);
  if (!p.Has("bursts")) return;
  e.bursts.clear();
  for (const auto& burst : p.Children("bursts"))
    e.bursts.push_back(
        {burst->Float("time", 0), burst->Int("count", 0), burst->Int("cycles", 1), burst->Float("interval", 0.01f)});
}

void ReadShape(const Properties& p, ParticleShapeModule& s) {
  s.enabled = p.Bool("enabled", s.enabled);
  if (p.Has("shapeType")) {
    std::string type = p.String("shapeType");
    if (type == "Cone")
      s.shapeType = ParticleShapeType::Cone;
    else if (type == "Circle")
      s.shapeType = ParticleShapeType::Circle;
    else if (type == "Box")
      s.shapeType = ParticleShapeType::Box;
    else
      LogWarning(p.Context() + ": ParticleSystem shapeType \"" + type + "\" is not Cone, Circle or Box; kept");
  }
  s.angle = p.Float("angle", s.angle);
  s.radius = p.Float("radius", s.radius);
  s.boxSize = p.Vector2("boxSize", s.boxSize);
  s.rotation = p.Float("rotation", s.rotation);
  s.position = p.Vector2("position", s.position);
}

void ReadCollision(const Properties& p, ParticleCollisionModule& c) {
  c.enabled = p.Bool("enabled", c.enabled);
  if (p.Has("collidesWith")) {
    c.collidesWith = 0;
    for (float layer : p.Floats("collidesWith")) {
      if (layer < 0 || layer > 31 || layer != std::floor(layer)) {
        LogWarning(p.Context() + ": ParticleSystem collidesWith has " + std::to_string(layer) +
                   ", not a layer 0..31; skipped");
        continue;
      }
      c.collidesWith |= 1u << static_cast<int>(layer);
    }
  }
  c.dampen = p.Float("dampen", c.dampen);
  c.bounce = p.Float("bounce", c.bounce);
  c.lifetimeLoss = p.Float("lifetimeLoss", c.lifetimeLoss);
  c.minKillSpeed = p.Float("minKillSpeed", c.minKillSpeed);
  c.sendCollisionMessages = p.Bool("sendCollisionMessages", c.sendCollisionMessages);
  c.collidesWithTriggers = p.Bool("collidesWithTriggers", c.collidesWithTriggers);
}

}  // namespace

void ParticleSystem::Configure(const Properties& properties) {
  ReadMain(*properties.Child("main"), main);
  ReadEmission(*properties.Child("emission"), emission);
  ReadShape(*properties.Child("shape"), shape);
  ReadCollision(*properties.Child("collision"), collision);
}

}  // namespace engine
