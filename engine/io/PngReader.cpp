/*
 * Decodes a PNG held in memory into 8-bit RGBA rows through libpng. ReadPng owns libpng's
 * structures and the output buffers, and ReadInto drives the decoding, pulling bytes through
 * ReadFromMemory. A libpng error there reaches RaiseError, which stores the message in the
 * caller's string and jumps back to ReadInto's setjmp, so ReadPng frees the structures on success
 * and failure alike.
 */
#include "engine/io/PngReader.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace engine {
namespace {

constexpr std::size_t PNG_SIGNATURE_BYTES = 8;

struct PngInput {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  // The offset never passes the size, so the subtraction cannot wrap: with 100 bytes and offset
  // 96, a request for 8 exceeds the 4 left. png_error does not return, so the copy is skipped.
  if (count > input->bytes.size() - input->offset) png_error(png, "truncated");
  std::memcpy(out, input->bytes.data() + input->offset, count);
  input->offset += count;
}

void RaiseError(png_structp png, png_const_charp message) {
  *static_cast<std::string*>(png_get_error_ptr(png)) = message;
  png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// Every C++ object lives in the caller, so the jump back from an error
// skips no destructor.
bool ReadInto(png_structp png, png_infop info, PngInput& input, long long maxPixels, PngRows order, PngPixels& out,
              std::vector<png_bytep>& rows, std::string& why) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &input, ReadFromMemory);
  // Chunk checksums still catch a damaged file; zlib's own second checksum
  // of the whole image costs as much as inflating it.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  const int width = out.width = static_cast<int>(png_get_image_width(png, info));
  const int height = out.height = static_cast<int>(png_get_image_height(png, info));
  // Widened before multiplying, as 65536 x 65536 does not fit in 32 bits.
  if (static_cast<long long>(width) * height > maxPixels) {
    why = "PNG of " + std::to_string(width) + "x" + std::to_string(height) + " pixels is too large";
    return false;
  }
  // Together these turn palette, grey, 16-bit and transparent-colour images into four 8-bit
  // channels; the filler 0xff makes images without alpha opaque. They must precede
  // png_read_update_info, which works out the row size checked below.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  if (png_get_rowbytes(png, info) != rowBytes) {
    why = "unexpected row size";
    return false;
  }
  out.rgba.resize(rowBytes * height);
  rows.resize(height);
  for (int y = 0; y < height; ++y) {
    // Bottom-up, a picture 3 rows high puts file row 0 at buffer row 2.
    rows[y] = out.rgba.data() + rowBytes * (order == PngRows::TopDown ? y : height - 1 - y);
  }
  png_read_image(png, rows.data());
  // Reads on to the end chunk, so a file cut off after its pixels also fails.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool IsPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= PNG_SIGNATURE_BYTES && png_sig_cmp(bytes.data(), 0, PNG_SIGNATURE_BYTES) == 0;
}

std::optional<PngPixels> ReadPng(std::span<const std::uint8_t> bytes, long long maxPixels, PngRows order,
                                 std::string& why) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, RaiseError, IgnoreWarning);
  if (!png) {
    why = "no memory for the PNG reader";
    return std::nullopt;
  }
  png_infop info = png_create_info_struct(png);
  PngInput input{bytes};
  PngPixels pixels;
  std::vector<png_bytep> rows;
  const bool read = info && ReadInto(png, info, input, maxPixels, order, pixels, rows, why);
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!read) return std::nullopt;
  return pixels;
}

}  // namespace engine
