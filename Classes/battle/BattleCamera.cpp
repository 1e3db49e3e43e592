/*
 * Moves and scales the battle layer and adds short-lived effects to the scene's layers. One stored
 * focus callback drives the zoom: skillSFX replaces it, runs the zoom and then starts a timer that
 * keeps re-reading it, while an empty callback means zoomed out. Shake and zoom both act on the
 * battle layer's position, so shake gives way to a running action and skillSFX stops one.
 */
#include "battle/BattleCamera.h"

#include <algorithm>

#include "battle/BattleRandom.h"
#include "core/GameConstants.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace {

constexpr float kLayoutWidth = kDesignWidth;
constexpr float kLayoutHeight = kDesignHeight;
constexpr float kZoomScale = 1.3f;
constexpr float kZoomSeconds = 0.1f;
constexpr float kFollowInterval = 0.1f;
constexpr float kZoomLimit = 0.3f;
constexpr int kZoomSound = SoundId_SkillStart;
constexpr float kShakeStep = 1.0f / 30.0f;
constexpr int kFlashZOrder = 3;
constexpr int kFocusLineZOrder = 2;
// Names the follow timer on the battle layer; schedule and unschedule must use the same key, or an
// old timer would go on.
const char* const kFollowKey = "battleLayerPositionChange2SkillSFX";

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

BattleCamera::BattleCamera(const Layers& layers, BattleRandom& cosmetic)
    : layers_(layers), cosmetic_(cosmetic) {}

BattleCamera::~BattleCamera() {
  // The timer's lambda holds this, so it must not outlive the camera.
  if (layers_.battle) layers_.battle->unschedule(kFollowKey);
}

void BattleCamera::shake(float seconds, float strength) {
  engine::Layer* battle = layers_.battle;
  // During another move the position read below would be a passing one, and the shake would end
  // there.
  if (battle->getNumberOfRunningActions() > 0) return;
  const engine::Vec2 home = battle->getPosition();
  // Strength 4.8 gives spread 4 and offsets of -4 to 4 (next() % 9 - 4); strength 0.5 is raised to
  // 1.
  const int spread = std::max(1, static_cast<int>(strength));
  std::vector<engine::FiniteTimeAction*> steps;
  for (float t = 0.0f; t < seconds; t += kShakeStep) {
    const float dx = static_cast<float>(cosmetic_.next() % (2 * spread + 1) - spread);
    const float dy = static_cast<float>(cosmetic_.next() % (2 * spread + 1) - spread);
    steps.push_back(engine::MoveTo::create(kShakeStep, home + engine::Vec2(dx, dy)));
  }
  // Offsets count from home, so this step undoes the last one whatever was drawn.
  steps.push_back(engine::MoveTo::create(kShakeStep, home));
  battle->runAction(engine::Sequence::create(steps));
}

// Centres the focus in the window, within -0.3 window sizes and 0. With a window 960 wide and a
// layout of 480 the factor is 2.6: focus x 240 gives 480 - 624 = -144, focus x 400 gives -560,
// held at -288. Needs focus_ set, as calling an empty std::function throws.
engine::Vec2 BattleCamera::zoomedPosition() const {
  const engine::Size size = window();
  const float toWindow = size.width / kLayoutWidth * kZoomScale;
  const engine::Vec2 focus = focus_() * toWindow;
  const float x = std::clamp(size.width * 0.5f - focus.x, -kZoomLimit * size.width, 0.0f);
  const float y = std::clamp(size.height * 0.5f - focus.y, -kZoomLimit * size.height, 0.0f);
  return {x, y};
}

void BattleCamera::skillSFX(FocusPoint focus) {
  engine::Layer* battle = layers_.battle;
  // Also drops a zoom whose closing callback has not run yet, which would otherwise start the
  // follow timer after this call.
  battle->stopAllActions();
  battle->unschedule(kFollowKey);
  focus_ = std::move(focus);
  if (!focus_) {
    battle->runAction(engine::Spawn::create(
        engine::ScaleTo::create(kZoomSeconds, 1.0f),
        engine::EaseIn::create(engine::MoveTo::create(kZoomSeconds, engine::Vec2()), 4.0f)));
    return;
  }
  SoundManager::getInstance()->playSound(kZoomSound);
  // Following starts once the move is done; earlier, the timer's setPosition and the MoveTo would
  // fight over the position.
  battle->runAction(engine::Sequence::create(
      engine::Spawn::create(
          engine::ScaleTo::create(kZoomSeconds, kZoomScale),
          engine::EaseOut::create(engine::MoveTo::create(kZoomSeconds, zoomedPosition()), 8.0f)),
      engine::CallFunc::create([this] {
        layers_.battle->schedule([this](float) { battleLayerPositionChange2SkillSFX(); },
                                 kFollowInterval, kFollowKey);
      })));
}

void BattleCamera::battleLayerPositionChange2SkillSFX() {
  if (!focus_) {
    layers_.battle->unschedule(kFollowKey);
    return;
  }
  layers_.battle->setPosition(zoomedPosition());
}

void BattleCamera::backGroundBlackEffect(float fadeOut, float hold, float fadeIn) {
  for (engine::Layer* layer : {layers_.backBackground, layers_.frontBackground}) {
    for (engine::Node* child : layer->getChildren()) {
      // Other kinds of child keep their opacity.
      if (!dynamic_cast<engine::SkeletonAnimation*>(child)) continue;
      child->runAction(engine::Sequence::create(engine::FadeOut::create(fadeOut),
                                                engine::DelayTime::create(hold),
                                                engine::FadeIn::create(fadeIn)));
    }
  }
}

void BattleCamera::playFocusLine(int roll) {
  if (roll < 67) {
    const engine::Color4B colour =
        roll < 34 ? engine::Color4B(255, 0, 0, 0) : engine::Color4B(255, 255, 255, 0);
    engine::LayerColor* flash =
        engine::LayerColor::create(colour, kLayoutWidth * kZoomScale, kLayoutHeight * kZoomScale);
    flash->setOpacity(0);
    layers_.battle->addChild(flash, kFlashZOrder);
    flash->runAction(engine::Sequence::create(engine::FadeTo::create(0.05f, 200),
                                              engine::FadeTo::create(0.15f, 0),
                                              engine::RemoveSelf::create()));
    return;
  }
  engine::SkeletonAnimation* lines =
      engine::SkeletonAnimation::createWithFile("focusline.json", "focusline.atlas", 0.5f);
  lines->setPosition(240.0f, 160.0f);
  lines->setAnimation(0, "animation", false);
  // On the root, so the battle layer's zoom does not carry the lines along.
  layers_.root->addChild(lines, kFocusLineZOrder);
  lines->runAction(
      engine::Sequence::create(engine::DelayTime::create(3.0f), engine::RemoveSelf::create()));
}
