/*
 * Takes a new player from the opening script to a stored account through a chain of asynchronous
 * stages, each started by the callback that ends the one before. Script end opens the starter
 * frame, its button opens the nickname frame, the welcome reply stores the account and sends the
 * login, and the login reply leads to the coupon request or straight to the player-info popup.
 * Closing that popup points the player at the first quest. The frame and widget pointers record
 * which stage is open, so they are reset to null whenever their frame is removed. At later steps
 * the same layer shows only the quest givers and their hints.
 */
#include "tutorial/Tutorial_Basecamp_Home.h"

#include <json/value.h>

#include "basecamp/MonsterInfoLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/actions/Actions.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonScene.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "network/DeepLinkCouponAlert.h"
#include "network/LinkedAccountChoice.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "tutorial/TutorialArrow.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStep.h"
#include "world/EnterEventLayer.h"
#include "framework/TextButton.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kTextChooseStarter = 148;
constexpr int kTextNicknameHint = 150;
constexpr int kTextLoginRefused = 9;
constexpr float kFrameDesignWidth = 1280.0f;
constexpr float kSlotStepX = 160.0f;
constexpr float kUpperSlotsY = 200.0f;
constexpr float kLowerSlotsY = 100.0f;
constexpr float kStepSeconds = 0.1f;
const engine::Vec2 kInfoMarkOffset(56.0f, 30.0f);
const engine::Vec2 kArrowOffset(10.0f, 40.0f);
const engine::Vec2 kCircleOffset(10.0f, 10.0f);
const engine::Color3B kPressedTint(100, 100, 100);
const engine::Color3B kMessageColor(255, 80, 80);

// Text copies of kNicknameMinLetters and kNicknameMaxLetters for the UI strings. Change both
// together, or the message states other limits than the check applies.
const char* const kMin = "2";
const char* const kMax = "10";

std::string ui(int id, const char* a1 = nullptr, const char* a2 = nullptr) {
  return TextManager::sharedDirector()->getText(TextKind_UI, id, a1, a2);
}

int step() { return GameData::sharedDirector()->tutorialStep; }
// Each reply overwrites this shared value, so it has to be read while the reply it belongs to is
// being handled.
int lastResult() { return NetworkManager::sharedDirector()->lastNetworkResult; }

engine::Vec2 windowCentre() {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  return engine::Vec2(win.width / 2.0f, win.height / 2.0f);
}

// Four steps of 0.1 s, 0.4 s in all. The last one returns to 1.0, so the node is left at its
// normal size.
engine::ActionInterval* pressBounce() {
  return engine::Sequence::create(
      engine::ScaleTo::create(kStepSeconds, 0.8f), engine::ScaleTo::create(kStepSeconds, 1.2f),
      engine::ScaleTo::create(kStepSeconds, 0.9f), engine::ScaleTo::create(kStepSeconds, 1.0f));
}

}  // namespace

Tutorial_Basecamp_Home::~Tutorial_Basecamp_Home() = default;

bool Tutorial_Basecamp_Home::init() {
  if (!Basecamp_Home::init()) return false;
  // The bare window: the house's tabs belong to the normal house.
  for (int tag = 0; tag < kTabCount; ++tag) {
    if (engine::MenuItemSprite* tab = getTab(tag)) {
      tab->setVisible(false);
      tab->setEnabled(false);
    }
  }
  return true;
}

Tutorial_Basecamp_Home* Tutorial_Basecamp_Home::create() {
  return engine::createAndInit<Tutorial_Basecamp_Home>();
}

// Length is tested first and in letters, not bytes, so a name in a multi-byte script gets the same
// 2 to 10 range. An empty name counts 0 letters and is refused with 188.
int Tutorial_Basecamp_Home::nicknameRefusal(const std::string& nickname) {
  const int letters = GameUtil::getUTF8LetterCount(nickname);
  if (letters < kNicknameMinLetters || letters > kNicknameMaxLetters) return kTextWrongLength;
  // The check works on a copy, so whatever it does to its string, the caller's nickname stays as
  // typed.
  std::string checked = nickname;
  if (!GameUtil::inputTextCheck(checked, true)) return kTextRefusedWord;
  return 0;
}

