/*
 * Finds or creates the audio source for a clip name, applies the play settings and starts it if
 * the player's switch allows. Sound effects and music take the same path through GetSource but use
 * separate maps. Awake prepares the two background tracks and the two looping effects, and the
 * in-game, out-game, water and bubble calls then work on those kept sources without a lookup.
 */
#include "game/audio/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Properties.h"
#include "engine/io/Resources.h"
#include "game/record/UserData.h"

SoundManager* SoundManager::instance = nullptr;

namespace {

// Read from the player record on each call, so a changed switch affects the next play; it does not
// by itself pause a source that is already playing.
bool SoundOn() { return UserData::Instance().soundOn; }
bool MusicOn() { return UserData::Instance().musicOn; }

}  // namespace

void SoundManager::Configure(const engine::Properties& properties) {
  // The scene may name other music than the defaults.
  soundBackgroundOut = properties.String("soundBackgroundOut", soundBackgroundOut);
  soundBackgroundIn = properties.String("soundBackgroundIn", soundBackgroundIn);
}

// Reads the current members, so names set by Configure are included. With the defaults, bg_01
// appears twice, once for each background.
std::vector<std::string> SoundManager::AllClips() const {
  return {
      soundBackgroundOut, soundBackgroundIn,   soundWaterDrop,  soundBubbleFill,        soundButton,     soundBack,
      soundExplode,       soundCatchStar1,     soundCatchStar2, soundCatchStar3,        soundCatchCrown, soundGet1Star,
      soundGet2Star,      soundGet3Star,       soundGetCrown,   soundGetCongrat,        soundWin,        soundLose,
      soundCollectStar,   soundUnlockCategory, soundPopup,      soundCollectStarIngame, soundTrivia,     soundLoading};
}

void SoundManager::Awake() {
  // The first manager stays; a later one destroys its own object before it makes any sources.
  if (instance && instance != this) {
    engine::GameObject::Destroy(gameObject());
    return;
  }
  instance = this;
  // Set up before any screen shows, so that the first one picks its music.
  audioIngame = PlayMusic(soundBackgroundIn, true, 1, 1);
  // With the default names both calls find the same bg_01 source, so both fields refer to it.
  audioOutgame = PlayMusic(soundBackgroundOut, true, 1, 1);
  audioWaterDrop = PlaySoundFX(soundWaterDrop, true, 1, 1, 0);
  audioBubbleFill = PlaySoundFX(soundBubbleFill, true, 1, 1, 0);
  // The loops were started only to create and set up their sources; PlayWaterDrop and
  // PlayBubbleFill do not create them and do nothing without them.
  StopWaterDrop();
  StopBubbleFill();
}

void SoundManager::OnDestroy() {
  // A duplicate destroyed by Awake must not clear the pointer to the manager that stays.
  if (instance == this) instance = nullptr;
}

void SoundManager::LoadAudioClip(engine::AudioSource& source, const std::string& path) {
  source.SetClip(engine::Resources::Load<engine::AudioClip>(std::string(SOUND_FOLDER) + path));
}

engine::AudioSource* SoundManager::GetSource(
    std::map<std::string, engine::Ref<engine::AudioSource>, std::less<>>& sources, const std::string& path) {
  // An entry whose source is gone counts as missing: a new source is made and takes its place in
  // the map.
  if (auto it = sources.find(path); it != sources.end() && it->second) return it->second.Get();
  auto* source = gameObject()->AddComponent<engine::AudioSource>();
  LoadAudioClip(*source, path);
  sources[path] = source;
  return source;
}

engine::AudioSource* SoundManager::GetSoundFX(const std::string& path) { return GetSource(soundDic, path); }
engine::AudioSource* SoundManager::GetMusic(const std::string& path) { return GetSource(musicDic, path); }

engine::AudioSource* SoundManager::PlaySoundFX(const std::string& path, bool isLoop, float volume, float pitch,
                                               float delay) {
  engine::AudioSource* source = GetSoundFX(path);
  source->SetVolume(volume);
  source->SetLoop(isLoop);
  source->SetPitch(pitch);
  // Volume, loop and pitch are set even when nothing is started. A loop already playing is left to
  // run, while a one-shot gets a new Play call.
  if (!SoundOn() || (source->isPlaying() && isLoop)) return source;
  if (delay <= 0) {
    source->Play();
  } else {
    StartSequence(DelayPlay(source, delay));
  }
  return source;
}

// Takes a Ref because the source may be destroyed during the wait; it is tested again before
// playing.
engine::Sequence SoundManager::DelayPlay(engine::Ref<engine::AudioSource> source, float delay) {
  co_await engine::Wait(delay);
  if (source) source->Play();
}

engine::AudioSource* SoundManager::PlayMusic(const std::string& path, bool isLoop, float volume, float pitch) {
  engine::AudioSource* source = GetMusic(path);
  source->SetVolume(volume);
  source->SetLoop(isLoop);
  source->SetPitch(pitch);
  if (MusicOn() && !source->isPlaying()) source->Play();
  return source;
}

void SoundManager::PauseIfPlaying(engine::AudioSource* source) {
  if (source && source->isPlaying()) source->Pause();
}

void SoundManager::PlaySoundInGame() {
  if (!MusicOn()) return;
  // When both fields hold one source, this pauses it and the next line starts it again.
  PauseIfPlaying(audioOutgame.Get());
  if (audioIngame && !audioIngame->isPlaying()) audioIngame->Play();
}

void SoundManager::PlaySoundOutGame() {
  if (!MusicOn()) return;
  PauseIfPlaying(audioIngame.Get());
  if (audioOutgame && !audioOutgame->isPlaying()) audioOutgame->Play();
}

void SoundManager::PlayLoopWithPitch(engine::AudioSource* source, float pitch) {
  if (!source || !SoundOn()) return;
  if (!source->isPlaying()) source->Play();
  // Set on each call, so repeated calls can bend the pitch of a running loop without restarting
  // it.
  source->SetPitch(pitch);
}

void SoundManager::PlayWaterDrop(float pitch) { PlayLoopWithPitch(audioWaterDrop.Get(), pitch); }
void SoundManager::StopWaterDrop() { PauseIfPlaying(audioWaterDrop.Get()); }
void SoundManager::PlayBubbleFill(float pitch) { PlayLoopWithPitch(audioBubbleFill.Get(), pitch); }
void SoundManager::StopBubbleFill() { PauseIfPlaying(audioBubbleFill.Get()); }

void SoundManager::StopSoundFX(const std::string& path) { PauseIfPlaying(GetSoundFX(path)); }
void SoundManager::StopMusic(const std::string& path) { PauseIfPlaying(GetMusic(path)); }

// Reaches the water and bubble loops as well, since they are made through PlaySoundFX and sit in
// this map.
void SoundManager::StopAllSoundFX() {
  for (auto& [name, source] : soundDic) PauseIfPlaying(source.Get());
}

void SoundManager::StopAllMusic() {
  for (auto& [name, source] : musicDic) PauseIfPlaying(source.Get());
}
