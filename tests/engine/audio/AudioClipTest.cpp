/*
 * Checks that sound files in memory are decoded to 16-bit samples with the right channel count and
 * frequency, and that unusable ones are refused with a log line. Most inputs are WAV files put
 * together byte by byte with a builder, so that each case varies one detail of the format. A
 * recorded tone covers Ogg Vorbis, whose output is checked by measurement because the compression
 * is lossy. The last test goes through the resource loader, with files in a temporary folder.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "WavBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/io/Resources.h"
#include "testing/TestSupport.h"

using audio_test::Pcm16;
using audio_test::WavBuilder;
using engine::AudioClip;

namespace {

struct GoodWav {
  const char* name;
  std::vector<std::uint8_t> bytes;
  int channels, frequency;
  std::vector<std::int16_t> samples;
};

// Copies each float's bit pattern into an integer with memcpy, since the file stores the raw bits
// and a cast would convert the value instead.
std::vector<std::uint8_t> Float32(const std::vector<float>& values) {
  std::vector<std::uint8_t> out;
  for (float v : values) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, 4);
    WavBuilder::Put32(out, raw);
  }
  return out;
}

TEST(AudioClipDecode, ReadsTheSampleLayouts) {
  // The expected values follow a split scale: positive samples times 32767 with the fraction
  // dropped, negative ones times 32768. So 0.5 gives 16383, and 8-bit 255, which is 127/128 above
  // the midpoint of 128, gives 32511. Float input beyond 1 is held at 32767. The quad case
  // averages its frame: (4 + 8 + 12 + 16) / 4 = 10.
  const GoodWav cases[] = {
      {"pcm16 mono",
       WavBuilder().Format(1, 1, 22050, 16).Data(Pcm16({0, 1000, -1000, 32767})).Build(),
       1,
       22050,
       {0, 1000, -1000, 32767}},
      {"pcm16 stereo", WavBuilder().Format(1, 2, 44100, 16).Data(Pcm16({1, 2, 3, 4})).Build(), 2, 44100, {1, 2, 3, 4}},
      {"pcm8 (unsigned)", WavBuilder().Format(1, 1, 8000, 8).Data({128, 255, 0}).Build(), 1, 8000, {0, 32511, -32768}},
      {"pcm24",
       WavBuilder().Format(1, 1, 8000, 24).Data({0x00, 0x00, 0x40, 0x00, 0x00, 0xC0}).Build(),
       1,
       8000,
       {16383, -16384}},
      {"float32",
       WavBuilder().Format(3, 1, 8000, 32).Data(Float32({0.5f, -1.0f, 2.0f})).Build(),
       1,
       8000,
       {16383, -32768, 32767}},
      {"extensible pcm16",
       WavBuilder().Format(1, 2, 48000, 16).Extensible().Data(Pcm16({7, -7})).Build(),
       2,
       48000,
       {7, -7}},
      // Chunks before the data, one of odd size with its pad byte.
      {"odd chunk first",
       WavBuilder().Format(1, 1, 8000, 16).Chunk("LIST", {1, 2, 3}).Data(Pcm16({42})).Build(),
       1,
       8000,
       {42}},
      // A streamed file whose data size was never filled in.
      {"unset data size",
       WavBuilder().Format(1, 1, 8000, 16).Data(Pcm16({5, 6})).DataSizeField(0xFFFFFFFF).Build(),
       1,
       8000,
       {5, 6}},
      // More than two channels fold to mono.
      {"quad to mono", WavBuilder().Format(1, 4, 8000, 16).Data(Pcm16({4, 8, 12, 16})).Build(), 1, 8000, {10}},
  };
  for (const GoodWav& c : cases) {
    SCOPED_TRACE(c.name);
    auto clip = AudioClip::Decode(c.bytes, "clip");
    // Asserted because the lines below dereference the clip; the trace above names the case that
    // failed.
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(std::vector<std::int16_t>(clip->samples().begin(), clip->samples().end()), c.samples);
  }
}

TEST(AudioClipDecode, RefusesBrokenFilesWithALogLine) {
  std::vector<std::uint8_t> noFormat = {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'};
  std::vector<std::uint8_t> hugeFmt = WavBuilder().Format(1, 1, 8000, 16).Data(Pcm16({1})).Build();
  // The RIFF header takes 12 bytes and the chunk id 4, so the size field starts at byte 16, lowest
  // byte first.
  hugeFmt[16] = 0xFF, hugeFmt[17] = 0xFF, hugeFmt[18] = 0xFF, hugeFmt[19] = 0x7F;  // fmt size beyond the file
  // Some of these have a sound structure but values that contradict each other: two 16-bit
  // channels need 4 bytes per frame, so a block align of 1 cannot be right.
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"empty", {}},
      {"not RIFF", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}},
      {"no fmt", noFormat},
      {"fmt beyond the end", hugeFmt},
      {"no data", WavBuilder().Format(1, 1, 8000, 16).Build()},
      {"adpcm", WavBuilder().Format(2, 1, 8000, 4).BlockAlign(256).Data({1, 2, 3, 4}).Build()},
      {"block align lies", WavBuilder().Format(1, 2, 8000, 16).BlockAlign(1).Data({1, 2, 3, 4}).Build()},
      {"no channels", WavBuilder().Format(1, 0, 8000, 16).Data({1, 2}).Build()},
      {"no frequency", WavBuilder().Format(1, 1, 0, 16).Data({1, 2}).Build()},
      {"ogg signature, no stream", {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4}},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    testing_support::LogCapture log;
    EXPECT_FALSE(AudioClip::Decode(bytes, "broken"));
    EXPECT_TRUE(log.Contains("Audio clip \"broken\""));
  }
}

TEST(AudioClipDecode, ReadsOggVorbis) {
  // 0.5 s of a 440 Hz sine at half amplitude, stereo, 22050 Hz (made by
  // fixtures/make_tone_ogg.py).
  std::string file = testing_support::ReadFile(testing_support::SourceDir() / "tests/engine/audio/fixtures/tone.ogg");
  auto clip = AudioClip::Decode(std::vector<std::uint8_t>(file.begin(), file.end()), "tone");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  // 11025 frames at 22050 Hz make half a second; the tolerance allows about 220 frames either way.
  EXPECT_NEAR(clip->length(), 0.5f, 0.01f);
  int peak = 0, crossings = 0;
  auto samples = clip->samples();
  // Samples of the two channels alternate, so stepping by two stays on the first channel, and i -
  // 2 is the previous sample of that same channel. Starting at 2 gives the first comparison a
  // predecessor.
  for (std::size_t i = 2; i < samples.size(); i += 2) {
    peak = std::max(peak, std::abs(int{samples[i]}));
    if ((samples[i - 2] < 0) != (samples[i] < 0)) ++crossings;
  }
  // Half of the 16-bit full scale of 32768 is 16384; the wide margin leaves room for coding loss.
  EXPECT_NEAR(peak, 16384, 1500);
  EXPECT_NEAR(crossings, 440, 10);  // two per cycle over half a second
}

// 8000 samples in two channels are 4000 frames, and 4000 / 8000 Hz is 0.5 s. Counting samples
// instead of frames would double the length.
TEST(AudioClipDecode, LengthFollowsFramesAndFrequency) {
  auto clip = AudioClip::Decode(
      WavBuilder().Format(1, 2, 8000, 16).Data(Pcm16(std::vector<std::int16_t>(2 * 4000, 0))).Build(), "half");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->frameCount(), 4000);
  EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST(AudioClipResources, LoadsByPathWithoutExtension) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "Sounds");
  auto wav = WavBuilder().Format(1, 1, 8000, 16).Data(Pcm16({1, 2, 3})).Build();
  // The string is built from iterators, so zero bytes in the WAV data are kept and do not end it
  // early.
  testing_support::WriteFile(dir / "Sounds/beep.wav", std::string(wav.begin(), wav.end()));
  // Begins with the Ogg signature but has no stream behind it, so the file is found and then fails
  // to decode.
  testing_support::WriteFile(dir / "Sounds/noise.ogg", "OggS but not really");
  engine::Resources::SetRoots({dir.path()});
  // Drops clips loaded earlier, so the lookups below go to the new folder.
  engine::Resources::UnloadAll();

  auto beep = engine::Resources::Load<AudioClip>("Sounds/beep");
  ASSERT_TRUE(beep);
  // The clip's name is the last part of the path, without folder or extension.
  EXPECT_EQ(beep->name(), "beep");
  EXPECT_EQ(beep->frameCount(), 3);
  EXPECT_FALSE(engine::Resources::Load<AudioClip>("Sounds/missing"));
  testing_support::LogCapture log;
  EXPECT_FALSE(engine::Resources::Load<AudioClip>("Sounds/noise"));
  // The log must name the file with its extension, which the caller did not give.
  EXPECT_TRUE(log.Contains("noise.ogg"));
  engine::Resources::UnloadAll();
}

}  // namespace
