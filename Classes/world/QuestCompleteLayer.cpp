/*
 * Builds a dimmed banner for one quest from its row in the quest table and plays a sound once it
 * is complete. create() gives a bare layer; setQuestID() has to follow, since it makes the dim
 * layer, the menu and the reward boxes. Everything visible hangs under the dim layer and so leaves
 * together with the banner. The confirm button leads to menuButtonClicked(), which removes the
 * layer; onExit() then gives back the touches that onEnter() took from the top bar.
 */
#include "world/QuestCompleteLayer.h"

#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/MenuTopUi.h"
#include "world/RewardIcon.h"

namespace {
constexpr int kButtonSound = 20;
constexpr int kCompleteSound = 19;
constexpr float kBoxGap = 50.0f;
const RewardScales kBannerScales{1.2f, 0.8f, 0.7f, 0.38f};

// The box of one reward; null for a reward that shows nothing.
engine::Node* rewardBox(int type, int item, int value) {
  engine::Node* picture = RewardIcon::create(type, item, kBannerScales);
  // Tested before the box sprites are made, so a reward without a picture leaves no empty box
  // behind.
  if (!picture) return nullptr;
  engine::Sprite* box = engine::Sprite::create("quest_complete_box_effect.png");
  const engine::Size outer = box->getContentSize();
  engine::Sprite* inner = engine::Sprite::create("quest_complete_box.png");
  inner->setPosition(outer.width / 2.0f, outer.height / 2.0f);
  box->addChild(inner);
  const engine::Size size = inner->getContentSize();
  const bool card = type == RewardIcon::Type_Monster;
  // A monster card sits in the middle of the box, other pictures 5 higher: in a box 60 high, at 30
  // and at 35.
  picture->setPosition(size.width / 2.0f, size.height / 2.0f + (card ? 0.0f : 5.0f));
  inner->addChild(picture);
  if (RewardIcon::showsValue(type)) {
    engine::Node* digits = RewardIcon::amount(value);
    digits->setPosition(size.width / 2.0f, 12.0f);
    inner->addChild(digits);
  }
  return box;
}

}  // namespace

QuestCompleteLayer* QuestCompleteLayer::create() {
  return engine::createAndInit<QuestCompleteLayer>();
}

bool QuestCompleteLayer::setQuestID(int questId) {
  // This test keeps at() below from throwing on an unknown id; the layer then stays without dim
  // layer and menu.
  if (DataSheet::getInstance()->m_questDataMap.count(questId) == 0) {
    removeFromParent();
    return false;
  }
  m_questId = questId;
  const QuestData& quest = DataSheet::getInstance()->m_questDataMap.at(questId);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 140));
  addChild(m_dim);
  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_dim->addChild(m_menu);

  engine::SkeletonAnimation* shine =
      engine::SkeletonAnimation::createWithFile("qcompleate_01.json", "qcompleate_01.atlas", 1.0f);
  shine->setAnimation(0, "qcomp_screen", true);
  shine->setPosition(win.width / 2.0f, win.height / 2.0f + 50.0f);
  // Screen blending can only lighten, so black parts of the shine leave what lies beneath
  // unchanged.
  GameUtil::setBlendFunc(BlendType_Screen, shine);
  m_dim->addChild(shine);

  m_rewardBoxes.clear();
  for (int n = 0; n < 2; ++n) {
    engine::Node* box = rewardBox(quest.rewardType[n], quest.rewardItem[n], quest.rewardValue[n]);
    if (!box) continue;
    m_dim->addChild(box);
    m_rewardBoxes.push_back(box);
  }
  const float boxY = win.height / 2.0f - 30.0f;
  // Placing goes by the boxes made, not by reward slot, so a lone second reward is centred too. On
  // a screen 320 wide one box stands at 160, two at 110 and 210.
  if (m_rewardBoxes.size() == 1) {
    m_rewardBoxes[0]->setPosition(win.width / 2.0f, boxY);
  } else if (m_rewardBoxes.size() == 2) {
    m_rewardBoxes[0]->setPosition(win.width / 2.0f - kBoxGap, boxY);
    m_rewardBoxes[1]->setPosition(win.width / 2.0f + kBoxGap, boxY);
  }

  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_quest_complete.png"));
  title->setPosition(win.width / 2.0f, win.height / 2.0f + 50.0f);
  m_dim->addChild(title);
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("common_button.png", GameUtil::getFileName2MultiLanguage("text_check.png"),
                         &normal, &pressed, nullptr);
  engine::MenuItemSprite* confirm = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  confirm->setPosition(win.width / 2.0f, 44.0f);
  m_menu->addChild(confirm);
  setTouchEnabled(true);
  SoundManager::getInstance()->playSound(kCompleteSound);
  return true;
}

void QuestCompleteLayer::menuButtonClicked(engine::Ref* /*sender*/) {
  SoundManager::getInstance()->playSound(kButtonSound);
  // The parent's hold may be the last one, so nothing may use this layer after the removal.
  removeFromParent();
}

void QuestCompleteLayer::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  // Both pointers are null until setQuestID() has built the banner; a call before that reaches
  // only the base class.
  if (m_dim) m_dim->setTouchEnabled(enabled);
  if (m_menu) m_menu->setEnabled(enabled);
}

void QuestCompleteLayer::onEnter() {
  CommonLayer::onEnter();
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void QuestCompleteLayer::onExit() {
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonLayer::onExit();
}
