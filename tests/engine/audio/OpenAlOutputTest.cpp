// Real output through OpenAL Soft. OpenAL picks its drivers once per
// process, so each case runs in a child process with its own environment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

#include "WavBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibraryLog.h"
#include "engine/audio/OpenAlBackend.h"
#include "testing/TestSupport.h"

using namespace engine;

namespace {

// The child's exit code, or -1 when it did not exit normally.
int RunInChild(const std::function<int()>& body) {
  // The child works on a copy of this process, so environment changes made in `body` never reach
  // the parent or later tests. Nothing but the exit code comes back, which is why the bodies
  // return a number for each failed check instead of using EXPECT.
  pid_t pid = fork();
  // _exit skips exit handlers and the flushing of stdio buffers, so the child neither runs on into
  // the remaining tests nor prints output that the parent had buffered a second time.
  if (pid == 0) _exit(body());
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Plays `clip` at `pitch` to its end; false when it does not end in time.
bool PlayToEnd(OpenAlBackend& backend, AudioBackend::VoiceId voice, float pitch) {
  backend.SetPitch(voice, pitch);
  backend.Play(voice);
  // A steady clock, as changes to the system time must not move the deadline. Five seconds leave
  // wide room for the 0.4 s tone.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (backend.IsPlaying(voice)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// The wave device writes mono 16-bit samples at this rate as it mixes, so
// the capture file's growth is the device's own clock.
constexpr int CAPTURE_RATE = 44100;
constexpr std::uintmax_t CAPTURE_BYTES_PER_SECOND = CAPTURE_RATE * 2;

// Waits until the device has written `seconds` more of output; false when
// it stalls for five seconds.
bool WaitForOutput(const std::filesystem::path& capture, double seconds) {
  std::error_code error;
  const std::uintmax_t start = std::filesystem::file_size(capture, error);
  const auto wanted = static_cast<std::uintmax_t>(seconds * CAPTURE_BYTES_PER_SECOND);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::filesystem::file_size(capture, error) < start + wanted) {
    if (error || std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Lengths in seconds of the stretches where the signal is not silent; gaps
// shorter than `bridge` seconds belong to the stretch around them.
std::vector<double> SoundingRuns(const AudioClip& capture, double bridge = 0.01) {
  std::vector<double> runs;
  const auto samples = capture.samples();
  const int channels = capture.channels();
  // At 44100 Hz the default bridge is 441 frames. A 440 Hz sine crosses zero about every 50
  // frames, and these quiet moments must not split the tone.
  const std::int64_t maxGap = static_cast<std::int64_t>(bridge * capture.frequency());
  // start is -1 while no stretch is open; last is the latest loud frame.
  std::int64_t start = -1, last = -1;
  for (std::int64_t frame = 0; frame < capture.frameCount(); ++frame) {
    bool loud = false;
    // One loud channel is enough for the frame. The threshold of 1000 keeps faint noise from
    // counting as sound.
    for (int c = 0; c < channels; ++c) loud |= std::abs(samples[frame * channels + c]) > 1000;
    if (!loud) continue;
    // A stretch is closed when the next loud frame turns up too late, and it ends at the last loud
    // frame, not in the gap. With frames 100 to 200 loud and the next at 1000, the distance 800
    // exceeds 441, so 101 frames are recorded and a new stretch starts at 1000.
    if (start >= 0 && frame - last > maxGap) {
      runs.push_back(static_cast<double>(last - start + 1) / capture.frequency());
      start = -1;
    }
    if (start < 0) start = frame;
    last = frame;
  }
  // No later loud frame closes the final stretch, so it is recorded here.
  if (start >= 0) runs.push_back(static_cast<double>(last - start + 1) / capture.frequency());
  return runs;
}

TEST(OpenAlOutput, DoublePitchHalvesTheDuration) {
  testing_support::TempDir dir;
  const auto output = dir / "capture.wav";
  const auto config = dir / "alsoft.conf";
  testing_support::WriteFile(config, "[general]\ndrivers=wave\nchannels=mono\nsample-type=int16\nfrequency=" +
                                         std::to_string(CAPTURE_RATE) + "\n[wave]\nfile=" + output.string() + "\n");

  const int code = RunInChild([&] {
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    std::string error;
    auto backend = OpenAlBackend::Open(error);
    if (!backend) return 2;
    auto tone = std::make_shared<AudioClip>("tone", 1, 44100, audio_test::Tone(44100, 0.4f));
    AudioBackend::VoiceId voice = backend->CreateVoice();
    backend->SetClip(voice, tone);
    // Silence the device itself has written keeps the two plays apart and
    // the second one's tail in the file before it closes.
    bool ended = PlayToEnd(*backend, voice, 1) && WaitForOutput(output, 0.1);
    ended = ended && PlayToEnd(*backend, voice, 2) && WaitForOutput(output, 0.1);
    backend.reset();  // closing the device completes the file
    return ended ? 0 : 3;
  });
  ASSERT_EQ(code, 0) << "2: no wave device opened, 3: playback or the device's output stalled";

  std::ifstream in(output, std::ios::binary);
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto capture = AudioClip::Decode(bytes, "capture");
  ASSERT_TRUE(capture);
  std::vector<double> runs = SoundingRuns(*capture);
  ASSERT_EQ(runs.size(), 2u);
  ASSERT_EQ(capture->frequency(), CAPTURE_RATE);
  // The tone is counted in samples; only its faded edges blur a few of them.
  EXPECT_NEAR(runs[0], 0.4, 0.005);
  EXPECT_NEAR(runs[1] / runs[0], 0.5, 0.01);
}

TEST(OpenAlOutput, NoDeviceFallsBackToSilenceWithALogLine) {
  const int code = RunInChild([] {
    // With no driver of that name there is no device to open, whatever hardware the machine has.
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    setenv("ALSOFT_CONF", "/nonexistent/alsoft.conf", 1);
    testing_support::LogCapture log;
    auto backend = AudioDevice::Backend();
    if (backend->name() != "null") return 2;
    if (!log.Contains("sounds are silent")) return 3;
    // The silent backend still keeps time.
    auto voice = backend->CreateVoice();
    // 100 samples at 100 Hz last a second, so the voice must still be playing when it is asked
    // right after Play.
    backend->SetClip(voice, std::make_shared<AudioClip>("c", 1, 100, std::vector<std::int16_t>(100, 0)));
    backend->Play(voice);
    return backend->IsPlaying(voice) ? 0 : 4;
  });
  EXPECT_EQ(code, 0) << "2: not the silent backend, 3: no log line, 4: not playing";
}

TEST(OpenAlOutput, WithoutASoundCardTheLibrariesKeepOffTheTerminal) {
  testing_support::TempDir dir;
  const std::filesystem::path terminal = dir / "stderr.txt", openAlLog = dir / "openal.log";
  const int code = RunInChild([&] {
    // ALSA, and a card that no machine has.
    setenv("ALSOFT_DRIVERS", "alsa", 1);
    setenv("ALSOFT_CONF", "/nonexistent/alsoft.conf", 1);
    setenv("ALSA_CARD", "NoSuchCard", 1);
    int fd = open(terminal.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Replacing the descriptor itself also catches what C libraries write to stderr, which
    // swapping a C++ stream would miss.
    if (fd < 0 || dup2(fd, STDERR_FILENO) < 0) return 2;
    testing_support::LogCapture log;
    // Has to come before the backend is first asked for, because the libraries print their
    // complaints while a device is being opened.
    AudioLibraryLog::RouteAwayFromTerminal(openAlLog);
    if (AudioDevice::Backend()->name() != "null") return 3;
    std::fflush(nullptr);  // the child ends without the flush of a normal exit
    return log.Contains("ALSA: ") ? 0 : 4;
  });
  ASSERT_EQ(code, 0) << "2: no stderr capture, 3: a device opened, 4: ALSA's lines missed the debug log";
  const std::string written = testing_support::ReadFile(terminal);
  EXPECT_EQ(written.find("ALSA lib"), std::string::npos) << written;
  EXPECT_EQ(written.find("AL lib"), std::string::npos) << written;
  // The engine's own warning must still get through, which also shows that the capture worked and
  // the two checks above did not pass on an empty file.
  EXPECT_NE(written.find("sounds are silent"), std::string::npos) << "one warning says so: " << written;
  EXPECT_NE(testing_support::ReadFile(openAlLog).find("(EE)"), std::string::npos) << "OpenAL's log is in its file";
}

}  // namespace