// --- entering ---------------------------------------------------------------------------------------

void Tutorial_Basecamp_Home::onEnter() {
  Basecamp_Home::onEnter();
  MenuTopUi::sharedDirector()->setVisible(false);
  // The branches compare steps by number, so the enum order matters. A step above the welcome step
  // but below the clear step matches no branch and gets only the base setup.
  const int now = step();
  if (now == eTutorialStep_Start) {
    setCommonCloseButton(false);
    // When the script ends, notifyEventEnd receives the same event number and opens the starter
    // frame.
    TutorialScript::play(kStarterEvent, getRunningScene(), this);
  } else if (now == eTutorialStep_BasecampWelcome) {
    setCommonCloseButton(false);
    // Re-entering at this step restores the same guidance that closing the player-info popup
    // gives.
    pointAtFirstQuest();
  } else if (now >= eTutorialStep_DungeonClear) {
    using TutorialStep::questAt;
    setCommonCloseButton(true);
    showQuestGivers();
    // The quest givers are shown at every step from here on, but the circle only at the clear step
    // itself or while one of these four quest states holds.
    if (now == eTutorialStep_DungeonClear || questAt(10032, 0, 1) || questAt(2, 0, 2) ||
        questAt(10034, 0, 1) || questAt(3, 0, 2)) {
      addTutorialCircle();
    }
  }
}

void Tutorial_Basecamp_Home::showQuestGivers() {
  m_enterEvent->drawEvent();
  setEnterEventVisible(true);
  updateQuest();
}

// Reached both from onEnter and from the player-info popup, so it has to bear being called twice.
void Tutorial_Basecamp_Home::pointAtFirstQuest() {
  showQuestGivers();
  // Looking the arrow up by tag keeps a repeated call from adding a second one. questButtonTouch
  // removes it by the same tag.
  if (!m_questMarkLayer->getChildByTag(kArrowTag)) {
    engine::Sprite* arrow = TutorialArrow::create();
    arrow->setPosition(m_questMarkPos[0] + kArrowOffset);
    m_questMarkLayer->addChild(arrow, 1, kArrowTag);
  }
  addTutorialCircle();
}

void Tutorial_Basecamp_Home::addTutorialCircle() {
  // The arrow uses the mark's position unscaled inside the mark layer, but the circle is shown on
  // this layer, so its point is multiplied by m_scale. A mark at (100, 200) with scale 2 gives
  // (110, 210) * 2 = (220, 420). Order 31 puts it above the frames at 30.
  m_circle.show(this, (m_questMarkPos[0] + kCircleOffset) * m_scale, kFrameZOrder + 1);
}

void Tutorial_Basecamp_Home::notifyEventEnd(int eventId) {
  CommonFrameLayer::notifyEventEnd(eventId);
  if (eventId != kStarterEvent) return;
  // The characters stay hidden during the starter and nickname frames. showQuestGivers brings them
  // back once the player-info popup is closed.
  setEnterEventVisible(false);
  createMonsterSelectFrame();
}

// --- the starter ------------------------------------------------------------------------------------

engine::MenuItemSprite* Tutorial_Basecamp_Home::makeButton(engine::Node* frame, const char* caption,
                                                           const engine::Vec2& position) {
  // Buttons of both frames report to the one handler, which tells them apart by comparing the
  // sender with the stored pointers.
  auto* button = TextButton::make(caption, [this](engine::Ref* sender) { selectClicked(sender); });
  button->setPosition(position);
  engine::Menu* menu = engine::Menu::create();
  // With the menu at the frame's origin, `position` is read in the frame's own coordinates.
  menu->setPosition(0.0f, 0.0f);
  menu->addChild(button);
  frame->addChild(menu, 3);
  return button;
}

engine::Sprite* Tutorial_Basecamp_Home::addFrame(const char* picture, const char* titlePicture,
                                                 float titleDrop) {
  engine::Sprite* frame = engine::Sprite::create(picture);
  frame->setPosition(windowCentre());
  addChild(frame, kFrameZOrder);
  const engine::Size size = frame->getContentSize();
  engine::Sprite* title = engine::Sprite::create(GameUtil::getFileName2MultiLanguage(titlePicture));
  // Measured in the picture's own size, so a 300-high frame with a drop of 40 puts the title at y
  // = 260, whatever scale the caller sets afterwards.
  title->setPosition(size.width / 2.0f, size.height - titleDrop);
  frame->addChild(title, 0, kFrameTitleTag);
  return frame;
}

void Tutorial_Basecamp_Home::createMonsterSelectFrame() {
  // Several paths lead here: the script's end, an account check with result 1 and a declined data
  // load. A frame already open is kept with its current choice.
  if (m_starterFrame) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_starterFrame = addFrame("notice_board.png", "monsterSelect.png", 40.0f);
  // The board is laid out for a 1280-wide window. A 640-wide window with a content scale factor of
  // 1 gives 0.5, and with a factor of 2 gives 1.0.
  m_starterFrame->setScale(win.width / kFrameDesignWidth *
                           engine::Director::getInstance()->getContentScaleFactor());
  const engine::Size frame = m_starterFrame->getContentSize();
  const float middle = frame.width / 2.0f;
  engine::Label* hint =
      engine::Label::createWithTTF(ui(kTextChooseStarter), currentLanguageFont(), 16.0f);
  hint->setPosition(middle, frame.height - 70.0f);
  m_starterFrame->addChild(hint);

  m_selectButton = makeButton(m_starterFrame, "text_select.png", {middle, 30.0f});
  // Disabled until a slot is tapped. Otherwise the player could go on with m_chosenMonster still
  // 0, and that would be sent as the starter.
  m_selectButton->setEnabled(false);

  const auto& monsters = DataSheet::getInstance()->m_monDataMap;
  for (int k = 0; k < kStarterCount; ++k) {
    const int monId = kStarterIds[k];
    // Two rows of three: k % 3 - 1 gives columns -1, 0 and 1 around the middle. For k = 5 that is
    // middle + 160 in the lower row, y = 100.
    const engine::Vec2 position(middle + kSlotStepX * static_cast<float>(k % 3 - 1),
                                k < 3 ? kUpperSlotsY : kLowerSlotsY);
    engine::Sprite* slot = engine::Sprite::create("monsel_0" + std::to_string(k + 1) + ".png");
    slot->setPosition(position);
    // The slot's tag is the monster id, which is how onTouchBegan learns what was chosen. Ids must
    // stay below kInfoMarkTagBase, or a slot would be taken for an info mark.
    m_starterFrame->addChild(slot, 1, monId);
    // A monster missing from the data sheet gets an empty name, and its slot can still be chosen.
    const auto row = monsters.find(monId);
    const std::string name = row == monsters.end() ? std::string()
                                                   : TextManager::sharedDirector()->getText(
                                                         TextKind_Naming, row->second.mon_nm);
    engine::Label* label = engine::Label::createWithTTF(name, currentLanguageFont(), 14.0f);
    label->setPosition(slot->getContentSize().width / 2.0f, 10.0f);
    slot->addChild(label);
    engine::Sprite* info = engine::Sprite::create("monsel_question.png");
    info->setPosition(position + kInfoMarkOffset);
    // The mark is a child of the frame, not of the slot, so the touch loop sees both as siblings.
    // Monster 27 gets the tag 10027.
    m_starterFrame->addChild(info, 2, monId + kInfoMarkTagBase);
  }
  // One box serves all slots: it stays hidden until the first tap and is then moved to the chosen
  // slot.
  m_selectionBox = engine::Sprite::create("monsel_box.png");
  m_selectionBox->setVisible(false);
  m_starterFrame->addChild(m_selectionBox, 2);
}

