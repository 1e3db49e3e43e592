/*
 * Shows one quest as a popup built from two records: the fixed row of the quest table and the
 * player's own progress entry. create() checks that both exist, and build() then lays out the
 * pictures and picks the one action button by the quest's kind. Presses meet in
 * menuButtonClicked(), which tells the buttons apart by tag. A claim goes out as a network
 * request, and its reply in callback_network() either shows the server's message or raises the
 * complete banner over the box. When the box is current again, reActivity() closes it, which also
 * restores the list row.
 */
#include "world/QuestDetailBox.h"

#include <string>

#include "core/DataSheet.h"
#include "core/GameConstants.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/QuestData.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonScene.h"
#include "framework/HighLightLayer.h"
#include "framework/LabelTTFScroll.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "network/NetworkManager.h"
#include "world/QuestCompleteLayer.h"
#include "world/QuestLook.h"
#include "framework/TextButton.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kTextMonsterBoxFull = 56;
constexpr int kTextRuneBoxFull = 173;
constexpr int kTutorialStepOfTheBox = 2;
constexpr float kRowFadeSeconds = 0.2f;
constexpr float kFocusScale = 0.5f;
constexpr int kFocusZOrder = 5;
constexpr int kGuidedQuests[] = {2, 3};  // the first story quests point at the box's button
const RewardScales kBoxScales{1.5f, 1.0f, 1.1f, 0.7f};

const char* uiText(int id, const char* argument = nullptr) {
  return TextManager::sharedDirector()->getText(TextKind_UI, id, argument);
}

}  // namespace

QuestDetailBox* QuestDetailBox::create(int questId, engine::Node* row) {
  // These two tests are what lets build() read both maps with at(), which throws on a missing key.
  if (GameData::sharedDirector()->questInfo.questList.count(questId) == 0) return nullptr;
  if (DataSheet::getInstance()->m_questDataMap.count(questId) == 0) return nullptr;
  QuestDetailBox* box = engine::createAndInit<QuestDetailBox>();
  if (box && !box->build(questId, row)) return nullptr;
  return box;
}

