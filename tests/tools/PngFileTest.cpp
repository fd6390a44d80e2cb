/*
 * Checks WriteRgbaPng by writing one surface both with it and with cairo's own writer, then
 * decoding the two files to compare pixels, not file bytes. A failed write must return false and
 * leave a reason in the error string.
 */
#include <gtest/gtest.h>

#include <png.h>

#include <string>
#include <vector>

#include "testing/TestSupport.h"
#include "tools/art/Canvas.h"
#include "tools/art/PngFile.h"

namespace art {
namespace {

// Gives an empty vector when the file cannot be opened or decoded.
std::vector<uint8_t> ReadRgba(const std::filesystem::path& file) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
  return pixels;
}

// Transparent, half-covered and opaque pixels come out as cairo's own writer
// gives them.
TEST(PngFile, WritesThePixelsCairoWould) {
  Canvas canvas(4, 1);
  const struct {
    double r, g, b, a;
  } colours[] = {{0, 0, 0, 0}, {1, 0.5, 0, 0.5}, {0.2, 0.4, 0.9, 0.1}, {0.3, 0.8, 0.1, 1}};
  // SOURCE stores each colour with its alpha as given, whatever the pixel held before.
  cairo_set_operator(canvas.Cr(), CAIRO_OPERATOR_SOURCE);
  for (int x = 0; x < 4; ++x) {
    cairo_set_source_rgba(canvas.Cr(), colours[x].r, colours[x].g, colours[x].b, colours[x].a);
    cairo_rectangle(canvas.Cr(), x, 0, 1, 1);
    cairo_fill(canvas.Cr());
  }
  testing_support::TempDir dir;
  std::string error;
  ASSERT_TRUE(WriteRgbaPng(canvas.Surface(), dir / "fast.png", error)) << error;
  ASSERT_EQ(cairo_surface_write_to_png(canvas.Surface(), (dir / "cairo.png").c_str()), CAIRO_STATUS_SUCCESS);
  const std::vector<uint8_t> written = ReadRgba(dir / "fast.png");
  EXPECT_EQ(written, ReadRgba(dir / "cairo.png"));
  // Two unreadable files would also compare equal, as empty vectors; four pixels of four bytes
  // rule that out.
  ASSERT_EQ(written.size(), 16u);
  EXPECT_EQ(written[3], 0);
  // Byte 7 is the second pixel's alpha: 0.5 * 255 = 127.5, rounded up.
  EXPECT_EQ(written[7], 128);
  EXPECT_EQ(written[15], 255);
}

TEST(PngFile, SaysWhyAFileCannotBeWritten) {
  Canvas canvas(2, 2);
  testing_support::TempDir dir;
  std::string error;
  EXPECT_FALSE(WriteRgbaPng(canvas.Surface(), dir / "no such folder" / "a.png", error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace art