bool Tutorial_Basecamp_Home::onTouchBegan(engine::Touch* touch) {
  if (!m_starterFrame) return Basecamp_Home::onTouchBegan(touch);
  const engine::Vec2 point = touch->getLocation();
  // The frame's bounding box is in this layer's coordinates, while its children are tested in the
  // frame's own space below, so the point is converted twice.
  if (!m_starterFrame->getBoundingBox().containsPoint(convertToNodeSpace(point))) {
    return Basecamp_Home::onTouchBegan(touch);
  }
  const engine::Vec2 local = m_starterFrame->convertToNodeSpace(point);
  engine::Sprite* slot = nullptr;
  for (engine::Node* child : m_starterFrame->getChildren()) {
    auto* sprite = dynamic_cast<engine::Sprite*>(child);
    // Negative tags belong to decoration such as the title (-3), which must not count as a slot.
    if (!sprite || sprite->getTag() < 0 || !sprite->getBoundingBox().containsPoint(local)) {
      continue;
    }
    // An info mark wins over a slot under the same point. The slot is only remembered during the
    // loop, so a touch on both 27 and 10027 opens the info page and leaves the choice as it was,
    // whatever the order of the children.
    if (sprite->getTag() >= kInfoMarkTagBase) {
      monsterInfo(sprite);
      return true;
    }
    slot = sprite;
  }
  if (slot) {
    SoundManager::getInstance()->playSound(kButtonSound);
    m_selectionBox->setPosition(slot->getPosition());
    m_selectionBox->setVisible(true);
    m_selectButton->setEnabled(true);
    m_chosenMonster = slot->getTag();
  }
  // A touch inside the frame is consumed even when it hits no slot, so it does not reach the house
  // behind.
  return true;
}

void Tutorial_Basecamp_Home::monsterInfo(engine::Sprite* mark) {
  SoundManager::getInstance()->playSound(kButtonSound);
  // Touch goes off before the bounce, so a second tap cannot start another one. It comes back here
  // only if the page declines to open; otherwise callback_allTouchEnable has to restore it.
  setTouchEnabled(false);
  const int monId = mark->getTag() - kInfoMarkTagBase;
  mark->runAction(engine::Sequence::create(pressBounce(), engine::CallFunc::create([this, monId] {
                                             MonsterInfoLayer* page =
                                                 MonsterInfoLayer::getInstance();
                                             if (page->monSetting(0, monId, 1, 0, 1, 1, 1, 1, {})) {
                                               page->activity(0);
                                             } else {
                                               setTouchEnabled(true);
                                             }
                                           })));
}

// --- the nickname -----------------------------------------------------------------------------------

void Tutorial_Basecamp_Home::createNickNameInputFrame() {
  if (m_nicknameFrame) return;
  m_nicknameFrame = addFrame("pop_up.png", "nickname_input.png", 30.0f);
  const engine::Size frame = m_nicknameFrame->getContentSize();
  const float middle = frame.width / 2.0f;
  engine::Node* title = m_nicknameFrame->getChildByTag(kFrameTitleTag);
  const float titleWidth = title->getContentSize().width;
  // Stretches the title to the frame's width less 10: a 310-wide frame and a 200-wide title give
  // 1.5. The test avoids dividing by zero when the title has no width.
  if (titleWidth > 0.0f) title->setScale((frame.width - 10.0f) / titleWidth);
  m_checkButton = makeButton(m_nicknameFrame, "text_check.png", {middle, 30.0f});

  m_nicknameBox = engine::EditBox::create(engine::Size(200.0f, 35.0f), "editBox2.png");
  // The edit box is a child of the layer, not of the frame, so it takes window coordinates and has
  // to be removed separately in welcomed.
  m_nicknameBox->setPosition(windowCentre() + engine::Vec2(0.0f, -10.0f));
  m_nicknameBox->setFontColor(engine::Color3B(0, 0, 0));
  // This cap of 64 characters is looser than the name rule. The limit of 2 to 10 letters is
  // applied only when the check button is pressed.
  m_nicknameBox->setMaxLength(kNicknameMaxCharacters);
  m_nicknameBox->setText("");
  m_nicknameBox->setReturnType(engine::EditBox::ReturnType::DONE);
  addChild(m_nicknameBox, kFrameZOrder + 1);
  m_nicknameBox->openKeyboard();

  m_messageLabel = engine::Label::createWithTTF("", currentLanguageFont(), 16.0f);
  m_messageLabel->setColor(kMessageColor);
  m_messageLabel->setPosition(middle, 72.0f);
  m_nicknameFrame->addChild(m_messageLabel);
  engine::Label* hint =
      engine::Label::createWithTTF(ui(kTextNicknameHint, kMin, kMax), currentLanguageFont(), 15.0f);
  hint->setPosition(middle, 166.0f);
  m_nicknameFrame->addChild(hint);
}

