/*
 * Freezes and resumes a battle scene around a dimmed overlay whose panel slides in at the lower
 * right. setActive(true) pauses the scene and wakes this layer again; setActive(false) slides the
 * panel out and leaves the resuming to restart(), the last action of that slide. Touches are
 * sorted by position into the chart switch, the give-up popup and closing. The popup answers
 * through callback_PopupButton(), which resumes the scene and ends the battle a moment later.
 */
#include "battle/EnterMenuLayer.h"

#include "battle/Scene_Game.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"

namespace {

constexpr int kButtonSound = SoundId_MenuSelect;
constexpr float kPanelMargin = 11.0f;
constexpr float kPanelOpenY = 38.0f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kSquare = 44.0f;
constexpr float kCloseCorner = 50.0f;
constexpr engine::GLubyte kDimOpacity = 150;

engine::Size window() { return engine::Director::getInstance()->getWinSize(); }

}  // namespace

EnterMenuLayer* EnterMenuLayer::create(Scene_Game* scene) {
  auto* menu = new EnterMenuLayer();
  menu->scene_ = scene;
  return engine::autoreleasedOrNull(menu, menu->build());
}

bool EnterMenuLayer::build() {
  if (!init()) return false;
  const engine::Size size = window();
  addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity)));
  panel_ = engine::Sprite::create("blackbox.png");
  panel_->setAnchorPoint({1.0f, 0.0f});
  // With its anchor at the lower right, the panel waits exactly its own height below the window's
  // bottom edge, out of sight.
  panel_->setPosition(size.width - kPanelMargin, -panel_->getContentSize().height);
  addChild(panel_);
  const float middle = panel_->getContentSize().width * 0.5f;
  chartShown_ = engine::Sprite::create("attribute_relation_normal.png");
  chartHidden_ = engine::Sprite::create("attribute_relation_black.png");
  giveUp_ = engine::Sprite::create("game_out.png");
  chartShown_->setPosition(middle, 70.0f);
  chartHidden_->setPosition(middle, 70.0f);
  giveUp_->setPosition(middle, 30.0f);
  panel_->addChild(chartShown_);
  panel_->addChild(chartHidden_);
  panel_->addChild(giveUp_);
  pauseMark_ = engine::Sprite::create("center_pause.png");
  playMark_ = engine::Sprite::create("center_play.png");
  for (engine::Sprite* mark : {pauseMark_, playMark_}) {
    mark->setPosition(size.width * 0.5f, size.height * 0.5f);
    addChild(mark);
  }
  playMark_->setOpacity(0);
  setVisible(false);
  setTouchEnabled(false);
  return true;
}

void EnterMenuLayer::setActive(bool active) {
  SoundManager::getInstance()->playSound(kButtonSound);
  // The scene owns the chart setting; it is read again here so the two pictures agree with it
  // whenever the menu opens or closes.
  const bool chart = scene_->getElement();
  chartShown_->setVisible(chart);
  chartHidden_->setVisible(!chart);
  const engine::Size size = window();
  if (active) {
    open_ = true;
    GameUtil::recursivePauseSchedulerAndActions(scene_);
    // This must follow the pause: a recursive pause of the scene also stops this layer if it hangs
    // below the scene, and the slide would then stand still.
    GameUtil::recursiveResumeSchedulerAndActions(this);
    setVisible(true);
    scene_->setTouchEnabled(false);
    if (engine::Menu* buttons = scene_->getMenu()) buttons->setTouchEnabled(true);
    setTouchEnabled(true);
    // Reopening during the closing slide also drops the pending restart(), which would otherwise
    // resume the battle under an open menu.
    panel_->stopAllActions();
    panel_->runAction(engine::EaseExponentialOut::create(
        engine::MoveTo::create(kSlideSeconds, {size.width - kPanelMargin, kPanelOpenY})));
    pauseMark_->setOpacity(255);
    playMark_->setOpacity(0);
    return;
  }
  // Touches go off before the slide starts, so a second tap cannot begin another close while the
  // panel moves.
  setTouchEnabled(false);
  pauseMark_->runAction(engine::FadeOut::create(0.15f));
  playMark_->runAction(engine::FadeIn::create(kSlideSeconds));
  panel_->stopAllActions();
  panel_->runAction(engine::Sequence::create(
      engine::EaseExponentialIn::create(engine::MoveTo::create(
          kSlideSeconds, {size.width - kPanelMargin, -panel_->getContentSize().height})),
      engine::CallFunc::create([this] { restart(); })));
}

void EnterMenuLayer::restart() {
  // The menu counts as open during the whole closing slide, because the battle stays frozen until
  // this point.
  open_ = false;
  setVisible(false);
  GameUtil::recursiveResumeSchedulerAndActions(scene_);
  scene_->setTouchEnabled(true);
  setTouchEnabled(false);
}

void EnterMenuLayer::gameover() { scene_->gameOver(Scene_Game::kOutcomeLeft); }

// The square starts at the panel's left edge, not at the picture's, and its bottom is the
// picture's lower edge. A panel at y 38 with a picture 20 high centred at 30 gives a bottom of 38
// + 30 - 10 = 58.
engine::Rect EnterMenuLayer::squareAtPanelEdge(const engine::Sprite* picture) const {
  const engine::Vec2 panelCorner =
      panel_->getPosition() - engine::Vec2(panel_->getContentSize().width, 0.0f);
  const float bottom =
      panelCorner.y + picture->getPositionY() - picture->getContentSize().height * 0.5f;
  return engine::Rect(panelCorner.x, bottom, kSquare, kSquare);
}

// Claiming the touch wherever it lands is what makes its end arrive in onTouchEnded().
bool EnterMenuLayer::onTouchBegan(engine::Touch*) { return true; }

void EnterMenuLayer::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 at = touch->getLocation();
  const engine::Size size = window();
  if (squareAtPanelEdge(chartShown_).containsPoint(at)) {
    SoundManager::getInstance()->playSound(kButtonSound);
    const bool shown = !chartShown_->isVisible();
    chartShown_->setVisible(shown);
    chartHidden_->setVisible(!shown);
    scene_->setElement(shown);
  } else if (squareAtPanelEdge(giveUp_).containsPoint(at)) {
    SoundManager::getInstance()->playSound(kButtonSound);
    PopupManager::sharedDirector()->pushPopup(this, PopupType_BattleExit);
  } else if (engine::Rect(0.2f * size.width, 0.2f * size.height, 0.8f * size.width,
                          0.8f * size.height)
                 .containsPoint(at) ||
             engine::Rect(size.width - kCloseCorner, 0.0f, kCloseCorner, kCloseCorner)
                 .containsPoint(at)) {
    // The closing area runs from 20% of the width and height to the far edges, plus the lower
    // right corner. In a 480 by 320 window it starts at x 96, y 64. The two squares were tested
    // before it, so they win where they overlap.
    setActive(false);
  }
}

void EnterMenuLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  // Another popup or another button leaves the menu open and the battle frozen.
  if (kind != PopupType_BattleExit || tag != 0) return;
  GameUtil::recursiveResumeSchedulerAndActions(scene_);
  runAction(engine::Sequence::create(engine::DelayTime::create(0.1f),
                                     engine::CallFunc::create([this] { gameover(); })));
}

void EnterMenuLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }
