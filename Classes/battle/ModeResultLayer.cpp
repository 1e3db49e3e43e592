/*
 * Builds the shared parts of a result window on its first entry and keeps them locked until the
 * timed sequence ends. onEnter makes the window the scene's current layer, then drawFrame lets the
 * subclass add its pieces and start the sequence. aniEnd sets done_, on which the touch state
 * after a re-entry and the back key both depend. A subclass that shows an outcome calls
 * addOutcomeAnimation before resultTextAni2, which plays the animation made there.
 */
#include "battle/ModeResultLayer.h"

#include "battle/ResultBackdrop.h"

#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/SceneId.h"

bool ModeResultLayer::initWithType(int type) {
  if (!CommonLayer::init()) return false;
  type_ = type;
  return true;
}

void ModeResultLayer::onEnter() {
  // In place of the base's step: the battle shows through, untouchable.
  engine::Layer::onEnter();
  if (CommonScene* scene = getRunningScene()) {
    // The layer below has to be fetched before setCurrentLayer, after which the scene's current
    // layer is this window.
    if (CommonLayer* below = scene->getCurrentLayer()) below->setTouchEnabled(false);
    scene->setCurrentLayer(this);
    scene->setTouchEnabled(false);
  }
  setVisible(true);
  // A later entry keeps the pieces already built, so the music stops and the opening sound and the
  // sequence start just once.
  if (!built_) {
    built_ = true;
    const engine::Size size = engine::Director::getInstance()->getWinSize();
    content_ = engine::Layer::create();
    addChild(content_);
    menu_ = engine::Menu::create();
    menu_->setPosition(0.0f, 0.0f);
    addChild(menu_, 1);
    ResultBackdrop::add(content_, content_, resultTexts_);

    engine::Sprite* normal = nullptr;
    engine::Sprite* pressed = nullptr;
    GameUtil::createButton("common_button.png",
                           GameUtil::getFileName2MultiLanguage("text_check.png"), &normal, &pressed,
                           nullptr);
    button_ = engine::MenuItemSprite::create(
        normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
    button_->setPosition(size.width * 0.5f, 30.0f);
    button_->setEnabled(false);
    menu_->addChild(button_);
    SoundManager* sound = SoundManager::getInstance();
    sound->stopSoundBGM();
    sound->playSound(openingSound());
    drawFrame();
  }
  // Touch follows done_, so a window entered again after its sequence is usable at once, and one
  // still playing stays locked.
  setTouchEnabled(done_);
}

void ModeResultLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // The menu is null until the first onEnter has built it.
  if (menu_) menu_->setTouchEnabled(enabled);
}

void ModeResultLayer::resultTextAni(const char* skin) {
  for (int n = 0; n < 2; ++n) {
    resultTexts_[n]->setVisible(true);
    resultTexts_[n]->clearTracks();
    resultTexts_[n]->setSkin(skin);
    resultTexts_[n]->setAnimation(0, n == 0 ? "animation1" : "animation2", false);
  }
}

void ModeResultLayer::addOutcomeAnimation() {
  const engine::Size size = engine::Director::getInstance()->getWinSize();
  outcome_ =
      engine::SkeletonAnimation::createWithFile("result_battle.json", "result_battle.atlas", 0.5f);
  outcome_->setPosition(size.width * 0.5f, size.height * 0.5f);
  outcome_->setVisible(false);
  content_->addChild(outcome_);
}

void ModeResultLayer::resultTextAni2(bool won) {
  outcome_->setVisible(true);
  outcome_->setSkin(GameUtil::getFileName2MultiLanguage(won ? "win" : "lose"));
  outcome_->setAnimation(0, "animation", false);
}

void ModeResultLayer::aniEnd() {
  done_ = true;
  setTouchEnabled(true);
  if (button_) button_->setEnabled(true);
}

void ModeResultLayer::menuButtonClicked(engine::Ref*) {
  SoundManager::getInstance()->playSound(kButtonSound);
  goHome();
}

void ModeResultLayer::goHome() {
  // Touch goes off first, so a second tap cannot ask for the hub again during the change of scene.
  setTouchEnabled(false);
  if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Hub);
}

bool ModeResultLayer::keyBackClicked() {
  if (!done_ || !GameUtil::keyBackClickedEnable(this)) return false;
  goHome();
  return true;
}
