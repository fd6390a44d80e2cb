/*
 * Decodes a PNG held in memory into an RGBA texture with libpng. DecodePng owns the libpng
 * structures and the buffers, while ReadPng does the work that can fail and pulls its bytes
 * through ReadFromMemory. Errors jump back into ReadPng, and DecodePng turns any failure into a
 * null result.
 */
#include "engine/sprite/PngDecoder.h"

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "engine/sprite/Texture.h"

namespace engine {
namespace {

constexpr std::size_t PNG_SIGNATURE_BYTES = 8;

struct PngInput {
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
  auto* input = static_cast<PngInput*>(png_get_io_ptr(png));
  // Compared with what remains, so the sum of offset and count cannot overflow. png_error does not
  // return, so the copy never runs past the end.
  if (count > input->bytes.size() - input->offset) png_error(png, "truncated");
  std::memcpy(out, input->bytes.data() + input->offset, count);
  input->offset += count;
}

void RaiseError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void IgnoreWarning(png_structp, png_const_charp) {}

// Every C++ object lives in the caller, so the jump back from an error
// skips no destructor.
bool ReadPng(png_structp png, png_infop info, PngInput& input, long long maxPixels, int& width, int& height,
             std::vector<std::uint8_t>& rgba, std::vector<png_bytep>& rows) {
  // setjmp returns non-zero when RaiseError jumps here.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &input, ReadFromMemory);
  // Chunk checksums still catch a damaged file; zlib's own second checksum
  // of the whole image costs as much as inflating it.
  png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
  png_read_info(png, info);
  width = static_cast<int>(png_get_image_width(png, info));
  height = static_cast<int>(png_get_image_height(png, info));
  // Checked before any pixel memory is reserved, and multiplied as long long so large sizes do not
  // overflow int.
  if (static_cast<long long>(width) * height > maxPixels) return false;
  // These calls bring palette, grey, low-bit and 16-bit images to 8-bit RGBA; opaque alpha is
  // added only where the file has none.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  // libpng writes this many bytes into each row, so any other size would not match the buffer.
  if (png_get_rowbytes(png, info) != rowBytes) return false;
  rgba.resize(rowBytes * height);
  rows.resize(height);
  // The file's rows come top-down; textures keep them bottom-up.
  for (int y = 0; y < height; ++y) rows[y] = rgba.data() + rowBytes * (height - 1 - y);
  png_read_image(png, rows.data());
  // Damage after the pixel data still fails the decode.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool IsPng(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= PNG_SIGNATURE_BYTES && png_sig_cmp(bytes.data(), 0, PNG_SIGNATURE_BYTES) == 0;
}

std::shared_ptr<Texture> DecodePng(std::span<const std::uint8_t> bytes, std::string name, long long maxPixels) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, RaiseError, IgnoreWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  PngInput input{bytes};
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;
  std::vector<png_bytep> rows;
  const bool read = info && ReadPng(png, info, input, maxPixels, width, height, rgba, rows);
  // Runs whether or not the read succeeded, and also when the info structure could not be created.
  png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
  if (!read) return nullptr;
  return std::make_shared<Texture>(std::move(name), width, height, std::move(rgba));
}

}  // namespace engine
