/*
 * Keeps the lists of enabled and resting cameras and converts between world, viewport and screen
 * coordinates. OnEnable and OnDisable move a camera from one list to the other, and the destructor
 * takes it out of both, so neither keeps a pointer to a destroyed camera. The conversions all
 * start from ViewRect, whose width follows the pixel size of the target texture or, without one,
 * of the screen.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

std::vector<Camera*>& RestingCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

// Keeps the order of the others and does nothing when the camera is absent, so callers need not
// check first.
void Forget(std::vector<Camera*>& cameras, Camera* camera) {
  cameras.erase(std::remove(cameras.begin(), cameras.end(), camera), cameras.end());
}

}  // namespace

Camera::~Camera() {
  Forget(EnabledCameras(), this);
  Forget(RestingCameras(), this);
}

// The order of enabling decides between several tagged cameras; one that is disabled and enabled
// again moves behind the rest.
Camera* Camera::main() {
  for (Camera* camera : EnabledCameras()) {
    if (camera->gameObject()->CompareTag(MAIN_CAMERA_TAG)) return camera;
  }
  return nullptr;
}

const std::vector<Camera*>& Camera::allCameras() { return EnabledCameras(); }
const std::vector<Camera*>& Camera::restingCameras() { return RestingCameras(); }

void Camera::OnEnable() {
  pictureDue_ = true;
  Forget(RestingCameras(), this);
  // Removing it before the push keeps a single entry even if it was already listed.
  Forget(EnabledCameras(), this);
  EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
  // Disabled after frames that did not draw it, its texture lacks its last
  // picture: the next frame draws one, from the scene as it is then.
  pictureDue_ = skippedSinceDrawn_;
  Forget(EnabledCameras(), this);
  Forget(RestingCameras(), this);
  RestingCameras().push_back(this);
}

int Camera::pixelWidth() const { return targetTexture_ ? targetTexture_->width() : CurrentScreenSize().width; }
int Camera::pixelHeight() const { return targetTexture_ ? targetTexture_->height() : CurrentScreenSize().height; }

// Size 5 on a 1600x800 target has aspect 2, so a camera at the origin shows x -10 to 10 and y -5
// to 5.
Rect Camera::ViewRect() const {
  Vec2 centre = transform()->position().xy();
  float halfHeight = orthographicSize_, halfWidth = orthographicSize_ * aspect();
  return {centre.x - halfWidth, centre.y - halfHeight, halfWidth * 2, halfHeight * 2};
}

// Points inside the view give 0 to 1 from its lower-left corner, points outside fall beyond that
// range; z becomes relative to the camera.
Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Rect view = ViewRect();
  return {(world.x - view.x) / view.width, (world.y - view.y) / view.height, world.z - transform()->position().z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 viewport = WorldToViewportPoint(world);
  return {viewport.x * pixelWidth(), viewport.y * pixelHeight(), viewport.z};
}

// Undoes WorldToScreenPoint: with the 1600-pixel, 20-unit view above, screen x 400 is a quarter
// across, at world x -5.
Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Rect view = ViewRect();
  return {view.x + screen.x / pixelWidth() * view.width, view.y + screen.y / pixelHeight() * view.height,
          transform()->position().z + screen.z};
}

// Properties that are absent keep their current values, so this can run again on a configured
// camera.
void Camera::Configure(const Properties& properties) {
  orthographicSize_ = properties.Float("orthographicSize", orthographicSize_);
  if (properties.Has("cullingMask")) {
    std::vector<float> layers = properties.Floats("cullingMask");
    // A list replaces the whole mask: layers 0 and 5 give 1 + 32 = 33. A bad layer is logged and
    // skipped while the others still count. When no list comes back, the value is read as the mask
    // itself.
    if (!layers.empty()) {
      cullingMask_ = 0;
      for (float layer : layers) {
        if (layer >= 0 && layer < 32) {
          cullingMask_ |= 1u << static_cast<int>(layer);
        } else {
          LogError(properties.Context() + ": culling mask layer " + std::to_string(layer) + " is not 0-31");
        }
      }
    } else {
      cullingMask_ = static_cast<std::uint32_t>(properties.Int("cullingMask", static_cast<int>(cullingMask_)));
    }
  }
  if (properties.Has("clearFlags")) {
    std::string flags = properties.String("clearFlags");
    // No skybox is drawn: it is accepted as another name for a solid colour.
    if (flags == "SolidColor" || flags == "Skybox") {
      clearFlags_ = CameraClearFlags::SolidColor;
    } else if (flags == "Depth") {
      clearFlags_ = CameraClearFlags::Depth;
    } else if (flags == "Nothing") {
      clearFlags_ = CameraClearFlags::Nothing;
    } else {
      // The previous clear flags stay in force.
      LogError(properties.Context() + ": unknown clearFlags \"" + flags + "\"");
    }
  }
  backgroundColor_ = properties.ColorValue("backgroundColor", backgroundColor_);
  depth_ = properties.Float("depth", depth_);
  if (properties.Has("targetTexture")) {
    std::vector<float> size = properties.Floats("targetTexture");
    if (size.size() == 2 && size[0] >= 1 && size[1] >= 1 && size[0] <= 8192 && size[1] <= 8192) {
      // Each valid size makes a new texture, with fractions cut off; anyone sharing the old one
      // keeps that old one. The name falls back when the camera has no object.
      targetTexture_ = std::make_shared<RenderTexture>(static_cast<int>(size[0]), static_cast<int>(size[1]),
                                                       gameObject() ? gameObject()->name() : "RenderTexture");
    } else {
      LogError(properties.Context() + ": targetTexture must be [width, height] of 1-8192 pixels");
    }
  }
}

}  // namespace engine