void Tutorial_Basecamp_Home::selectClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  if (sender == m_selectButton && m_starterFrame) {
    m_starterFrame->removeFromParent();
    // The button and the selection box go away with their parent frame, so their pointers are
    // cleared too. A null frame also makes onTouchBegan pass touches to the base class again.
    m_starterFrame = nullptr;
    m_selectButton = nullptr;
    m_selectionBox = nullptr;
    createNickNameInputFrame();
    return;
  }
  if (sender != m_checkButton || !m_nicknameBox) return;
  const std::string nickname = m_nicknameBox->getText();
  // A refusal only sets the message and leaves the box open for another try. A result of 0 goes
  // through default to the request.
  switch (nicknameRefusal(nickname)) {
    case kTextWrongLength:
      m_messageLabel->setString(ui(kTextWrongLength, kMin, kMax));
      return;
    case kTextRefusedWord:
      m_messageLabel->setString(ui(kTextRefusedWord));
      return;
    default:
      break;
  }
  m_messageLabel->setString("");
  Json::Value body(Json::objectValue);
  body["nickname"] = nickname;
  body["mon_id"] = m_chosenMonster;
  const std::string platform = GameUtil::getPlatformAccount();
  // The platform account is sent only if there is one and the player has not declined its saved
  // data in the popup, which sets refusedLinkFlag.
  if (!platform.empty() && !m_pGameData->refusedLinkFlag) body["gpgs_account"] = platform;
  m_skipQuestRefresh = true;
  NetworkManager::sharedDirector()->Send_Data(Request_Welcome, 0, body);
}

// --- replies ----------------------------------------------------------------------------------------

void Tutorial_Basecamp_Home::callback_network(int requestId, int subId) {
  // Copied before the base handler runs, so the accepted quest is still known below even if that
  // handler changes the selection.
  const int pendingQuest = m_selectedQuestId;
  CommonFrameLayer::callback_network(requestId, subId);
  const int state = lastResult();
  switch (requestId) {
    case Request_Welcome:
      if (state == 0) {
        welcomed();
      } else if (m_messageLabel) {
        // Result 1 means the name is taken; any other failure shows the server's own message. The
        // nickname frame stays open for another try.
        m_messageLabel->setString(state == 1 ? ui(kTextNameTaken)
                                             : NetworkManager::sharedDirector()->lastNetworkErrMsg);
      }
      return;
    case Request_Login:
      // Only the login sent by welcomed is handled here. Clearing the flag at once keeps a later
      // login reply from running the tutorial's start again.
      if (!m_loginAfterWelcome) return;
      m_loginAfterWelcome = false;
      if (state != 0) {
        // The account exists: the title logs in again and resumes the tutorial.
        const std::string& message = NetworkManager::sharedDirector()->lastNetworkErrMsg;
        PopupManager::sharedDirector()->pushPopup(
            this, PopupType_MessageToTitle, message.empty() ? ui(kTextLoginRefused) : message);
        return;
      }
      m_pGameData->setTutorialStep(eTutorialStep_BasecampWelcome);
      loggedIn();
      return;
    case Request_DeepLinkCouponUse:
      // The serial is dropped whatever the result, so a refused coupon is not sent again, and the
      // flow goes on to the player-info popup either way.
      m_pGameData->setDeepLinkSerial("");
      if (const char* alert = deepLinkCouponAlert(state)) GameUtil::platformPopup(alert);
      openPlayerInfo();
      return;
    case Request_QuestAccept:
      if (state != 0) return;
      // A result of 0 means that this quest does not move the tutorial, so the step is kept.
      if (const int next = TutorialStep::afterHomeQuestAccept(pendingQuest)) {
        m_pGameData->setTutorialStep(next);
      }
      return;
    case Request_AccountCheck:
      // Result 0 offers to load the platform's data, and declining that also leads to the starter
      // frame. Result 1 goes there directly, and other results change nothing here.
      if (state == 0) {
        PopupManager::sharedDirector()->pushPopup(this, PopupType_PlatformDataLoad);
      } else if (state == 1) {
        createMonsterSelectFrame();
      }
      return;
    default:
      return;
  }
}

