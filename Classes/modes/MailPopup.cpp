/*
 * Shows the stored mails as rows of a scrolling board and asks the server to hand over their
 * rewards, one mail at a time or all together. drawFrame builds the fixed parts, and onEnter fills
 * the rows from the game data's mail list. A tap on a row's receive button sends that mail's
 * "seq"; the reply arrives in callback_network, which lets presses through again and rebuilds the
 * rows. Row tags serve as indexes into the mail list, so rows and list have to keep the same
 * order.
 */
#include "modes/MailPopup.h"

#include <json/value.h>

#include <algorithm>

#include "basecamp/MonsterBox.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/RequestChannel.h"
#include "framework/ScrollLayer.h"
#include "modes/BoardLabel.h"
#include "modes/ProfileCard.h"
#include "network/RequestPath.h"

namespace {

constexpr int kSecondsPerHour = 3600;
constexpr int kSecondsPerDay = 86400;
constexpr float kListContentWidth = 395.0f;
const engine::Rect kListRect(16, 24, 504, 238);
const engine::Vec2 kRewardAt(440, 63);
const engine::Color3B kNameColor(49, 219, 230);
const engine::Color3B kLifetimeColor(255, 231, 30);

const char* ui(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

engine::Sprite* scaledPicture(const std::string& name, float scale) {
  engine::Sprite* picture = engine::Sprite::create(name);
  picture->setScale(scale);
  return picture;
}

}  // namespace

MailPopup* MailPopup::create() { return engine::createAndInit<MailPopup>(); }

// Whole units only, with the remainder cut: 90000 seconds show as 1 with the day text, 86399 as 23
// with the hour text, and anything below 3600 as 0 hours.
std::string MailPopup::lifetimeText(int remainSeconds) {
  // The first text is copied into a string at once, so the later lookups can't disturb it.
  std::string text = std::string(ui(74)) + " ";
  if (remainSeconds < kSecondsPerDay)
    return text + std::to_string(remainSeconds / kSecondsPerHour) + ui(53);
  return text + std::to_string(remainSeconds / kSecondsPerDay) + ui(52);
}

void MailPopup::drawFrame() {
  const engine::Size board = m_board->getContentSize();
  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_mailbox.png"));
  title->setPosition(board.width / 2, 300);
  title->setScale(0.8f);
  m_board->addChild(title);
  engine::Label* notice = BoardLabel::create(ui(39), 12, {0.5f, 0.5f}, {board.width / 2, 270});
  notice->setColor(engine::Color3B(250, 68, 25));
  m_board->addChild(notice);

  m_list.create(m_board, kListRect);

  const std::string picture = GameUtil::getFileName2MultiLanguage("all_receive.png");
  // The same picture serves for the normal and the pressed state, and there is none for the
  // disabled state.
  m_receiveAll = engine::MenuItemSprite::create(
      engine::Sprite::create(picture), engine::Sprite::create(picture), nullptr,
      [this](engine::Ref* sender) { menuButtonClicked(sender); });
  m_receiveAll->setTag(Tag_ReceiveAll);
  m_receiveAll->setPosition(84, 300);
  m_receiveAll->setScale(0.8f);
  m_menu->addChild(m_receiveAll);

  m_black = engine::LayerColor::create(engine::Color4B(0, 0, 0, 128));
  m_black->setVisible(false);
  addChild(m_black, 1);
}

void MailPopup::onEnter() {
  CommonFrame2Layer::onEnter();
  setMsgList();
}

void MailPopup::setMsgList() {
  // Read before setRows replaces the rows. It is false for the first filling and after an empty
  // list, and true when rows are being redrawn.
  const bool hadRows = m_list.rowCount() > 0;
  const auto& mails = m_pGameData->mailList;
  std::vector<engine::Node*> rows;
  for (size_t c = 0; c < mails.size(); ++c) rows.push_back(getMailBox(static_cast<int>(c)));
  m_list.setRows(rows, kListContentWidth, kRowHeight, 0.0f, hadRows);
  // One mail not yet accepted is enough to enable the button; an empty list disables it.
  m_receiveAll->setEnabled(std::any_of(
      mails.begin(), mails.end(), [](const MailListInfo& mail) { return mail.accept_yn == 0; }));
}

engine::Node* MailPopup::getMailBox(int index) {
  const MailListInfo& mail = m_pGameData->mailList[static_cast<size_t>(index)];
  engine::Node* row = engine::Node::create();
  engine::Sprite* left = engine::Sprite::create("mailbox_board_a.png");
  engine::Sprite* middle = engine::Sprite::create("mailbox_board_b.png");
  engine::Sprite* right = engine::Sprite::create("mailbox_board_c.png");
  // The row takes its height from the middle picture, and the three pieces are centred on half of
  // it.
  const float height = middle->getContentSize().height;
  row->setContentSize(engine::Size(kRowWidth, height));
  left->setAnchorPoint({0.0f, 0.5f});
  left->setPosition(0, height / 2);
  right->setAnchorPoint({1.0f, 0.5f});
  right->setPosition(kRowWidth, height / 2);
  middle->setAnchorPoint({0.0f, 0.5f});
  const float leftWidth = left->getContentSize().width;
  // The middle piece fills what the end pieces leave. In a row of 500 with ends of 10 each, a
  // middle picture 20 wide has to cover 480 and is scaled by 24.
  const float gap = kRowWidth - leftWidth - right->getContentSize().width;
  middle->setPosition(leftWidth, height / 2);
  if (middle->getContentSize().width > 0) middle->setScaleX(gap / middle->getContentSize().width);
  row->addChild(left);
  row->addChild(middle);
  row->addChild(right);

  // An accepted mail gets no receive button. onTouchEnded looks for this tag, so a tap on such a
  // row sends nothing.
  if (mail.accept_yn == 0) {
    engine::Sprite* receive =
        engine::Sprite::create(GameUtil::getFileName2MultiLanguage("get_button.png"));
    receive->setPosition(440, 16);
    row->addChild(receive, 1, Tag_Receive);
  }
  engine::Label* sender = BoardLabel::create(mail.sender_nickname, 13, {0.0f, 0.5f}, {10, 68});
  sender->setColor(kNameColor);
  row->addChild(sender);
  engine::Label* text = BoardLabel::create(mail.msg, 12, {0.0f, 0.5f}, {10, 40});
  text->setDimensions(380, 40);
  text->setHorizontalAlignment(engine::TextHAlignment::LEFT);
  text->setVerticalAlignment(engine::TextVAlignment::CENTER);
  row->addChild(text);
  // Reward types without a picture give null and leave the place empty; the amount below is still
  // written when it is above 0.
  if (engine::Node* reward = rewardPicture(mail)) {
    reward->setPosition(kRewardAt);
    row->addChild(reward);
  }
  if (mail.reward_value > 0) {
    engine::Label* amount =
        BoardLabel::create(std::to_string(mail.reward_value), 14, {0.5f, 0.5f}, {440, 42});
    amount->setColor(kNameColor);
    row->addChild(amount);
  }
  engine::Label* lifetime =
      BoardLabel::create(lifetimeText(mail.remain_sec), 13, {0.0f, 0.5f}, {10, 14});
  lifetime->setColor(kLifetimeColor);
  row->addChild(lifetime);
  return row;
}

engine::Node* MailPopup::rewardPicture(const MailListInfo& mail) const {
  switch (mail.reward_type) {
    case 1:
      return scaledPicture("icon_gold.png", 0.8f);
    case 2:
      return scaledPicture("icon_jewelry.png", 0.8f);
    case 3:
      return scaledPicture("icon_social_pt.png", 0.8f);
    case 4:
      return ProfileCard::createCentred(mail.reward_item, 1, 0, 0.4f, kRewardAt);
    case 5: {
      // A part id that isn't in the table gives no picture instead of reading a missing row.
      const PartData* part = findTableRow(m_pDataSheet->m_partDataMap, mail.reward_item);
      return part ? scaledPicture(part->part + ".png", 0.5f) : nullptr;
    }
    case 6:
      return scaledPicture("rune_img_mini_qustion.png", 0.32f);
    case 7:
      return scaledPicture("main_icon_stamina.png", 0.7f);
    case 8: {
      engine::Sprite* picture = engine::Sprite::create("icon_guild_pt.png");
      const float width = picture->getContentSize().width;
      // Scaled to a width of 20 whatever the picture's own size: one 50 wide gets 0.4. A width of
      // 0 is left unscaled to avoid the division.
      if (width > 0) picture->setScale(20.0f / width);
      return picture;
    }
    default:
      return nullptr;
  }
}

bool MailPopup::onTouchBegan(engine::Touch* touch) {
  m_list.touchBegan(touch);
  // Taking the touch even outside the list keeps its later moves and its end coming to this board.
  return true;
}

void MailPopup::onTouchMoved(engine::Touch* touch) { m_list.touchMoved(touch); }

void MailPopup::onTouchEnded(engine::Touch* touch) {
  // The list is told of the end before the request check, so a drag can finish while a reply is
  // awaited. No row comes back when the touch doesn't count as a tap on one.
  engine::Node* row = m_list.touchEnded(touch);
  if (!row || m_requestOut) return;
  engine::Node* receive = row->getChildByTag(Tag_Receive);
  if (!receive || !BoardRowList::hits(receive, touch->getLocation())) return;
  const auto& mails = m_pGameData->mailList;
  const auto index = static_cast<size_t>(row->getTag());
  // The mail list may have become shorter since the rows were built, so the tag is checked before
  // it is used as an index.
  if (index >= mails.size()) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  Json::Value body(Json::objectValue);
  body["seq"] = mails[index].seq;
  // Set before sending, so that a reply handled during the send would clear the flag after it was
  // set and not before.
  m_requestOut = true;
  RequestChannel::send(Request_MsgBoxRead, 0, body);
}

void MailPopup::menuButtonClicked(engine::Ref* /*sender*/) {
  // Receiving everything waits while the request for a single mail is out.
  if (m_requestOut) return;
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  send_network(Request_MsgBoxReadAll, 0, Json::Value(Json::objectValue));
}

void MailPopup::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  // Replies to other requests end with the base class and neither release the board nor redraw its
  // rows.
  if (requestId != Request_MsgBoxRead && requestId != Request_MsgBoxReadAll) return;
  m_requestOut = false;
  setMsgList();
}
