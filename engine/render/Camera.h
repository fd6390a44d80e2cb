#pragma once
// An orthographic camera looking down the z axis from its object's position.
// Each frame, enabled cameras on active objects draw the items whose layer is
// in their culling mask into their target texture or the screen: cameras with
// a target first, then the screen ones, each group by ascending depth.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/Math.h"
#include "engine/core/Behaviour.h"
#include "engine/render/RenderTexture.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Depth, Nothing };

class Camera : public Behaviour {
  ENGINE_COMPONENT(Camera)

 public:
  static constexpr std::uint32_t EVERYTHING = 0xFFFFFFFFu;
  static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

  Camera() = default;
  Camera(const Camera& other) = default;
  ~Camera() override;

  // The first enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();
  // Enabled cameras on active objects, in the order they became enabled.
  static const std::vector<Camera*>& allCameras();
  // Cameras that were enabled and are not now: their target textures keep
  // the last pictures they drew.
  static const std::vector<Camera*>& restingCameras();

  // Half the visible height in world units.
  float orthographicSize() const { return orthographicSize_; }
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  std::uint32_t cullingMask() const { return cullingMask_; }
  void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
  bool RendersLayer(int layer) const { return (cullingMask_ >> layer) & 1u; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(Color color) { backgroundColor_ = color; }
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  const std::shared_ptr<RenderTexture>& targetTexture() const { return targetTexture_; }
  void SetTargetTexture(std::shared_ptr<RenderTexture> texture) { targetTexture_ = std::move(texture); }

  // The target's size in pixels (the screen's without a target).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
  // The world rectangle the camera shows.
  Rect ViewRect() const;

  // Screen points are pixels from the lower-left corner with z the distance in
  // front of the camera, as world points keep their z.
  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;
  // Reads "orthographicSize", "cullingMask" (a number or a list of layer
  // numbers), "clearFlags" ("SolidColor", "Depth", "Nothing"),
  // "backgroundColor", "depth" and "targetTexture" ([width, height]).
  void Configure(const Properties& properties) override;

 private:
  float orthographicSize_ = 5;
  std::uint32_t cullingMask_ = EVERYTHING;
  CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
  Color backgroundColor_ = Color::Clear();
  float depth_ = 0;
  std::shared_ptr<RenderTexture> targetTexture_;
  // Kept for the renderer, which draws only some frames of a headless run:
  // whether the picture in the target texture is behind (the camera was
  // enabled and has not drawn since, or was disabled after frames that did
  // not draw it), and whether a frame drew without it since it last drew.
  friend class Graphics;
  bool pictureDue_ = false;
  bool skippedSinceDrawn_ = false;
};

// The size the screen is drawn at: the live renderer's, else the platform's
// Screen (windowless runs).
struct ScreenSize {
  int width = 0;
  int height = 0;
};
ScreenSize CurrentScreenSize();

}  // namespace engine
