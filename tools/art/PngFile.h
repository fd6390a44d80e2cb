#pragma once
// PNG files of painted pictures. The build paints hundreds on every run, so
// they are compressed for speed: no row filters and a light zlib level, which
// costs these flat-coloured pictures only a few per cent in size.
#include <filesystem>
#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace art {

// Writes an ARGB32 image surface (cairo's premultiplied colour) as an 8-bit
// RGBA PNG with straight alpha; false with `error` set on failure.
bool WriteRgbaPng(cairo_surface_t* surface, const std::filesystem::path& file, std::string& error);

}  // namespace art
