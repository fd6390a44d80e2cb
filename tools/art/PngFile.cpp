/*
 * Converts a cairo image to the straight-alpha bytes PNG expects and hands them to libpng in one
 * call.
 */
#include "tools/art/PngFile.h"

#include <cairo.h>
#include <png.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace art {

namespace {

// The rounding cairo's own PNG writer uses, so the pixels come out the same.
uint8_t Unpremultiplied(uint32_t channel, uint32_t alpha) {
  // Alpha must not be 0. Half of it is added to round to nearest: channel 64 at alpha 128 gives
  // (16320 + 64) / 128 = 128.
  return static_cast<uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

bool WriteRgbaPng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error) {
  // Finishes pending drawing before the pixels are read directly.
  cairo_surface_flush(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // One buffer per worker thread, so a picture does not ask the system for
  // fresh pages.
  thread_local std::vector<uint8_t> rgba;
  rgba.resize(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t pixel;
      // Cairo stores a pixel as one native 32-bit word, so the shifts below work in either byte
      // order. Rows are stepped by stride, which may exceed width * 4.
      std::memcpy(&pixel, data + static_cast<size_t>(y) * stride + x * 4, 4);
      const uint32_t alpha = pixel >> 24;
      uint8_t* out = &rgba[(static_cast<size_t>(y) * width + x) * 4];
      out[3] = static_cast<uint8_t>(alpha);
      // Avoids dividing by zero, and clears bytes left from an earlier picture.
      if (alpha == 0) {
        out[0] = out[1] = out[2] = 0;
        continue;
      }
      out[0] = Unpremultiplied((pixel >> 16) & 0xFF, alpha);
      out[1] = Unpremultiplied((pixel >> 8) & 0xFF, alpha);
      out[2] = Unpremultiplied(pixel & 0xFF, alpha);
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  image.flags = PNG_IMAGE_FLAG_FAST;
  if (png_image_write_to_file(&image, file.c_str(), 0, rgba.data(), 0, nullptr)) return true;
  // Copy the message before the image is released.
  error = image.message;
  png_image_free(&image);
  return false;
}

}  // namespace art
