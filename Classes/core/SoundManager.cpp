/*
 * Turns a numeric sound id into a file name and plays it through the audio engine as music or as
 * an effect, after checking the matching player setting. Play requests end in the two-argument
 * playSound, which drops ids without a file before touching the engine. Delayed sounds are actions
 * on the single node, so addTo must have put it on the running scene for them to fire. A looping
 * effect leaves its handle in GameData, where stopSoundLoopEffect finds it.
 */
#include "core/SoundManager.h"

#include "core/GameData.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/storage/UserDefault.h"

namespace {

constexpr float kMusicVolume = 0.5f;
constexpr float kEffectVolume = 1.0f;
// The effects preloaded by the title and unloaded by the reload; the last entry
// (142) is in neither range.
constexpr int kFirstPreloadedEffect = 10;
constexpr int kLastLoadedEffect = 141;

// The default of 0 makes a setting that was never stored count as off, as does a stored value
// other than 1.
bool isSwitchedOn(int keyIndex) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(keyIndex), 0) ==
         1;
}

}  // namespace

// The position in the list is the sound id, so the empty strings hold places: removing one would
// shift each later id. Two ids may share a file, as 6 and 7 do.
const char* const SoundManager::soundFileNameList[kSoundCount] = {
    "",
    "bgm_fieldmap_01.mp3",
    "bgm_fieldmap_02.mp3",
    "bgm_fieldmap_03.mp3",
    "bgm_fieldmap_04.mp3",
    "bgm_worldmap.mp3",
    "bgm_battle_01.mp3",
    "bgm_battle_01.mp3",
    "bgm_main_B.mp3",
    "",
    "se_battle_warning.mp3",  // 10
    "se_battle_ready.mp3",
    "se_battle_go.mp3",
    "se_game_over.mp3",
    "se_dungeon_clear.mp3",
    "se_map_box.mp3",
    "se_result_levelup.mp3",
    "se_map_run.mp3",
    "se_quest_start.mp3",
    "se_quest_complete.mp3",
    "se_menu_select_01.mp3",  // 20
    "se_menu_select_02.mp3",
    "se_map_incounter.mp3",
    "se_map_box_get.mp3",
    "se_result_gold.mp3",
    "se_result_capsule.mp3",
    "se_result_rankup.mp3",
    "se_menu_open.mp3",
    "se_gacha_effect_01.mp3",
    "se_gacha_effect_02.mp3",
    "se_gacha_result.mp3",  // 30
    // clang-format off
    "", "", "", "", "", "", "", "", "",  // 31 to 39: unused
    "", "", "", "", "", "", "", "", "", "",  // 40 to 49: unused
    "", "", "", "", "", "", "", "", "", "",  // 50 to 59: unused
    "", "", "", "", "", "", "", "", "", "",  // 60 to 69: unused
    "", "", "", "", "", "", "", "", "", "",  // 70 to 79: unused
    "", "", "", "", "", "", "", "", "", "",  // 80 to 89: unused
    "", "", "", "", "", "", "", "", "", "",  // 90 to 99: unused
    // clang-format on
    "se_attacked_weak.mp3",  // 100
    "se_attacked_strong.mp3",
    "se_attacked_fire.mp3",
    "se_attacked_water.mp3",
    "se_attacked_frost.mp3",
    "se_attacked_light.mp3",
    "se_attacked_wind.mp3",
    "se_attacked_elect.mp3",
    "se_attacked_dark.mp3",
    "se_attacked_sound.mp3",
    "se_shot_scratch.mp3",  // 110
    "se_shot_throw.mp3",
    "se_shot_shoot.mp3",
    "se_shot_frost.mp3",
    "se_shot_wind.mp3",
    "se_shot_elect.mp3",
    "se_shot_sound.mp3",
    "se_shot_buff_effect.mp3",
    "se_shot_debuff_effect.mp3",
    "se_shot_heal.mp3",
    "se_skill_start.mp3",  // 120
    "se_skill_word_of_death.mp3",
    "se_skill_typhoon.mp3",
    "se_skill_blizzard.mp3",
    "se_attacked_hp_steal.mp3",
    "se_attacked_poison.mp3",
    "se_attacked_very_strong.mp3",
    "se_shot_bomb.mp3",
    "se_shot_bubble.mp3",
    "se_shot_charge.mp3",
    "se_shot_dagger.mp3",  // 130
    "se_shot_earthquake.mp3",
    "se_shot_electric_laser.mp3",
    "se_shot_fire.mp3",
    "se_shot_flow.mp3",
    "se_shot_heal.mp3",
    "se_shot_laser.mp3",
    "se_shot_meteor.mp3",
    "se_shot_poison.mp3",
    "se_shot_rush.mp3",
    "se_shot_thunder.mp3",  // 140
    "se_skill_mez.mp3",
    "se_shot_light_arrow",
};