bool QuestDetailBox::build(int questId, engine::Node* row) {
  m_questId = questId;
  m_row = row;
  const QuestData& quest = m_pDataSheet->m_questDataMap.at(questId);
  const QuestDetailInfo& mine = m_pGameData->questInfo.questList.at(questId);
  engine::Director* director = engine::Director::getInstance();
  const engine::Size win = director->getWinSize();

  m_popup = engine::Sprite::create("quest_pop_up_1.png");
  m_popup->setPosition(win.width / 2.0f, win.height / 2.0f);
  m_popup->setScale(0.0f);
  // The box grows from nothing to a size that follows the screen width: with a width of 320 and a
  // content scale factor of 4 it ends at 320 / 1280 * 4 = 1.
  m_popup->runAction(engine::EaseExponentialOut::create(engine::ScaleTo::create(
      kScaleSeconds, win.width / 1280.0f * director->getContentScaleFactor())));
  addChild(m_popup);
  const engine::Size box = m_popup->getContentSize();
  // This is the unscaled size. Children of the popup are placed in these units and grow along with
  // it.
  setContentSize(box);

  m_menu = engine::Menu::create();
  m_menu->setPosition(0.0f, 0.0f);
  m_popup->addChild(m_menu, 1);
  engine::MenuItemSprite* closer = engine::MenuItemSprite::create(
      engine::Sprite::create("icon_close.png"), engine::Sprite::create("icon_close.png"), nullptr,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  closer->setTag(Button_Close);
  closer->setPosition(176.0f, 256.0f);
  m_menu->addChild(closer);

  const engine::Vec2 buttonAt(box.width / 2.0f, 26.0f);
  if (QuestLook::isStory(quest)) {
    addButton(Button_Move, "text_move.png", buttonAt);
    // One existing target is enough, area or dungeon. A quest that leads nowhere, or whose
    // progress is 2, shows the button disabled.
    const bool leads = findTableRow(m_pDataSheet->m_areaDataMap, quest.quest_link_area) ||
                       findTableRow(m_pDataSheet->m_dungeonDataMap, quest.quest_link_dungeon);
    getButton(Button_Move)->setEnabled(mine.progress != 2 && leads);
  } else {
    addButton(Button_Complete, "button_txt_complete.png", buttonAt);
    // The daily book quest goes by whether the monster was watched, not by the progress entry;
    // other quests here are done at progress 2.
    const bool done = quest.quest_id == QuestLook::kDailyBookQuest
                          ? QuestLook::dailyBookMonsterWatched()
                          : mine.progress == 2;
    getButton(Button_Complete)->setEnabled(done);
  }

  engine::Sprite* npc = engine::Sprite::create(QuestLook::npcPicture(quest.quest_npc));
  npc->setPosition(box.width / 2.0f, 252.0f);
  npc->setScale(0.5f);
  m_popup->addChild(npc);

  const engine::Color3B white(255, 255, 255);
  LabelTTFScroll* name = LabelTTFScroll::create(quest.getQuestName(), currentLanguageFont(), 11.0f,
                                                116.0f, QuestLook::nameColour(quest), white, 0.0f);
  name->setAnchorPoint({0.5f, 0.5f});
  name->setPosition(box.width / 2.0f, 229.0f);
  m_popup->addChild(name);

  engine::Label* goal =
      engine::Label::createWithTTF(QuestLook::goalText(quest, "\n-"), currentLanguageFont(), 12.0f,
                                   engine::Size(box.width * 0.9f, 64.0f),
                                   engine::TextHAlignment::CENTER, engine::TextVAlignment::CENTER);
  goal->setAnchorPoint({0.5f, 0.5f});
  goal->setPosition(box.width / 2.0f, 184.0f);
  m_popup->addChild(goal);

  const bool bookSeen =
      quest.quest_id == QuestLook::kDailyBookQuest && QuestLook::dailyBookMonsterWatched();
  // Once the book monster was watched the count is shown as the full target, whatever the entry
  // says: a target of 1 reads "1/1".
  const int count = bookSeen ? mine.act_value : mine.progress_act_value;
  m_progressText = std::to_string(count) + "/" + std::to_string(mine.act_value);
  // The digit picture starts at '+', so by character code '/' is its fifth cell and '0' its sixth.
  engine::LabelAtlas* progress =
      engine::LabelAtlas::create(m_progressText, "numberset_a.png", 9.0f, 21.0f, '+');
  progress->setAnchorPoint({0.5f, 0.5f});
  progress->setPosition(160.0f, 148.0f);
  progress->setColor(QuestLook::nameColour(quest));
  m_popup->addChild(progress);

  const int rewards = (quest.rewardType[0] > 0 ? 1 : 0) + (quest.rewardType[1] > 0 ? 1 : 0);
  // A single reward starts at 97, whichever slot it is in. Of two, the first stands at 60 and the
  // second at 140, set at the end of the loop.
  float x = rewards == 1 ? 97.0f : 60.0f;
  for (int n = 0; n < 2; ++n) {
    if (quest.rewardType[n] <= 0) continue;
    QuestLook::addReward(m_popup, quest, n, x, 100.0f, 92.0f, 66.0f, kBoxScales);
    x = 140.0f;
  }

  const bool tutorial = m_pGameData->tutorialStep == kTutorialStepOfTheBox;
  // keyBackClicked() looks at this button's state, so disabling it blocks the back key as well.
  if (tutorial) closer->setEnabled(false);
  bool guided = tutorial;
  for (int guide : kGuidedQuests) {
    const auto found = m_pGameData->questInfo.questList.find(guide);
    // The player's list decides here, not the quest this box shows. An entry at progress 2 still
    // counts.
    if (found != m_pGameData->questInfo.questList.end() && found->second.progress <= 2) {
      guided = true;
    }
  }
  if (guided) {
    m_focus = HighLightLayer::create();
    addChild(m_focus, kFocusZOrder);
    const float shown = win.width / 1280.0f * director->getContentScaleFactor();
    // The popup is still at scale 0 here, so the target uses its final scale. With a box 280 high
    // shown at scale 1, the circle lies 140 - 40 = 100 below the centre.
    m_focus->setTargetPos(
        m_popup->getPosition() - engine::Vec2(0.0f, box.height * shown / 2.0f - 40.0f),
        kFocusScale);
  }
  return true;
}

void QuestDetailBox::addButton(int tag, const char* textPicture, const engine::Vec2& at) {
  engine::MenuItemSprite* item =
      TextButton::make(textPicture, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  item->setTag(tag);
  item->setPosition(at);
  m_menu->addChild(item);
}

engine::MenuItemSprite* QuestDetailBox::getButton(int tag) const {
  return m_menu ? dynamic_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tag)) : nullptr;
}

