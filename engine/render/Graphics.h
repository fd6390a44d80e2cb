#pragma once
// The renderer of the running game: each frame it gathers what the active
// scenes draw, runs every camera into its target or the screen, draws the
// overlay UI and shows the frame. One at a time; Current() is the live one.
// A GL Graphics owns the window's GL context: destroy it before the window.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/RenderContext.h"
#include "engine/render/ui/UiDrawer.h"

struct SDL_Window;

namespace engine {

class World;

class Graphics {
 public:
  // GL on the window; when no GL context can be made (or no window is
  // given), the null renderer at the window's size, with a log line.
  static std::unique_ptr<Graphics> Create(SDL_Window* window);
  static std::unique_ptr<Graphics> CreateNull(int width, int height);
  // nullptr when there is none.
  static Graphics* Current();

  explicit Graphics(std::unique_ptr<GraphicsDevice> device);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  bool IsNull() const { return device_->IsNull(); }
  GraphicsDevice& device() { return *device_; }
  ScreenSize screenSize() const { return {device_->screenWidth(), device_->screenHeight()}; }
  const FrameStats& stats() const { return device_->stats(); }

  // Draws a frame in the world's Render stage from now on, until this
  // Graphics or the world goes.
  void AttachTo(World& world);

  // One frame of the current world's scenes. A frame the world says nobody
  // sees draws only into the target textures whose pictures would otherwise
  // be behind when a later frame shows them: a camera's first frame (a
  // picture drawn once and shown for long is drawn in its own frame), and the
  // frame after a camera was disabled while such frames passed it by.
  void Render();
  // Waits for the GPU to finish the frames asked for.
  void Finish() { device_->Finish(); }

  // The last frame of the screen, RGBA8 rows bottom-up; empty on the null renderer.
  std::vector<std::uint8_t> ReadPixels();
  // Copies the texture's last frame into its pixels(); false on the null renderer.
  bool ReadPixels(RenderTexture& texture);

 private:
  void Gather(World& world);
  // The cameras a frame draws, targets first, each group by depth; a camera
  // an unseen frame passes by is noted as skipped.
  std::vector<Camera*> CamerasToDraw(bool seen);
  // True when some camera drew to the screen.
  bool DrawCameras(const std::vector<Camera*>& cameras);
  void DrawOverlay(bool screenStarted);

  std::unique_ptr<GraphicsDevice> device_;
  RenderContext world_;
  RenderContext overlay_;
  BatchDrawer drawer_;
  UiDrawer ui_;
  World* attachedWorld_ = nullptr;
  int hookId_ = -1;
};

// PNG of the screen's last frame; false (logged) on failure.
bool WriteScreenshot(const std::filesystem::path& path);
// RGBA8 rows bottom-up, as textures and read-backs hold them.
bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba);

// Makes the render components creatable by name and lets UI and animation
// content load pictures through the resource loaders.
void RegisterRenderComponents();

}  // namespace engine
