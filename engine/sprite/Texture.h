#pragma once
// A picture kept as RGBA8 pixels in memory, rows bottom-up: pixel (0, 0) is the
// lower-left corner, the same way round as texture coordinates. A texture made
// transparent holds no pixels until they are first read or changed, so a
// render target that is never read back costs no memory here. A renderer
// uploads it the first time it is drawn and again whenever revision() has moved
// on, so textures can be made, read and changed with no renderer at all.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/base/Assert.h"
#include "engine/base/Math.h"

namespace engine {

template <class T>
struct ResourceLoader;

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Clamp, Repeat };

// The GPU copy of a texture, made and owned by the renderer that draws it.
// `context` tells a renderer whether the copy is its own (a copy left by an
// earlier renderer is replaced); `revision` is the texture revision uploaded.
class GpuTexture {
 public:
  virtual ~GpuTexture() = default;
  std::uint64_t context = 0;
  std::uint64_t revision = 0;
};

class Texture {
 public:
  // A transparent texture of that size.
  Texture(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {
    ENGINE_ASSERT(width > 0 && height > 0, "a texture needs a positive size");
  }

  // `rgba` holds width × height pixels, rows bottom-up.
  Texture(std::string name, int width, int height, std::vector<std::uint8_t> rgba)
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {
    ENGINE_ASSERT(width > 0 && height > 0, "a texture needs a positive size");
    ENGINE_ASSERT(pixels_.size() == ByteCount(), "texture pixels must hold width * height RGBA values");
  }

  // A copy has the same pixels and no GPU copy of its own yet.
  Texture(const Texture& other)
      : name_(other.name_),
        width_(other.width_),
        height_(other.height_),
        pixels_(other.pixels_),
        filterMode_(other.filterMode_),
        wrapMode_(other.wrapMode_) {}
  Texture& operator=(const Texture&) = delete;
  virtual ~Texture() = default;

  // One colour everywhere (fallbacks, flat test pictures).
  static std::shared_ptr<Texture> Filled(std::string name, int width, int height, Color color) {
    auto texture = std::make_shared<Texture>(std::move(name), width, height);
    texture->Fill(color);
    return texture;
  }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int width() const { return width_; }
  int height() const { return height_; }

  // RGBA8, width × height × 4 bytes, rows bottom-up.
  std::span<const std::uint8_t> pixels() const { return Pixels(); }
  // Transparent, with no pixels in memory yet.
  bool blank() const { return pixels_.empty(); }

  // Coordinates outside the texture are clamped to its edge.
  Color GetPixel(int x, int y) const {
    const std::uint8_t* p = &Pixels()[Index(x, y)];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
  }
  // Bilinear sample at normalised coordinates (0..1 across the texture).
  Color GetPixelBilinear(float u, float v) const {
    float fx = u * width_ - 0.5f, fy = v * height_ - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - x0, ty = fy - y0;
    Color bottom = Lerp(GetPixel(x0, y0), GetPixel(x0 + 1, y0), tx);
    Color top = Lerp(GetPixel(x0, y0 + 1), GetPixel(x0 + 1, y0 + 1), tx);
    return Lerp(bottom, top, ty);
  }

  void SetPixel(int x, int y, Color color) {
    ENGINE_ASSERT(x >= 0 && y >= 0 && x < width_ && y < height_, "SetPixel outside the texture");
    std::uint8_t* p = &Pixels()[Index(x, y)];
    p[0] = ToByte(color.r), p[1] = ToByte(color.g), p[2] = ToByte(color.b), p[3] = ToByte(color.a);
    ++revision_;
  }
  void SetPixels(std::vector<std::uint8_t> rgba) {
    ENGINE_ASSERT(rgba.size() == ByteCount(), "SetPixels needs width * height RGBA values");
    pixels_ = std::move(rgba);
    ++revision_;
  }
  void Fill(Color color) {
    const std::uint8_t value[4] = {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
    std::vector<std::uint8_t>& pixels = Pixels();
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = value[i % 4];
    ++revision_;
  }

  FilterMode filterMode() const { return filterMode_; }
  void SetFilterMode(FilterMode mode) { filterMode_ = mode, ++revision_; }
  WrapMode wrapMode() const { return wrapMode_; }
  void SetWrapMode(WrapMode mode) { wrapMode_ = mode, ++revision_; }

  // Moves on with every change of pixels or sampling.
  std::uint64_t revision() const { return revision_; }

  // Render textures are drawn into by cameras; their pixels here are the last
  // frame read back (see RenderTexture).
  virtual bool IsRenderTarget() const { return false; }

  // For renderers only.
  GpuTexture* gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuTexture> gpu) const { gpu_ = std::move(gpu); }

  static std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.0f + 0.5f); }

 protected:
  std::vector<std::uint8_t>& MutablePixels() { return Pixels(); }
  void MarkChanged() { ++revision_; }

 private:
  std::size_t ByteCount() const { return static_cast<std::size_t>(width_) * height_ * 4; }
  std::vector<std::uint8_t>& Pixels() const {
    if (pixels_.empty()) pixels_.assign(ByteCount(), 0);
    return pixels_;
  }
  std::size_t Index(int x, int y) const {
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return (static_cast<std::size_t>(y) * width_ + x) * 4;
  }

  std::string name_;
  int width_;
  int height_;
  mutable std::vector<std::uint8_t> pixels_;  // empty while blank
  FilterMode filterMode_ = FilterMode::Bilinear;
  WrapMode wrapMode_ = WrapMode::Clamp;
  std::uint64_t revision_ = 1;
  mutable std::unique_ptr<GpuTexture> gpu_;
};

// Pictures by resource path (".png", ".jpg"). A file that does not decode is
// logged and loads as a small magenta texture, so a bad picture shows plainly.
template <>
struct ResourceLoader<Texture> {
  static constexpr bool KEPT_WHILE_HELD = true;
  static std::span<const std::string_view> Extensions();
  static std::shared_ptr<Texture> FromFile(const std::filesystem::path& file, std::string_view name);
  static std::size_t DecodedBytes(const Texture& texture) {
    return static_cast<std::size_t>(texture.width()) * texture.height() * 4;
  }
};

// Decodes PNG or JPEG bytes; nullptr when they are not a picture.
std::shared_ptr<Texture> DecodeTexture(std::span<const std::uint8_t> bytes, std::string name);
// The texture a picture that failed to load is shown as.
std::shared_ptr<Texture> MissingTexture(std::string name);

}  // namespace engine