void Tutorial_Basecamp_Home::welcomed() {
  const GameData::LinkedAccount& account = m_pGameData->linkedAccount;
  auto* store = engine::UserDefault::getInstance();
  // The id and password are written and flushed before the login goes out. If that login fails,
  // the title still finds the account in storage.
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), account.account);
  GameData::setAccountPassword(account.pwd);
  store->flush();
  if (m_nicknameBox) m_nicknameBox->removeFromParent();
  if (m_nicknameFrame) m_nicknameFrame->removeFromParent();
  m_nicknameBox = nullptr;
  m_nicknameFrame = nullptr;
  m_checkButton = nullptr;
  m_messageLabel = nullptr;
  // Set before sending, so the reply is recognised however soon it arrives.
  m_loginAfterWelcome = true;
  NetworkManager::sharedDirector()->Send_Data(Request_Login, 0, Json::Value(Json::objectValue));
}

void Tutorial_Basecamp_Home::loggedIn() {
  const std::string& serial = m_pGameData->getDeepLinkSerial();
  // Both paths end at the player-info popup: without a serial at once, with one after the coupon
  // reply.
  if (serial.empty()) {
    openPlayerInfo();
    return;
  }
  Json::Value body(Json::objectValue);
  body["deepLinkSerial"] = serial;
  send_network(Request_DeepLinkCouponUse, 0, body);
}

void Tutorial_Basecamp_Home::openPlayerInfo() {
  PopupManager::sharedDirector()->pushPopup(this, PopupType_UserInfoConfirm);
}

void Tutorial_Basecamp_Home::callback_PopupButton(int kind, int tag) {
  // Closing the player-info popup continues the tutorial whichever button was used, so `tag` is
  // not looked at for that kind.
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  if (kind == PopupType_UserInfoConfirm) {
    pointAtFirstQuest();
    return;
  }
  // Any answer but yes counts as declining. The flag is set before the frame opens, so the later
  // welcome request leaves the platform account out.
  if (kind == PopupType_PlatformDataLoad && tag != kPopupTagYes) {
    m_pGameData->refusedLinkFlag = true;
    createMonsterSelectFrame();
    return;
  }
  // The scene is looked up when the action runs, not when it is handed over, and nothing happens
  // if no scene is running.
  LinkedAccountChoice::answer(this, kind, tag, [] {
    if (CommonScene* scene = getRunningScene()) scene->replaceScene(SceneId_Title);
  });
}

void Tutorial_Basecamp_Home::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// --- quests and keys --------------------------------------------------------------------------------

void Tutorial_Basecamp_Home::questButtonTouch(const engine::Vec2& point) {
  // Cleared first, so a non-zero id after the base call proves that this touch selected a quest.
  // Otherwise an id left from an earlier touch would hide the circle.
  m_selectedQuestId = 0;
  CommonFrameLayer::questButtonTouch(point);
  if (m_selectedQuestId == 0) return;
  m_circle.hide();
  const auto& quests = m_pGameData->questInfo.questList;
  const auto quest = quests.find(m_selectedQuestId);
  // The circle goes after any selected quest, but the arrow only when the quest is in the list
  // with progress 1. It may already be gone, hence the null test.
  if (quest != quests.end() && quest->second.progress == 1) {
    if (engine::Node* arrow = m_questMarkLayer->getChildByTag(kArrowTag)) arrow->removeFromParent();
  }
}

// From the clear step on the base class decides, in line with onEnter, which turns the close
// button on from that step.
bool Tutorial_Basecamp_Home::keyBackClicked() {
  // The player cannot leave before the tutorial's first dungeon is behind.
  if (step() < eTutorialStep_DungeonClear) return true;
  return Basecamp_Home::keyBackClicked();
}
