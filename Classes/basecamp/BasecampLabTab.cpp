/*
 * Builds the common base of a tab screen: a window whose left panel has a button that starts
 * disabled and whose right half borrows the one shared monster list. A derived screen runs initTab
 * first, since sendAfterConfirm relies on the button made there. The list is moved in during
 * set-up, follows this layer's touch setting, and is detached again once the screen has slid out.
 * The remaining helpers cover popups, delayed sends, the slot effect and long presses, and hold no
 * state of their own.
 */
#include "basecamp/BasecampLabTab.h"

#include "basecamp/Basecamp_Lab.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LongTouchChecker.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "framework/TextButton.h"

BasecampLabTab::~BasecampLabTab() { MenuTopUi::sharedDirector()->setVisible(false); }

bool BasecampLabTab::initTab(const char* buttonText, int buttonTag, int listType) {
  if (!CommonTwoFrameLayer::init("laboratory_bg.png", engine::Color3B(255, 255, 255), 0))
    return false;
  m_button =
      TextButton::make(buttonText, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  m_button->setTag(buttonTag);
  m_button->setPosition(m_leftX, 30.0f);
  m_button->setEnabled(false);
  m_panelMenu->addChild(m_button);
  m_slotContent = engine::Node::create();
  m_leftPicture->addChild(m_slotContent);
  m_panelContent = engine::Node::create();
  m_leftFrame->addChild(m_panelContent);

  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  // The shared list may still hang under another screen, and a node can have only one parent, so
  // it is detached before it is added here.
  list->removeFromParent();
  m_rightPanel->addChild(list);
  list->setInventoryType(listType, 0, Json::Value());
  return true;
}

void BasecampLabTab::moveOutEnd() {
  // The extra reference keeps this layer alive until the method returns, even if one of the steps
  // below drops it from its parent.
  engine::RefPtr<BasecampLabTab> keep(this);
  if (auto* lab = dynamic_cast<Basecamp_Lab*>(getPreviousLayer())) lab->comeIn();
  MonsterInvenLayer::getInstance()->removeFromParent();
  CommonTwoFrameLayer::moveOutEnd();
}

void BasecampLabTab::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void BasecampLabTab::setTouchEnabled(bool enabled) {
  CommonTwoFrameLayer::setTouchEnabled(enabled);
  MonsterInvenLayer::getInstance()->setTouchEnabled(enabled);
}

void BasecampLabTab::sendAfterConfirm(std::function<void()> send) {
  // Going off at once means that a second press during the 0.3 second delay cannot send the
  // request twice.
  m_button->setEnabled(false);
  runAction(engine::Sequence::create(engine::DelayTime::create(kSendDelay),
                                     engine::CallFunc::create(std::move(send))));
}

float BasecampLabTab::playSlotEffect(const char* animation, engine::Node* parent) {
  engine::SkeletonAnimation* effect = engine::SkeletonAnimation::createWithFile(
      "monsterhouse_enchant_eff.json", "monsterhouse_enchant_eff.atlas", 0.5f);
  const engine::Size slot = m_leftPicture->getContentSize();
  effect->setPosition(slot.width / 2.0f, slot.height / 2.0f);
  effect->setAnimation(0, animation, false);
  parent->addChild(effect);
  SoundManager::getInstance()->playSound(kEffectSound);
  return effect->getAnimationDuration(animation);
}

void BasecampLabTab::showMessage(int uiText) {
  PopupManager::sharedDirector()->pushPopup(
      this, PopupType_Message, TextManager::sharedDirector()->getText(TextKind_UI, uiText));
}

void BasecampLabTab::showServerMessage() {
  PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                            NetworkManager::sharedDirector()->lastNetworkErrMsg);
}

bool BasecampLabTab::hits(const engine::Node* node, const engine::Vec2& world) {
  // A bounding box is in the parent's coordinates, so the world point is converted through the
  // parent. A null node, or one without a parent, is simply not hit.
  if (!node || !node->getParent()) return false;
  return node->getBoundingBox().containsPoint(node->getParent()->convertToNodeSpace(world));
}

bool BasecampLabTab::isOnLeftHalf(const engine::Touch* touch) {
  // The middle itself counts as right: in a window 960 wide, x 479 is on the left half and x 480
  // is not.
  return touch->getLocation().x < engine::Director::getInstance()->getWinSize().width / 2.0f;
}

void BasecampLabTab::startLongPress(LongTouchCheckerDelegate* owner, const engine::Touch* touch,
                                    int value, int value2) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckBegin(owner, value, value2);
  // The check has to begin before its timer can be forced to the end, so this test comes second.
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
}

void BasecampLabTab::moveLongPress(engine::Touch* touch) {
  LongTouchChecker* checker = LongTouchChecker::sharedDirector();
  checker->touchCheckMoved({touch});
  if (touch->getForce() > LongTouchChecker::kForcePressure) checker->forceEndTimer();
}

void BasecampLabTab::openSummary(int seq, int monId) {
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  summary->removeFromParent();
  const bool shown =
      seq > 0 ? summary->monSetting(seq) : summary->monSettingID(monId, 1, 0, 1, 1, 1, 1);
  // Leaving before setLongTouch matters: a monster that the summary cannot show must not put the
  // screen into its long-touch state with no popup to close.
  if (!shown) return;
  setLongTouch(true);
  summary->activity(false, true, kSummaryZOrder);
}