SoundManager* SoundManager::getInstance() {
  // Kept for the whole run: the reference made here is never released.
  static SoundManager* instance = [] {
    auto* manager = new SoundManager();
    manager->init();
    return manager;
  }();
  return instance;
}

const char* SoundManager::fileOf(int id) {
  // The range test comes first because id is then used as an index. Id 9 is in range but has an
  // empty name, and 143 is past the end; both give null.
  if (id <= 0 || id >= kSoundCount || soundFileNameList[id][0] == '\0') return nullptr;
  return soundFileNameList[id];
}

// Id 8 passes loop as true and id 10 as false. Id 0 also passes true, but fileOf then rejects it.
void SoundManager::playSound(int id) { playSound(id, id <= kLastMusicId); }

void SoundManager::playSound(int id, bool loop) {
  const char* file = fileOf(id);
  if (!file) return;
  auto* audio = engine::AudioEngine::getInstance();
  if (id <= kLastMusicId) {
    if (!isSwitchedOn(UserDefaultKey_SoundBGM)) return;
    audio->setBackgroundMusicVolume(kMusicVolume);
    audio->playBackgroundMusic(file, loop);
    return;
  }
  if (!isSwitchedOn(UserDefaultKey_SoundEFFECT)) return;
  audio->setEffectsVolume(kEffectVolume);
  unsigned handle = audio->playEffect(file, loop);
  // A single handle is kept, so a newer looping effect takes the place of the earlier one here.
  // One-shot effects leave it alone.
  if (loop) GameData::sharedDirector()->loopEffectId = static_cast<int>(handle);
}

void SoundManager::stopSoundLoopEffect() {
  engine::AudioEngine::getInstance()->stopEffect(
      static_cast<unsigned>(GameData::sharedDirector()->loopEffectId));
}

// The setting is read when the delay ends, not when the sound is requested, because the callback
// goes through playSound. The captured pointer stays valid because the instance is never released.
void SoundManager::playSoundDelay(int id, float seconds) {
  runAction(engine::Sequence::create(engine::DelayTime::create(seconds),
                                     engine::CallFunc::create([this, id] { playSound(id); })));
}

// Cancels the pending delayed sounds together, since they share this node's actions; a sound
// already started plays on.
void SoundManager::stopSoundDelay() { stopAllActions(); }

void SoundManager::addTo(engine::Node* layer) {
  // A node has one parent at a time, so it leaves the old scene first. The reference held by
  // getInstance keeps it alive in between, and a null layer leaves it detached.
  if (getParent()) removeFromParent();
  if (layer) layer->addChild(this);
}

void SoundManager::preLoadSoundEffect() {
  auto* audio = engine::AudioEngine::getInstance();
  for (int id = kFirstPreloadedEffect; id <= kLastLoadedEffect; ++id) {
    if (const char* file = fileOf(id)) audio->preloadEffect(file);
  }
  engine::logDebug("preLoadSoundEffect end");
}

void SoundManager::unLoadSoundEffect() {
  auto* audio = engine::AudioEngine::getInstance();
  // Starts at 0 rather than at the first preloaded effect, so the music names of ids 1 to 8 are
  // passed to unloadEffect too.
  for (int id = 0; id <= kLastLoadedEffect; ++id) {
    if (const char* file = fileOf(id)) audio->unloadEffect(file);
  }
  engine::logDebug("unLoadSoundEffect end");
}

void SoundManager::stopSoundBGM() { engine::AudioEngine::getInstance()->stopBackgroundMusic(); }

void SoundManager::stopSoundEffect() { engine::AudioEngine::getInstance()->stopAllEffects(); }

void SoundManager::stopSoundAll() {
  stopSoundBGM();
  stopSoundEffect();
}

namespace {

bool settingOn(int keyIndex) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(keyIndex), 0) ==
         1;
}

}  // namespace

void SoundManager::pauseSound() {
  auto* audio = engine::AudioEngine::getInstance();
  if (settingOn(UserDefaultKey_SoundBGM)) audio->pauseBackgroundMusic();
  if (settingOn(UserDefaultKey_SoundEFFECT)) audio->pauseAllEffects();
}

void SoundManager::resumeSound() {
  auto* audio = engine::AudioEngine::getInstance();
  if (settingOn(UserDefaultKey_SoundBGM)) audio->resumeBackgroundMusic();
  if (settingOn(UserDefaultKey_SoundEFFECT)) audio->resumeAllEffects();
}
