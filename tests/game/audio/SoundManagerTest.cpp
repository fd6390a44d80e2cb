/*
 * Runs the whole game in a harness and checks the sound manager's effects, pour loops and music
 * channels through the audio sources it hands out. Each test starts the game, requests sounds,
 * lets game time pass and then reads the playing state, time, pitch and volume. The sound and
 * music switches live in the shared player record, and the tests set them there directly. Scene
 * changes and test levels have to be added before the game starts, because the start is what loads
 * the scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "game/audio/SoundManager.h"
#include "game/record/UserData.h"
#include "game/shell/Brimble.h"
#include "testing/TestSupport.h"
#include "testing/game/PourFixture.h"

using testing_support::GameHarness;

namespace {

// The callers start the game first, since the manager is reached through its static instance.
SoundManager& Sounds() {
  EXPECT_NE(SoundManager::instance, nullptr);
  return *SoundManager::instance;
}

// The shipped scene with the in-game music set to its own clip, so the two
// music channels are two sources.
void UseOwnInGameMusic(GameHarness& game, const std::string& clip) {
  // The scene is patched as text, so the entry must match character for character; an added field
  // or different spacing trips the assertion below. The edited copy is then registered under the
  // shipped scene's path, which has to happen before the game starts.
  std::string scene = testing_support::ReadFile(testing_support::SourceDir() / "assets/Scenes/Game.json");
  const std::string plain = R"({ "type": "SoundManager" })";
  std::string::size_type at = scene.find(plain);
  ASSERT_NE(at, std::string::npos) << "the scene's sound manager entry changed";
  scene.replace(at, plain.size(), R"({ "type": "SoundManager", "soundBackgroundIn": ")" + clip + R"(" })");
  game.AddContent("Scenes/Game.json", scene);
}

// The generated sounds against the clips the sound manager names.
TEST(SoundManager, EveryClipTheGamePlaysIsShipped) {
  GameHarness game;
  game.Start();
  const std::vector<std::string> clips = Sounds().AllClips();
  ASSERT_FALSE(clips.empty());
  for (const std::string& clip : clips) {
    // Clip names carry no folder, so the lookup adds the manager's folder, and a misspelt name or
    // a file that was never generated shows up as a null clip.
    EXPECT_NE(engine::Resources::Load<engine::AudioClip>(std::string(SoundManager::SOUND_FOLDER) + clip), nullptr)
        << clip;
  }
}

TEST(SoundManager, SoundOffSetsTheSourceButPlaysNothing) {
  GameHarness game;
  game.Start();
  UserData::Instance().soundOn = false;
  SoundManager& sounds = Sounds();

  // The arguments after the clip are loop, volume, pitch and delay. A source comes back even with
  // sound off, so callers can keep using the result.
  engine::AudioSource* source = sounds.PlaySoundFX(sounds.soundWin, true, 0.4f, 1.5f, 0);
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume(), 0.4f);
  EXPECT_FLOAT_EQ(source->pitch(), 1.5f);
  EXPECT_TRUE(source->loop());
  engine::AudioSource* delayed = sounds.PlaySoundFX(sounds.soundLose, false, 1, 1, 0.2f);
  sounds.PlayWaterDrop(2.5f);
  sounds.PlayBubbleFill(1.2f);
  // Waiting 0.5 s goes past the 0.2 s delay, so the delayed effect is shown to be suppressed
  // rather than merely still waiting.
  game.Seconds(0.5f);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_FALSE(delayed->isPlaying());
  EXPECT_FALSE(sounds.audioWaterDrop->isPlaying());
  EXPECT_FALSE(sounds.audioBubbleFill->isPlaying());
  // Unlike the effects above, which take their settings while muted, the water loop must not even
  // receive the pitch of 2.5.
  EXPECT_NE(sounds.audioWaterDrop->pitch(), 2.5f) << "nothing at all happens to the water sound";
}

TEST(SoundManager, LoopingEffectsGoOnAndOneShotsStartAgain) {
  GameHarness game;
  game.Start();
  SoundManager& sounds = Sounds();

  engine::AudioSource* loop = sounds.PlaySoundFX(sounds.soundGetCongrat, true, 1, 1, 0);
  engine::AudioSource* shot = sounds.PlaySoundFX(sounds.soundCatchCrown, false, 1, 1, 0);
  game.Seconds(0.5f);
  ASSERT_TRUE(loop->isPlaying());
  ASSERT_TRUE(shot->isPlaying());
  // The time is taken before the repeat calls and no frame runs in between, so a loop that simply
  // goes on must still show exactly this value, while a restarted one would drop to about 0.
  float loopTime = loop->time();
  ASSERT_GT(loopTime, 0.4f);
  ASSERT_GT(shot->time(), 0.4f);

  EXPECT_EQ(sounds.PlaySoundFX(sounds.soundGetCongrat, true, 0.5f, 1.2f, 0), loop) << "one source per clip";
  // The same source comes back for the same clip, so a repeated one-shot cuts off its earlier
  // playback instead of overlapping it.
  EXPECT_EQ(sounds.PlaySoundFX(sounds.soundCatchCrown, false, 1, 1, 0), shot);
  EXPECT_FLOAT_EQ(loop->time(), loopTime) << "a playing loop is not restarted";
  EXPECT_FLOAT_EQ(loop->volume(), 0.5f) << "but takes the new settings";
  EXPECT_FLOAT_EQ(loop->pitch(), 1.2f);
  EXPECT_LT(shot->time(), 0.05f) << "a one-shot starts again from the beginning";
  EXPECT_TRUE(shot->isPlaying());
}

TEST(SoundManager, DelayedEffectStartsThatMuchLater) {
  GameHarness game;
  game.Start();
  SoundManager& sounds = Sounds();
  engine::AudioSource* congrat = sounds.PlaySoundFX(sounds.soundGetCongrat, false, 1, 1, 0.6f);
  EXPECT_FALSE(congrat->isPlaying());
  // At 60 frames a second 0.6 s is 36 frames; checking after 35 and after 37 brackets the start
  // with one frame of slack on each side.
  game.Frames(35);
  EXPECT_FALSE(congrat->isPlaying()) << "too early";
  game.Frames(2);
  EXPECT_TRUE(congrat->isPlaying()) << "0.6 s later";
}

TEST(SoundManager, LoopingPourSoundsFollowTheirPitchAndPause) {
  GameHarness game;
  game.Start();
  SoundManager& sounds = Sounds();
  ASSERT_TRUE(sounds.audioBubbleFill);
  EXPECT_FALSE(sounds.audioBubbleFill->isPlaying()) << "the loops exist paused";
  EXPECT_FALSE(sounds.audioWaterDrop->isPlaying());

  sounds.PlayBubbleFill(0.5f);
  game.Frames(10);
  // A pour calls this repeatedly with a changing pitch. The ten frames before it move the playback
  // position past 0.05 s, and the second call may change the pitch but not rewind the loop.
  sounds.PlayBubbleFill(0.8f);
  EXPECT_TRUE(sounds.audioBubbleFill->isPlaying());
  EXPECT_FLOAT_EQ(sounds.audioBubbleFill->pitch(), 0.8f);
  EXPECT_GT(sounds.audioBubbleFill->time(), 0.05f) << "going on, not restarted";
  sounds.StopBubbleFill();
  EXPECT_FALSE(sounds.audioBubbleFill->isPlaying());
}

TEST(SoundManager, MusicFollowsTheScreens) {
  GameHarness game;
  UseOwnInGameMusic(game, "effect_crown_1");
  pour_fixture::AddContent(game);
  game.Start();
  SoundManager& sounds = Sounds();
  // Without a clip of its own the in-game channel is the same source as the menu's, and the checks
  // that one plays while the other is silent would contradict each other.
  ASSERT_NE(sounds.audioIngame, sounds.audioOutgame);
  game.Frames(2);
  EXPECT_TRUE(sounds.audioOutgame->isPlaying()) << "the menu plays the out-of-game music";
  EXPECT_FALSE(sounds.audioIngame->isPlaying());

  pour_fixture::StartLevel(game, 1);
  game.Frames(2);
  EXPECT_TRUE(sounds.audioIngame->isPlaying()) << "a level plays the in-game music";
  EXPECT_FALSE(sounds.audioOutgame->isPlaying());

  // Asking for one channel also silences the other, at once and without a frame passing.
  sounds.PlaySoundOutGame();
  EXPECT_TRUE(sounds.audioOutgame->isPlaying());
  EXPECT_FALSE(sounds.audioIngame->isPlaying());
  sounds.StopAllMusic();
  EXPECT_FALSE(sounds.audioOutgame->isPlaying());
  EXPECT_FALSE(sounds.audioIngame->isPlaying());
}

// Stopping music pauses it: a screen change takes the music up where it was.
TEST(SoundManager, MusicGoesOnWhereItWasAcrossScreenChanges) {
  // Both setups are needed: with one shared source the music must run on through the change, with
  // two the menu's source must keep its position while it is paused.
  for (bool ownInGameMusic : {false, true}) {
    SCOPED_TRACE(ownInGameMusic ? "a clip for each channel" : "both channels on one clip");
    GameHarness game;
    if (ownInGameMusic) UseOwnInGameMusic(game, "effect_crown_1");
    pour_fixture::AddContent(game);
    game.Start();
    SoundManager& sounds = Sounds();
    EXPECT_EQ(sounds.audioIngame == sounds.audioOutgame, !ownInGameMusic);
    game.Seconds(0.5f);
    ASSERT_TRUE(sounds.audioOutgame->isPlaying());
    const float menuTime = sounds.audioOutgame->time();
    ASSERT_GT(menuTime, 0.4f);

    pour_fixture::StartLevel(game, 1);
    EXPECT_TRUE(sounds.audioIngame->isPlaying());
    if (!ownInGameMusic) {
      EXPECT_GE(sounds.audioIngame->time(), menuTime) << "the one music went on";
    }
    game.Seconds(0.25f);
    game.controller().BackToMain();
    EXPECT_TRUE(sounds.audioOutgame->isPlaying());
    // After 0.25 s in the level a shared source has moved on, and 0.2 s is required to leave room
    // for rounding to frames. A separate menu source stood still meanwhile, so it only has to be
    // no earlier than before.
    EXPECT_GE(sounds.audioOutgame->time(), ownInGameMusic ? menuTime : menuTime + 0.2f)
        << "back where the menu music was, not at its start";
  }
}

TEST(SoundManager, MusicOffPlaysNoMusicWhateverTheScreen) {
  GameHarness game;
  UseOwnInGameMusic(game, "effect_crown_1");
  pour_fixture::AddContent(game);
  // The switch as the player left it in the saved record.
  UserData::Instance().musicOn = false;
  // The record is saved before the start so that loading it brings back the switched-off value.
  UserData::Save();
  game.Start();
  SoundManager& sounds = Sounds();
  // If the start had lost the setting, the silence checked below would say nothing about the
  // switch, so the test stops here.
  ASSERT_FALSE(UserData::Instance().musicOn);
  game.Frames(2);
  EXPECT_FALSE(sounds.audioOutgame->isPlaying());
  pour_fixture::StartLevel(game, 1);
  game.Frames(2);
  EXPECT_FALSE(sounds.audioIngame->isPlaying());
  EXPECT_FALSE(sounds.audioOutgame->isPlaying());
  // A direct request is refused as well, not just the music that a screen change would bring.
  sounds.PlaySoundInGame();
  EXPECT_FALSE(sounds.audioIngame->isPlaying());

  UserData::Instance().musicOn = true;
  // The switch is written straight into the record, so a play request follows to bring the music
  // up.
  sounds.PlaySoundOutGame();
  EXPECT_TRUE(sounds.audioOutgame->isPlaying()) << "switched on, the menu music starts";
}

}  // namespace
