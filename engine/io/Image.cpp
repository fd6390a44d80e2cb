/*
 * Converts between encoded picture bytes and ImageData. DecodeImage chooses the decoder by the
 * leading bytes, not by a file name, and LoadImageFile feeds it a whole file; decoding failures go
 * through Fail, which logs and returns nothing. Both encoders first ask Encodable about the size
 * and buffer, and give an empty vector when no picture could be made.
 */
#include "engine/io/Image.h"

#include <stb_image_write.h>
#include <turbojpeg.h>

#include <algorithm>
#include <array>
#include <climits>
#include <memory>
#include <string>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/io/Files.h"
#include "engine/io/PngReader.h"

namespace engine {
namespace {

constexpr std::array<std::uint8_t, 3> JPEG_SIGNATURE{0xFF, 0xD8, 0xFF};

template <std::size_t N>
bool StartsWith(std::span<const std::uint8_t> bytes, const std::array<std::uint8_t, N>& signature) {
  // The length test must come first, since equal reads N bytes of the input without a bound of its
  // own.
  return bytes.size() >= N && std::equal(signature.begin(), signature.end(), bytes.begin());
}

std::optional<ImageData> Fail(std::string_view where, std::string_view reason) {
  LogError("Image: cannot decode " + std::string(where) + ": " + std::string(reason));
  return std::nullopt;
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

// Why a picture of this size is not decoded, or nothing when it may be.
std::optional<std::string> SizeProblem(std::string_view format, int width, int height) {
  if (width <= 0 || height <= 0) return std::string(format) + " without pixels";
  // Widened before multiplying, as the product of two large ints would overflow. The limit is
  // 33554432 pixels: 8192x4096 just fits, 8192x4097 does not.
  if (std::int64_t{width} * height > MAX_IMAGE_PIXELS) {
    return std::string(format) + " of " + SizeText(width, height) + " pixels is too large";
  }
  return std::nullopt;
}

std::optional<ImageData> DecodePng(std::span<const std::uint8_t> bytes, std::string_view where) {
  std::string why;
  std::optional<PngPixels> png = ReadPng(bytes, MAX_IMAGE_PIXELS, PngRows::TopDown, why);
  if (!png) return Fail(where, "bad PNG (" + why + ")");
  return ImageData{png->width, png->height, std::move(png->rgba)};
}

using TurboHandle = std::unique_ptr<void, int (*)(tjhandle)>;

std::optional<ImageData> DecodeJpeg(std::span<const std::uint8_t> bytes, std::string_view where) {
  // The unique_ptr frees the decoder on every early return below, and skips tjDestroy when the
  // handle is null.
  TurboHandle handle(tjInitDecompress(), tjDestroy);
  if (!handle) return Fail(where, "no JPEG decoder");
  // DecodeImage has capped the size at INT_MAX, so the cast loses nothing even where long has 32
  // bits.
  auto size = static_cast<unsigned long>(bytes.size());
  int width = 0, height = 0, subsampling = 0, colorspace = 0;
  if (tjDecompressHeader3(handle.get(), bytes.data(), size, &width, &height, &subsampling, &colorspace) != 0) {
    return Fail(where, std::string("bad JPEG header (") + tjGetErrorStr2(handle.get()) + ")");
  }
  if (auto problem = SizeProblem("JPEG", width, height)) return Fail(where, *problem);
  // The size check has to precede this allocation, which takes 128 MiB at the pixel limit.
  ImageData image{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
  // Warnings mean damaged data (a truncated file decodes to grey rows), so
  // they fail the decode; the scan limit stops progressive files built to
  // take forever.
  if (tjDecompress2(handle.get(), bytes.data(), size, image.pixels.data(), width, 0, height, TJPF_RGBA,
                    TJFLAG_STOPONWARNING | TJFLAG_LIMITSCANS) != 0) {
    return Fail(where, std::string("bad JPEG data (") + tjGetErrorStr2(handle.get()) + ")");
  }
  return image;
}

bool Encodable(const ImageData& image, std::string_view format) {
  if (image.width <= 0 || image.height <= 0) {
    LogError("ImageData: cannot encode a picture of " + SizeText(image.width, image.height) + " pixels as " +
             std::string(format));
    return false;
  }
  // The encoders read the buffer through a raw pointer, going by width and height alone, so a
  // shorter one would be read past its end.
  ENGINE_ASSERT(image.pixels.size() == std::size_t(image.width) * image.height * 4,
                "ImageData pixels must hold width * height * 4 bytes");
  return true;
}

}  // namespace

// A zero width or height gives an empty buffer, a picture that Encodable refuses.
ImageData ImageData::Filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  ENGINE_ASSERT(width >= 0 && height >= 0, "ImageData::Filled needs a size of at least zero");
  ImageData image{width, height, {}};
  image.pixels.reserve(std::size_t(width) * height * 4);
  for (int i = 0; i < width * height; ++i) image.pixels.insert(image.pixels.end(), {r, g, b, a});
  return image;
}

std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes, std::string_view where) {
  if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return Fail(where, "more than 2 GB of data");
  if (IsPng(bytes)) return DecodePng(bytes, where);
  if (StartsWith(bytes, JPEG_SIGNATURE)) return DecodeJpeg(bytes, where);
  return Fail(where, bytes.empty() ? "no data" : "neither PNG nor JPEG");
}

std::optional<ImageData> LoadImageFile(const std::filesystem::path& file) {
  std::optional<std::string> bytes = ReadWholeFile(file);
  if (!bytes) return Fail(file.string(), "cannot read the file");
  return DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()), file.string());
}

std::vector<std::uint8_t> EncodePng(const ImageData& image) {
  std::vector<std::uint8_t> out;
  if (!Encodable(image, "PNG")) return out;
  // stb_image_write may deliver the file in several pieces, so this appends to the vector passed
  // as context. It captures nothing because the library takes a plain function pointer.
  auto append = [](void* context, void* data, int size) {
    auto& sink = *static_cast<std::vector<std::uint8_t>*>(context);
    auto* bytes = static_cast<std::uint8_t*>(data);
    sink.insert(sink.end(), bytes, bytes + size);
  };
  if (!stbi_write_png_to_func(append, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4)) {
    LogError("ImageData: PNG encoding of " + SizeText(image.width, image.height) + " pixels failed");
    // Pieces already appended are dropped, so the caller gets a whole PNG or an empty vector.
    out.clear();
  }
  return out;
}

std::vector<std::uint8_t> EncodeJpeg(const ImageData& image, int quality) {
  ENGINE_ASSERT(quality >= 1 && quality <= 100, "JPEG quality must be 1 to 100");
  std::vector<std::uint8_t> out;
  if (!Encodable(image, "JPEG")) return out;
  TurboHandle handle(tjInitCompress(), tjDestroy);
  // Given a null buffer, tjCompress2 allocates one itself; tjFree releases it below on success and
  // failure alike, and accepts null.
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  // The handle is tested before it is used. A pitch of 0 means rows without padding, width * 4
  // bytes each, and TJSAMP_420 stores colour at half the resolution in both directions.
  if (!handle || tjCompress2(handle.get(), image.pixels.data(), image.width, 0, image.height, TJPF_RGBA, &jpeg, &size,
                             TJSAMP_420, quality, 0) != 0) {
    LogError(std::string("ImageData: JPEG encoding failed: ") + (handle ? tjGetErrorStr2(handle.get()) : "no encoder"));
  } else {
    out.assign(jpeg, jpeg + size);
  }
  tjFree(jpeg);
  return out;
}

}  // namespace engine
