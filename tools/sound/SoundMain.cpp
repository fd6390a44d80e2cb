// brimble-sound: synthesises every clip the game plays into 16-bit mono WAV
// files named after the clips. Usage: brimble-sound --out DIR
// `brimble-sound --report [PITCH]` prints the measures of every clip instead.
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tools/sound/Clips.h"
#include "tools/sound/Report.h"
#include "tools/sound/Wav.h"

int main(int argc, char** argv) {
  if (argc >= 2 && argc <= 3 && std::string_view(argv[1]) == "--report") {
    const double pitch = argc == 3 ? std::atof(argv[2]) : 1.0;
    if (pitch > 0) {
      synth::PrintReport(std::cout, pitch);
      return 0;
    }
  }
  if (argc != 3 || std::string_view(argv[1]) != "--out") {
    std::cerr << "usage: brimble-sound --out DIR | --report [PITCH]\n";
    return 2;
  }
  const std::filesystem::path out = argv[2];
  const auto& clips = synth::Clips();
  std::vector<char> written(clips.size(), 0);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < clips.size(); ++i) {
    threads.emplace_back([&, i] {
      synth::Buffer buffer = synth::RenderClip(clips[i]);
      written[i] = synth::WriteWav(out / (std::string(clips[i].name) + ".wav"), buffer.Samples(), synth::SAMPLE_RATE);
    });
  }
  for (auto& thread : threads) thread.join();
  int failures = 0;
  for (size_t i = 0; i < clips.size(); ++i) {
    if (!written[i]) {
      std::cerr << "brimble-sound: " << clips[i].name << ": not written\n";
      ++failures;
    }
  }
  if (failures) return 1;
  std::cout << "brimble-sound: " << clips.size() << " clips in " << out.string() << "\n";
  return 0;
}
