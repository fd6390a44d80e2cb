#pragma once
// What the renderer asks of a graphics backend: passes into the screen or a
// render texture, batches of coloured textured triangles, and read-back. The
// GL backend draws; the null backend only counts (logic tests, no GPU).
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/base/Math.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/sprite/Texture.h"

struct SDL_Window;

namespace engine {

struct Color32 {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  static Color32 From(Color c) {
    return {Texture::ToByte(c.r), Texture::ToByte(c.g), Texture::ToByte(c.b), Texture::ToByte(c.a)};
  }
  constexpr bool operator==(const Color32&) const = default;
};

// Positions are in the pass's view units (world units for cameras, canvas
// pixels for overlay UI).
struct Vertex {
  Vec2 position;
  Vec2 uv;
  Color32 color;
};

struct RectInt {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const RectInt&) const = default;
};

struct DrawBatch {
  const Material* material = nullptr;             // required
  const MaterialProperties* overrides = nullptr;  // laid over the material; optional
  const Texture* mainTexture = nullptr;           // null: plain white
  std::span<const Vertex> vertices;
  std::span<const std::uint32_t> indices;
  // Hard clipping in target pixels, origin at the lower-left corner.
  std::optional<RectInt> scissor;
};

struct RenderPass {
  RenderTexture* target = nullptr;  // null: the screen
  Rect view;                        // the visible rectangle in view units
  bool clear = true;
  Color clearColor = Color::Clear();
};

struct FrameStats {
  int passes = 0;
  int batches = 0;
  int triangles = 0;
  int textureUploads = 0;
};

class GraphicsDevice {
 public:
  virtual ~GraphicsDevice() = default;
  virtual bool IsNull() const = 0;
  // Backend name and version for the log.
  virtual std::string Describe() const = 0;

  // Screen size in pixels, as of the last BeginFrame.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;

  virtual void BeginFrame() = 0;
  virtual void BeginPass(const RenderPass& pass) = 0;
  virtual void Draw(const DrawBatch& batch) = 0;
  // Shows the frame in the window.
  virtual void EndFrame() = 0;
  // Waits until the GPU has done everything asked of it (timing, read-back).
  virtual void Finish() = 0;

  // The last frame drawn into the target (null: the screen) as RGBA8 rows
  // bottom-up; empty when the backend keeps no pixels.
  virtual std::vector<std::uint8_t> ReadPixels(const RenderTexture* target) = 0;

  const FrameStats& stats() const { return stats_; }

 protected:
  FrameStats stats_;
};

// The GL backend on the window, or nullptr (logged) when the window has no GL.
std::unique_ptr<GraphicsDevice> CreateGlDevice(SDL_Window* window);
// Draws nothing; the screen has the given size.
std::unique_ptr<GraphicsDevice> CreateNullDevice(int width, int height);

}  // namespace engine
