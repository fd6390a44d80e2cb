#pragma once
// A polyline drawn as one quad per segment, its width and colour blended from
// start to end along its length.
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
  ENGINE_COMPONENT(LineRenderer)

 public:
  LineRenderer() = default;

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Growing keeps the points there are and adds points at the origin.
  void SetPositionCount(int count);
  Vec3 GetPosition(int index) const;
  void SetPosition(int index, Vec3 position);
  void SetPositions(std::vector<Vec3> positions) { positions_ = std::move(positions); }
  const std::vector<Vec3>& positions() const { return positions_; }

  // World points by default; local points of the object otherwise.
  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidth(float start, float end) { startWidth_ = start, endWidth_ = end; }
  Color startColor() const { return startColor_; }
  Color endColor() const { return endColor_; }
  void SetColors(Color start, Color end) { startColor_ = start, endColor_ = end; }

  void Draw(RenderContext& context) const override;
  // Adds "positions" (a flat list x, y, z, ...), "useWorldSpace", "loop",
  // "startWidth", "endWidth", "startColor", "endColor".
  void Configure(const Properties& properties) override;

 private:
  std::vector<Vec3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
};

}  // namespace engine
