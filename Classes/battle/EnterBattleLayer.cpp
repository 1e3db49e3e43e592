/*
 * Picks an opening from the encounter grade held in GameData and plays it as timed actions run on
 * the layer itself. play() either shows a warning skeleton first or goes straight to gameStart(),
 * which plays the start animation and then runs the stored callback. Both waits come from the
 * lengths of the animations, so new art changes the timing without a change here.
 */
#include "battle/EnterBattleLayer.h"

#include "core/GameData.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

constexpr int kWarningSound = SoundId_BattleWarning;
constexpr int kReadySound = SoundId_BattleReady;
constexpr int kGoSound = SoundId_BattleGo;

// The warning of an encounter grade: 1 champion, 2 boss, 3 unique.
const char* warningOf(int grade) {
  switch (grade) {
    case 1:
      return "champion_eff";
    case 2:
      return "boss_eff";
    case 3:
      return "unique_eff";
    default:
      return nullptr;
  }
}

engine::SkeletonAnimation* atCentre(engine::Node* parent, const std::string& name) {
  engine::SkeletonAnimation* animation =
      engine::SkeletonAnimation::createWithFile(name + ".json", name + ".atlas", 0.5f);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  animation->setPosition(window.width * 0.5f, window.height * 0.5f);
  parent->addChild(animation);
  return animation;
}

}  // namespace

EnterBattleLayer* EnterBattleLayer::create(std::function<void()> onReady) {
  auto* layer = new EnterBattleLayer();
  layer->onReady_ = std::move(onReady);
  return engine::autoreleasedOrNull(layer, layer->init());
}

void EnterBattleLayer::play() {
  const char* warning = warningOf(GameData::sharedDirector()->appearMonKind);
  // A grade outside 1 to 3 has no warning, so the ready-and-go begins at once.
  if (!warning) {
    gameStart();
    return;
  }
  engine::SkeletonAnimation* effect = atCentre(this, warning);
  effect->setAnimation(0, "animation", false);
  SoundManager::getInstance()->playSound(kWarningSound);
  runAction(
      engine::Sequence::create(engine::DelayTime::create(effect->getAnimationDuration("animation")),
                               engine::CallFunc::create([this] { gameStart(); })));
}

void EnterBattleLayer::playSoundReady() { SoundManager::getInstance()->playSound(kReadySound); }

void EnterBattleLayer::playSoundGo() { SoundManager::getInstance()->playSound(kGoSound); }

void EnterBattleLayer::gameStart() {
  engine::SkeletonAnimation* start = atCentre(this, "game_start");
  start->setAnimation(0, "animation1", false);
  const float length = start->getAnimationDuration("animation1");
  playSoundReady();
  // The go sound falls at 60% of the animation and the callback at its end: a 2 s animation gives
  // 1.2 s and 2.0 s.
  runAction(engine::Sequence::create(
      engine::DelayTime::create(0.6f * length), engine::CallFunc::create([this] { playSoundGo(); }),
      engine::DelayTime::create(0.4f * length), engine::CallFunc::create([this] {
        // Calling an empty std::function would throw, so a layer made without a callback just ends
        // here.
        if (onReady_) onReady_();
      })));
}
