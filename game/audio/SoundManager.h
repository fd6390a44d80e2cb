/*
 * Keeps the clip names, the sources made for them and a pointer to the one manager in use.
 * Configure can replace the two background names, which has to happen before Awake turns them into
 * sources. After that, callers play a clip by name or use the calls for the background tracks and
 * the two loops, which need the sources Awake stored.
 */
#pragma once
// Plays every piece of music and every sound effect, by clip name: one audio
// source per clip and channel, made the first time the clip is asked for.
// The player's sound and music switches gate what plays; stopping pauses.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioSource;
}

class SoundManager : public engine::Behaviour {
  ENGINE_COMPONENT(SoundManager)

 public:
  // Set by Awake and null again once that manager is destroyed, so code that may run outside its
  // lifetime must test it.
  static SoundManager* instance;
  // Clips are shipped resources under this folder.
  static constexpr std::string_view SOUND_FOLDER = "Sounds/";

  void Configure(const engine::Properties& properties) override;
  void Awake() override;
  void OnDestroy() override;

  // Returns the clip's source even when the sound switch keeps it silent. A delay of 0 or less
  // plays at once; a larger one waits in a sequence first.
  engine::AudioSource* PlaySoundFX(const std::string& path, bool isLoop, float volume, float pitch, float delay);
  engine::AudioSource* PlayMusic(const std::string& path, bool isLoop, float volume, float pitch);
  // Switches between the two background tracks by pausing one and starting the other; with music
  // off it changes nothing.
  void PlaySoundInGame();
  void PlaySoundOutGame();
  void PlayWaterDrop(float pitch);
  void StopWaterDrop();
  void PlayBubbleFill(float pitch);
  void StopBubbleFill();
  void StopSoundFX(const std::string& path);
  void StopMusic(const std::string& path);
  void StopAllSoundFX();
  void StopAllMusic();
  void PlayButtonSound() { PlaySoundFX(soundButton, false, 1, 1, 0); }
  // Every clip named below, in their order: the clips the game plays.
  std::vector<std::string> AllClips() const;

  // These strings are resource names, joined to SOUND_FOLDER when loaded, so their spelling must
  // match the shipped files exactly. A new clip member also has to be added to AllClips by hand.
  std::string soundBackgroundOut = "bg_01";
  std::string soundBackgroundIn = "bg_01";
  std::string soundWaterDrop = "Water bubbling";
  std::string soundBubbleFill = "bubble_fill";
  std::string soundButton = "UI_Tap next";
  std::string soundBack = "UI_Tap back";
  std::string soundExplode = "effect_buble_burst";
  std::string soundCatchStar1 = "catch_star01";
  std::string soundCatchStar2 = "catch_star02";
  std::string soundCatchStar3 = "catch_star03";
  std::string soundCatchCrown = "catch_crowm";
  std::string soundGet1Star = "effect_star1";
  std::string soundGet2Star = "effect_star2";
  std::string soundGet3Star = "effect_star3";
  std::string soundGetCrown = "effect_crown_1";
  std::string soundGetCongrat = "effect_winning cograstulation";
  std::string soundWin = "effect_result_1";
  std::string soundLose = "Comedy effect spring 2";
  std::string soundCollectStar = "effect_star collect";
  std::string soundUnlockCategory = "effec_rankup";
  std::string soundPopup = "UI_popup";
  std::string soundCollectStarIngame = "UI_staringame_collect";
  std::string soundTrivia = "effect_writing";
  std::string soundLoading = "UI_WaterWipe_up_01";

  // Empty until Awake fills them. The same sources are also held in the maps below, so stopping
  // everything reaches these too.
  engine::Ref<engine::AudioSource> audioIngame;
  engine::Ref<engine::AudioSource> audioOutgame;
  engine::Ref<engine::AudioSource> audioWaterDrop;
  engine::Ref<engine::AudioSource> audioBubbleFill;
  // Keyed by clip name without the folder. A name used both as an effect and as music gets a
  // separate source in each map, so pausing one leaves the other playing.
  std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> soundDic;
  std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>> musicDic;

 private:
  engine::AudioSource* GetSoundFX(const std::string& path);
  engine::AudioSource* GetMusic(const std::string& path);
  engine::AudioSource* GetSource(std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>>& sources,
                                 const std::string& path);
  void LoadAudioClip(engine::AudioSource& source, const std::string& path);
  engine::Sequence DelayPlay(engine::Ref<engine::AudioSource> source, float delay);
  static void PauseIfPlaying(engine::AudioSource* source);
  static void PlayLoopWithPitch(engine::AudioSource* source, float pitch);
};
