// Costs of the io and platform pieces the game touches while it runs: saving
// preferences, the avatar text of a bot (JPEG encoding plus Base64, done on
// every read), decoding an avatar back, and one frame of input bookkeeping.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/io/Base64.h"
#include "engine/io/Image.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/platform/Input.h"

namespace {

// Builds a size by size test picture, row by row with four bytes a pixel. Red is x, green is y and
// blue their exclusive or, so pixel (3, 5) is 3, 5, 6, 255. Up to size 256 the coordinates fit a
// byte; beyond that they wrap.
engine::ImageData Avatar(int size) {
  engine::ImageData image{size, size, {}};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      image.pixels.insert(image.pixels.end(),
                          {std::uint8_t(x), std::uint8_t(y), std::uint8_t((x ^ y) & 0xFF), std::uint8_t(255)});
    }
  }
  return image;
}

// The 20 levels and the 2000-character string are set once before timing, so the stored content
// stays the same size but for the digits of the counter.
void PlayerPrefsSave(benchmark::State& state) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "brimble-bench-prefs";
  std::filesystem::create_directories(dir);
  engine::PlayerPrefs::Load(dir / "prefs.json");
  for (int i = 0; i < 20; ++i) engine::PlayerPrefs::SetInt("Level" + std::to_string(100 + i), i);
  engine::PlayerPrefs::SetString("catalogue", std::string(2000, 'c'));
  int counter = 0;
  for (auto _ : state) {
    engine::PlayerPrefs::SetInt("gameCount", ++counter);  // something to write each time
    benchmark::DoNotOptimize(engine::PlayerPrefs::Save());
  }
  // PlayerPrefs is static and outlives this benchmark, so it is loaded anew before its folder is
  // removed.
  engine::PlayerPrefs::Load({});
  std::filesystem::remove_all(dir);
}
BENCHMARK(PlayerPrefsSave)->Unit(benchmark::kMicrosecond);

// The argument is the side length: 256 has four times the pixels of 128. The picture is built
// outside the timed loop.
void AvatarToBase64Jpeg(benchmark::State& state) {
  engine::ImageData avatar = Avatar(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    std::string text = engine::Base64Encode(engine::EncodeJpeg(avatar));
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(AvatarToBase64Jpeg)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

void AvatarFromBase64Jpeg(benchmark::State& state) {
  std::string text = engine::Base64Encode(engine::EncodeJpeg(Avatar(static_cast<int>(state.range(0)))));
  for (auto _ : state) {
    auto bytes = engine::Base64Decode(text);
    // The unchecked dereference relies on the text coming from Base64Encode above.
    auto image = engine::DecodeImage(*bytes, "avatar");
    benchmark::DoNotOptimize(image);
  }
}
BENCHMARK(AvatarFromBase64Jpeg)->Arg(128)->Arg(256)->Unit(benchmark::kMicrosecond);

void InputFrameWithTwoTouches(benchmark::State& state) {
  engine::Input::Reset();
  engine::Input::InjectTouchDown({100, 100}, 0);
  engine::Input::InjectTouchDown({200, 200}, 1);
  float x = 100;
  for (auto _ : state) {
    engine::Input::NewFrame();
    // Touch 0 moves to 100.5, then 101 and so on, while touch 1 stays down unmoved.
    engine::Input::InjectTouchMove({x += 0.5f, 100}, 0);
    benchmark::DoNotOptimize(engine::Input::GetTouch(0));
  }
  engine::Input::Reset();
}
BENCHMARK(InputFrameWithTwoTouches);

}  // namespace

BENCHMARK_MAIN();
