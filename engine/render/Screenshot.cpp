/*
 * Saves the current renderer's last frame as a PNG. Pixels are read back bottom-up, made opaque,
 * then checked against the screen size, flipped and encoded; each failure is logged and returned
 * as false.
 */
#include <cstring>
#include <vector>

#include <stb_image_write.h>

#include "engine/base/Log.h"
#include "engine/render/Graphics.h"

namespace engine {

// Expects tightly packed RGBA rows, bottom row first: a 2x2 picture needs exactly 16 bytes. The
// check comes before the row copies, which rely on that size.
bool WritePng(const std::filesystem::path& path, int width, int height, std::span<const std::uint8_t> rgba) {
  std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (width <= 0 || height <= 0 || rgba.size() != rowBytes * height) {
    LogError("Screenshot: " + path.string() + ": pixels do not match " + std::to_string(width) + "x" +
             std::to_string(height));
    return false;
  }
  // PNG rows run top-down.
  std::vector<std::uint8_t> flipped(rgba.size());
  // With height 3, output row 0 comes from input row 2.
  for (int y = 0; y < height; ++y) {
    std::memcpy(&flipped[rowBytes * y], &rgba[rowBytes * (height - 1 - y)], rowBytes);
  }
  // stb returns 0 on failure; its last argument is the row stride in bytes.
  if (!stbi_write_png(path.string().c_str(), width, height, 4, flipped.data(), static_cast<int>(rowBytes))) {
    LogError("Screenshot: cannot write " + path.string());
    return false;
  }
  return true;
}

bool WriteScreenshot(const std::filesystem::path& path) {
  Graphics* graphics = Graphics::Current();
  std::vector<std::uint8_t> pixels = graphics ? graphics->ReadPixels() : std::vector<std::uint8_t>{};
  if (pixels.empty()) {
    LogError("Screenshot: " + path.string() +
             " not written: " + (graphics ? "the null renderer keeps no pixels" : "there is no renderer"));
    return false;
  }
  // The window shows no transparency; neither does its picture.
  for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
  ScreenSize size = graphics->screenSize();
  if (!WritePng(path, size.width, size.height, pixels)) return false;
  Log("Screenshot: wrote " + path.string());
  return true;
}

}  // namespace engine
