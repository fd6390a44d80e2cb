/*
 * Checks when an AudioSource counts as playing and where its position stands, without a sound card
 * or real waiting. Each test starts playback, advances the World by a number of frames and then
 * asks the source, whose silent backend follows the same clock. A clip therefore ends after an
 * exact number of steps, and the tests look a few frames to either side of that point. Volume and
 * mute are read back from the backend's voice instead.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace engine;

namespace {

// The frame sums below count on the manual clock moving 1/60 s a step, so Step(18) is 0.3 s.
constexpr int FPS = 60;

// Just the length matters, so the samples are zeros. At the default 1000 Hz one sample lasts 1 ms:
// Silence(0.25f) holds 250 of them.
std::shared_ptr<AudioClip> Silence(float seconds, int frequency = 1000) {
  return std::make_shared<AudioClip>("clip", 1, frequency,
                                     std::vector<std::int16_t>(static_cast<std::size_t>(seconds * frequency), 0));
}

// A World on the manual clock and the silent backend timed by it.
class AudioSourceTest : public ::testing::Test {
 protected:
  AudioSourceTest() : backend_(std::make_shared<NullAudioBackend>()) { AudioDevice::UseBackend(backend_); }
  // The body runs before the members are destroyed, so the device is shut down while the world and
  // its sources still exist.
  ~AudioSourceTest() override { AudioDevice::Shutdown(); }

  // The clip is set after the component was added to an active object, so enabling finds no clip
  // and playback waits for the test to call Play.
  AudioSource* MakeSource(std::shared_ptr<AudioClip> clip) {
    auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
    source->SetClip(std::move(clip));
    return source;
  }

  // Declared first, so the world exists before the constructor body installs the backend, and is
  // destroyed after backend_ is released.
  World world_;
  std::shared_ptr<NullAudioBackend> backend_;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthDividedByPitch) {
  for (float pitch : {1.0f, 2.0f, 0.5f}) {
    SCOPED_TRACE(pitch);
    AudioSource* source = MakeSource(Silence(1));
    source->SetPitch(pitch);
    source->Play();
    // A one-second clip lasts 60 frames at pitch 1, 30 at 2 and 120 at 0.5. The checks sit 3
    // frames before the end and 1 after it, so rounding at the exact end cannot decide them. At
    // pitch 2, 27 frames put the position at 27 * 2 / 60 = 0.9 s.
    const int frames = static_cast<int>(FPS / pitch);
    world_.Step(frames - 3);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), (frames - 3) * pitch / FPS, 1e-3);
    world_.Step(4);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->time(), 0);  // a finished clip is back at its start
  }
}

TEST_F(AudioSourceTest, PlayRestartsAClipThatIsStillPlaying) {
  AudioSource* source = MakeSource(Silence(1));
  source->Play();
  world_.Step(36);  // 0.6 s in
  source->Play();
  EXPECT_NEAR(source->time(), 0, 1e-4);
  world_.Step(57);  // 1.55 s after the first Play: the restarted clip still runs
  EXPECT_TRUE(source->isPlaying());
  // 57 + 6 = 63 frames since the second Play make 1.05 s, past the end of the one-second clip.
  world_.Step(6);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, LoopKeepsPlayingAndWraps) {
  AudioSource* source = MakeSource(Silence(0.5f));
  source->SetLoop(true);
  source->Play();
  world_.Step(2 * FPS + 6);  // 2.1 s: four loops and a bit
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0.1f, 1e-3);
  source->SetLoop(false);  // the current pass is the last
  // The position is 0.1 s into a 0.5 s pass, so 24 frames are left and 30 steps go past its end.
  world_.Step(FPS / 2);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  AudioSource* source = MakeSource(Silence(1));
  source->Play();
  world_.Step(18);  // 0.3 s
  source->Pause();
  EXPECT_FALSE(source->isPlaying());
  // A full second passes while paused, longer than the 0.7 s the clip has left. A position taken
  // from the clock alone would be past the end.
  world_.Step(FPS);
  EXPECT_NEAR(source->time(), 0.3f, 1e-3);
  source->UnPause();
  EXPECT_TRUE(source->isPlaying());
  world_.Step(40);  // 0.3 + 0.667
  EXPECT_TRUE(source->isPlaying());
  // Frames spent playing are 18 + 40 + 3 = 61, or 1.017 s; the 60 paused ones do not count.
  world_.Step(3);
  EXPECT_FALSE(source->isPlaying());

  source->UnPause();  // nothing is paused: stays quiet
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PlayGoesOnWithAPausedClipFromWhereItWas) {
  // Slightly over a second, so that 60 played frames (1.0 s) are still inside the clip and the
  // 61st (1.017 s) is outside. With exactly one second the check would fall on the end itself.
  AudioSource* source = MakeSource(Silence(1.01f));
  source->Play();
  world_.Step(18);  // 0.3 s
  source->Pause();
  world_.Step(FPS);
  source->Play();
  EXPECT_NEAR(source->time(), 0.3f, 1e-3);
  world_.Step(42);  // 0.3 + 0.7: the last frame of the clip
  EXPECT_TRUE(source->isPlaying());
  world_.Step(1);
  EXPECT_FALSE(source->isPlaying());

  source->Play();  // over and done: from the beginning again
  EXPECT_TRUE(source->isPlaying());
  EXPECT_NEAR(source->time(), 0, 1e-4);
  source->Pause();
  source->Stop();
  source->Play();  // a stop rewinds, whatever came before
  EXPECT_NEAR(source->time(), 0, 1e-4);
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheMainClip) {
  AudioSource* source = MakeSource(Silence(1));
  source->PlayOneShot(Silence(0.25f), 0.5f);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->time(), 0);  // the main clip is not playing
  // 0.25 s is 15 frames, and one more steps past the end. isPlaying() counts one-shots, while
  // time() reports the main clip alone.
  world_.Step(FPS / 4 + 1);
  EXPECT_FALSE(source->isPlaying());

  source->Play();
  source->PlayOneShot(Silence(2));
  world_.Step(FPS + 1);  // the main clip is over, the one-shot is not
  EXPECT_TRUE(source->isPlaying());
  // Stop ends the one-shot as well, though it has nearly a second left.
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachTheVoice) {
  AudioSource* source = MakeSource(Silence(1));
  source->SetVolume(0.4f);
  source->Play();
  ASSERT_EQ(backend_->VoiceIds().size(), 1u);
  // Just one voice exists at this point, so the first id is the one that plays the main clip.
  AudioBackend::VoiceId voice = backend_->VoiceIds()[0];
  EXPECT_FLOAT_EQ(backend_->GetGain(voice), 0.4f);
  source->SetMute(true);
  EXPECT_FLOAT_EQ(backend_->GetGain(voice), 0.0f);
  source->SetMute(false);
  source->SetVolume(3);  // clamped
  EXPECT_FLOAT_EQ(backend_->GetGain(voice), 1.0f);
}

TEST_F(AudioSourceTest, EnablingPlaysOnAwakeAndDisablingStops) {
  GameObject* object = GameObject::Create("speaker");
  // The object is inactive while the component is added, so its clip is in place before the first
  // enabling, which is what starts playback.
  object->SetActive(false);
  auto* source = object->AddComponent<AudioSource>();
  source->SetClip(Silence(1));
  EXPECT_FALSE(source->isPlaying());
  object->SetActive(true);
  EXPECT_TRUE(source->isPlaying());
  object->SetActive(false);
  EXPECT_FALSE(source->isPlaying());

  // Play on awake is on by default, as the check above relies on. Switched off, enabling the same
  // object again starts nothing.
  source->SetPlayOnAwake(false);
  object->SetActive(true);
  EXPECT_FALSE(source->isPlaying());
}

}  // namespace