void QuestDetailBox::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  PopupManager* popups = PopupManager::sharedDirector();
  switch (item->getTag()) {
    case Button_Move:
      // Moving needs room for both monsters and runes. The monster box is tested first, so when
      // both are full only its message appears.
      if (MonsterManager::sharedDirector()->isMonsterInvenFull()) {
        popups->pushPopup(this, PopupType_Message, uiText(kTextMonsterBoxFull));
      } else if (m_pGameData->isRuneInvenFull()) {
        const std::string most = std::to_string(m_pGameData->getRuneInvenMaxCnt());
        popups->pushPopup(this, PopupType_Message, uiText(kTextRuneBoxFull, most.c_str()));
      } else if (CommonScene* scene = getRunningScene()) {
        // The target is stored before the scene change is asked for, and touches go off so that no
        // second press comes in between.
        m_pGameData->questMoveTarget = m_questId;
        setTouchEnabled(false);
        scene->replaceScene(SceneId_WorldMap);
      }
      break;
    case Button_Complete: {
      Json::Value body(Json::objectValue);
      body["quest_id"] = m_questId;
      send_network(kQuestRewardRequest, 0, body);
      break;
    }
    case Button_Close:
      close();
      break;
    default:
      break;
  }
}

void QuestDetailBox::callback_network(int requestId, int subId) {
  CommonLayer::callback_network(requestId, subId);
  // Replies to other requests go no further than the base class.
  if (requestId != kQuestRewardRequest) return;
  NetworkManager* network = NetworkManager::sharedDirector();
  if (network->lastNetworkResult != 0) {
    // Refused: the server's word, and the button stays for another try.
    PopupManager::sharedDirector()->pushPopup(this, PopupType_Message,
                                              network->lastNetworkErrMsg.c_str());
    return;
  }
  QuestCompleteLayer* banner = QuestCompleteLayer::create();
  // activity() is called only after setQuestID() has succeeded, so a banner without content is not
  // shown. One order higher puts it above this box.
  if (banner && banner->setQuestID(m_questId)) banner->activity(getLocalZOrder() + 1);
}

void QuestDetailBox::close() {
  // A box opened from a quest mark has no row. Otherwise the row fades back in while its
  // highlight, the child tagged 0, fades out.
  if (m_row) {
    if (engine::Node* highlight = m_row->getChildByTag(0)) {
      highlight->runAction(engine::FadeOut::create(kRowFadeSeconds));
    }
    m_row->runAction(engine::FadeIn::create(kRowFadeSeconds));
  }
  CommonLayer::close();
}

void QuestDetailBox::reActivity() { close(); }

bool QuestDetailBox::keyBackClicked() {
  engine::MenuItemSprite* closer = getButton(Button_Close);
  // False tells the caller that the key was not used here.
  if (!GameUtil::keyBackClickedEnable(this) || !closer || !closer->isEnabled()) return false;
  close();
  return true;
}

void QuestDetailBox::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void QuestDetailBox::setTouchEnabled(bool enabled) {
  CommonLayer::setTouchEnabled(enabled);
  if (m_menu) m_menu->setEnabled(enabled);
}

void QuestDetailBox::onEnter() {
  CommonLayer::onEnter();
  setVisible(true);
  setTouchEnabled(true);
  m_topBarHold.hold();
}

void QuestDetailBox::onExit() {
  // Released before the base class leaves, the reverse of the order in onEnter().
  m_topBarHold.release();
  CommonLayer::onExit();
}
