/*
 * Runs the chat window: messages come in through writeMessage, become ChatLabel lines and are
 * stacked in the list of the world or guild tab, while typed text leaves through editBoxReturn.
 * m_tab picks the list that touches and sending work on, and m_channelEntry decides whether typed
 * text is a message or a channel number. A tap on another player's line opens a ChatPopup, which
 * takes over touch until it closes. Guild lines are dropped on entering when the guild differs
 * from the one last seen.
 */
#include "modes/ChatLayer.h"

#include <json/value.h>

#include <algorithm>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/ChatTickerLine.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/ChatLabel.h"
#include "modes/ChatPopup.h"
#include "network/ChatMessageKind.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"
#include "network/WebsocketManager.h"

namespace {

constexpr float kCaptionFontSize = 12.0f;
constexpr float kCaptionWidth = 57.0f;
constexpr float kNoticeFontSize = 14.0f;
constexpr float kNoticeWidth = 330.0f;
constexpr int kTextBoxLength = 30;
constexpr float kLineGap = 4.0f;
constexpr float kLineX = 10.0f;
// The visible area of both lists; its height is also the least content height, so that a few lines
// still start at the top.
const engine::Rect kListRect(23, 53, 495, 194);
// Indexed by tab, world first and guild second, like m_lists and m_lines.
const engine::Vec2 kTabPoints[2] = {{66, 260}, {134, 260}};
const engine::Color3B kWhite(255, 255, 255);
const engine::Color3B kChosenCaption(10, 26, 65);
// Names the reconnect timer, so that destroy can cancel the one writeMessage started.
const char* const kErrorReconnectKey = "chatErrorReconnect";

const char* ui(int id, const char* a1 = nullptr, const char* a2 = nullptr,
               const char* a3 = nullptr) {
  return TextManager::sharedDirector()->getText(TextKind_UI, id, a1, a2, a3);
}

// The announcement text of a monster message kind; 0 for other kinds.
int announcementText(int stype) {
  switch (stype) {
    case ChatStype_Gacha:
      return 119;
    case ChatStype_MonPiece:
      return 210;
    case ChatStype_MonEv:
      return 211;
    case ChatStype_GachaFree:
      return 260;
    case ChatStype_GachaCoupon:
      return 261;
    case ChatStype_Raid:
      return 187;
    default:
      return 0;
  }
}

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

}  // namespace

// A value below 1 is treated throughout as belonging to no guild.
int ChatLayer::guildId() { return GameData::sharedDirector()->userInfo.getG_ID(); }

bool ChatLayer::init() {
  if (!CommonFrame2Layer::init()) return false;
  // selectButton must not see the world tab as already chosen, or it would take the call for a
  // second tap and open the channel entry.
  m_tab = Tab_None;
  // Gives the first onEnter a guild to compare with, so that it does not clear the guild tab
  // without a change.
  m_seenGuildId = guildId();
  m_guildSeen = true;
  selectButton(Tab_World);
  // Registered last, because an arriving message is written into lists that have to exist by then.
  WebsocketManager::getInstance()->setChatLayer(this);
  return true;
}

// The window is detached from the socket manager and its reconnect timer cancelled before the
// shared instance goes, so that neither reaches a destroyed window.
void ChatLayer::destroy() {
  WebsocketManager* chat = WebsocketManager::getInstance();
  chat->close(false);
  chat->setChatLayer(nullptr);
  scheduler()->unschedule(kErrorReconnectKey, this);
  clearLines(Tab_World);
  clearLines(Tab_Guild);
  SharedWindow<ChatLayer>::destroy();
}

// Creates the nodes that selectButton, showNotice and the touch methods use without a null check,
// so it has to run before them.
void ChatLayer::drawFrame() {
  const engine::Size board = m_board->getContentSize();
  engine::Sprite* title =
      engine::Sprite::create(GameUtil::getFileName2MultiLanguage("text_chatting.png"));
  title->setPosition(board.width / 2, 300);
  title->setScale(0.8f);
  m_board->addChild(title);
  drawTabs();

  m_editBox =
      engine::EditBox::create(engine::Size(board.width * 0.9f, 25), "chatting_text_button.png");
  m_editBox->setPosition(board.width / 2, 30);
  m_editBox->setFontColor(kWhite);
  m_editBox->setMaxLength(kTextBoxLength);
  m_editBox->setPlaceHolder(ui(40));
  m_editBox->setReturnType(engine::EditBox::ReturnType::DONE);
  m_editBox->setDelegate(this);
  m_board->addChild(m_editBox);

  // The loop variable is a reference to the pointer, so the assignment fills m_lists itself.
  for (ScrollLayer*& list : m_lists) {
    list = ScrollLayer::scrollViewWithRect(kListRect);
    list->setContentLayerSize(kListRect.size);
    list->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
    m_board->addChild(list);
  }

  // Starts empty; showNotice fills it on each entry.
  m_notice = engine::Label::createWithTTF("", currentLanguageFont(), kNoticeFontSize);
  m_notice->setAnchorPoint({0.0f, 0.5f});
  m_notice->setPosition(180, 260);
  m_notice->setColor(kWhite);
  m_board->addChild(m_notice);
}

// Both pictures of a tab lie at the same point with the "off" one added later, so showing or
// hiding "off" is enough to switch the look. The guild tab, number 1, gets tags 1, 3 and 5.
void ChatLayer::drawTabs() {
  for (int tab = 0; tab < 2; ++tab) {
    engine::Sprite* on = engine::Sprite::create("tab_on.png");
    on->setTag(kTabOnTag + tab);
    on->setPosition(kTabPoints[tab]);
    m_board->addChild(on);
    engine::Sprite* off = engine::Sprite::create("tab_off.png");
    off->setTag(kTabOffTag + tab);
    off->setPosition(kTabPoints[tab]);
    m_board->addChild(off);
    engine::Label* caption =
        engine::Label::createWithTTF("", currentLanguageFont(), kCaptionFontSize);
    caption->setTag(kCaptionTag + tab);
    caption->setPosition(kTabPoints[tab]);
    // The higher order keeps the caption above both tab pictures.
    m_board->addChild(caption, 1);
  }
  setCaption(Tab_World, std::to_string(m_pGameData->chatChannel) + ui(48));
  setCaption(Tab_Guild, ui(321));
}

void ChatLayer::setCaption(int tab, const std::string& text) {
  auto* caption = dynamic_cast<engine::Label*>(m_board->getChildByTag(kCaptionTag + tab));
  if (!caption) return;
  caption->setFontSize(kCaptionFontSize);
  caption->setString(text);
  // Done after the text is set, since the scale depends on how wide the new text is.
  GameUtil::setScale2Width(caption, kCaptionWidth);
}

// Chooses a tab, with a second meaning for the world tab: tapping it while it is already shown
// starts the entry of a channel number. A guild choice without a guild is ignored, and a value
// other than Tab_Guild counts as world.
void ChatLayer::selectButton(int tab) {
  if (tab == Tab_Guild && guildId() < 1) return;
  // The branches below depend on the tab that was shown before, so it is saved before m_tab
  // changes.
  const int previous = m_tab;
  m_tab = tab == Tab_Guild ? Tab_Guild : Tab_World;
  for (int each = 0; each < 2; ++each) {
    m_board->getChildByTag(kTabOffTag + each)->setVisible(each != m_tab);
    m_board->getChildByTag(kCaptionTag + each)->setColor(each == m_tab ? kChosenCaption : kWhite);
    m_lists[each]->setVisible(each == m_tab);
  }
  m_editBox->setText("");
  m_editBox->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);

  if (m_tab == Tab_Guild) {
    // While the guild tab is shown, the world tab carries this text in place of the channel
    // number; updateChannel puts the number back.
    setCaption(Tab_World, ui(320));
    if (previous == Tab_World) m_editBox->closeKeyboard();
  } else if (previous == Tab_World) {
    // Makes the next editBoxReturn read the text as a channel number and not send it as a message.
    m_channelEntry = true;
    m_editBox->setInputMode(engine::EditBox::InputMode::NUMERIC);
    m_editBox->setPlaceHolder(ui(323, "1", "99"));
    m_editBox->openKeyboard();
  } else {
    updateChannel();
    if (previous == Tab_Guild) m_editBox->closeKeyboard();
  }
}

void ChatLayer::updateChannel() {
  // The caption holds another text while the guild tab is shown; selecting the world tab calls
  // this again, so a number changed meanwhile is not lost.
  if (m_tab != Tab_World) return;
  setCaption(Tab_World, std::to_string(m_pGameData->chatChannel) + ui(48));
}

// The missing chat address outranks the level notice: with both true, only the first is shown.
// With neither, the line is emptied, which also removes a notice from an earlier visit.
void ChatLayer::showNotice() {
  m_notice->setFontSize(kNoticeFontSize);
  if (m_pGameData->versionInfo.chat_addr.empty()) {
    m_notice->setString(ui(235));
  } else if (m_pGameData->userInfo.getLevel() < kMinimumChatLevel) {
    m_notice->setString(ui(317, std::to_string(kMinimumChatLevel).c_str()));
  } else {
    m_notice->setString("");
  }
  GameUtil::setScale2Width(m_notice, kNoticeWidth);
}

void ChatLayer::onEnter() {
  CommonFrame2Layer::onEnter();
  scaleIn();
  for (ScrollLayer* list : m_lists) list->resumeScrollTimer();
  // The window is made before the downloaded texts are read: its texts follow them.
  setCaption(Tab_Guild, ui(321));
  // A channel entry left open at the last visit may have put its number hint in the box, so the
  // normal hint and mode flag are restored here.
  m_editBox->setPlaceHolder(ui(40));
  updateChannel();
  m_channelEntry = false;
  showNotice();

  WebsocketManager* chat = WebsocketManager::getInstance();
  // The guild changed since the window was last left, for example from 7 to 9, so the lines of
  // guild 7 must not show to members of 9.
  if (m_guildSeen && guildId() != m_seenGuildId) {
    // As in init, this keeps selectButton from opening the channel entry when the world tab was
    // already chosen.
    m_tab = Tab_None;
    selectButton(Tab_World);
    clearLines(Tab_Guild);
    // Has to come before the log request below, which is for the new guild.
    chat->clearGuildLogRequested();
  }
  // Without a guild the tab is made transparent and not removed, as selectButton and onTouchBegan
  // look its nodes up by tag. A tap on the spot still reaches selectButton, which refuses it.
  const bool inGuild = guildId() >= 1;
  for (int tag : {kTabOnTag + 1, kTabOffTag + 1, kCaptionTag + 1}) {
    m_board->getChildByTag(tag)->setOpacity(inGuild ? 255 : 0);
  }
  if (inGuild) chat->checkanddoGuildlogRequest();
}

void ChatLayer::onExit() {
  PopupManager* popups = PopupManager::sharedDirector();
  if (!popups->isPopupEmpty()) popups->popPopup(false);
  // The limit of one friend request for each sender lasts for one visit only.
  m_requestedFriends.clear();
  m_editBox->closeKeyboard();
  if (ChatPopup* popup = getSenderPopup()) popup->close();
  // onEnter compares against this value to notice a guild change made while the window was closed.
  m_seenGuildId = guildId();
  m_guildSeen = true;
  CommonFrame2Layer::onExit();
}

bool ChatLayer::checkValidChangeChannel(const std::string& text) const {
  // At most two characters, all digits, so std::stoi below can neither throw nor overflow. "07"
  // passes as 7, while "0", "100" and "-1" are refused.
  if (text.empty() || text.size() > 2 ||
      !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  const int channel = std::stoi(text);
  return channel >= 1 && channel <= 99 && channel != m_pGameData->chatChannel;
}

// Finishes an entry in the text box. In channel mode a valid number switches the channel and an
// invalid one changes nothing; otherwise the text is sent to the chat of the current tab. Either
// way the entry mode ends and a non-empty box is cleared.
void ChatLayer::editBoxReturn(engine::EditBox* box) {
  box->setInputMode(engine::EditBox::InputMode::SINGLE_LINE);
  box->setPlaceHolder(ui(40));
  const std::string text = box->getText();
  WebsocketManager* chat = WebsocketManager::getInstance();
  if (m_channelEntry) {
    if (checkValidChangeChannel(text)) {
      // Stored before channelInitEnter, which is not passed the number.
      m_pGameData->chatChannel = std::stoi(text);
      chat->channelInitEnter();
    }
    box->setText("");
    updateChannel();
  } else if (!text.empty()) {
    // Below the minimum level the text is dropped without a reply; the notice line already names
    // the level needed.
    if (m_pGameData->userInfo.getLevel() >= kMinimumChatLevel) {
      std::string checked = text;
      if (GameUtil::inputTextCheck(checked, false)) {
        Json::Value words(Json::objectValue);
        words["msg"] = text;
        chat->Send_Data(ChatPtype_Data, m_tab == Tab_Guild ? ChatStype_GuildChat : ChatStype_Chat,
                        words);
      } else {
        // Refused words are not sent. A local message of the invalid-letters kind is handed to the
        // socket manager instead, and writeMessage has a red line for that kind.
        ReceivedData refused;
        refused.ptype = WebsocketManager::ptypeText(ChatPtype_Data);
        refused.stype = WebsocketManager::stypeText(ChatStype_LetterInvalid);
        chat->testChatAddData(refused);
      }
    }
    box->setText("");
  }
  m_channelEntry = false;
}

// Turns one received message into a line. The kind decides the text, how many leading bytes are
// the name, what a tap may do and which tab gets it; only guild chat goes to the guild tab.
// Messages that show nothing return early.
void ChatLayer::writeMessage(const ReceivedData& message) {
  for (ScrollLayer* list : m_lists) list->resumeScrollTimer();
  const int stype = WebsocketManager::getStype(message.stype);
  // Held by a RefPtr, so that each early return below releases the unused line.
  engine::RefPtr<ChatLabel> line(ChatLabel::create());
  int tab = Tab_World;
  std::string text;
  int nameLength = 0;
  if (const int textId = announcementText(stype)) {
    const monData* monster = findMonsterRow(message.mon_id);
    // An announcement without a known monster has no name to show and is dropped.
    if (!monster) return;
    const std::string name = monster->getName();
    const std::string rarity = std::to_string(monster->getRare());
    // The raid text is given only the nickname and the monster's name.
    text = ui(textId, message.nick.c_str(), name.c_str(),
              stype == ChatStype_Raid ? nullptr : rarity.c_str());
    nameLength = static_cast<int>(message.nick.size());
    line->setLineKind(ChatLabel::LineKind_Announcement);
    line->setMonsterId(message.mon_id);
  } else {
    switch (stype) {
      case ChatStype_Chat:
      case ChatStype_GuildChat:
        if (!ChatTickerLine::isShownChat(message)) return;
        text = message.nick + " : " + message.msg;
        // The two extra bytes colour the space and the colon too: "Bob : hi" gives 5, which covers
        // "Bob :".
        nameLength = static_cast<int>(message.nick.size()) + 2;
        line->setLineKind(ChatLabel::LineKind_Chat);
        // Chat lines have no highlight, so this id does not colour them; it is kept for the leader
        // picture in the sender popup.
        line->setMonsterId(message.leader_mon_id);
        line->setSender(message.uid, message.user_lv, message.nick);
        if (stype == ChatStype_GuildChat) tab = Tab_Guild;
        break;
      case ChatStype_Error:
        engine::logWarning("chat: the chat service reported an error");
        // An error adds no line; it connects again after the delay. The target and key are the
        // ones destroy cancels.
        scheduler()->schedule([](float) { WebsocketManager::getInstance()->connect(); }, this,
                              kErrorReconnectSeconds, 0, 0.0f, false, kErrorReconnectKey);
        return;
      case ChatStype_Notice:
      case ChatStype_Enter:
      case ChatStype_Event:
        if (message.msg.empty()) return;
        text = message.msg;
        line->setLineKind(ChatLabel::LineKind_System);
        break;
      case ChatStype_TowerClear:
        text = ui(262, message.nick.c_str());
        nameLength = static_cast<int>(message.nick.size());
        line->setLineKind(ChatLabel::LineKind_System);
        break;
      case ChatStype_LetterInvalid:
        text = ui(230);
        line->setLineKind(ChatLabel::LineKind_InvalidLetters);
        break;
      default:
        return;
    }
  }
  // Runs after the monster id is set, since the highlight depends on it. A kind handled above but
  // absent from ChatLabel's colour table ends here without a line.
  if (!line->setString(stype, text, ChatLabel::kFontSize, nameLength)) return;
  appendLine(tab, line.get());
}

void ChatLayer::appendLine(int tab, ChatLabel* line) {
  auto& lines = m_lines[tab];
  lines.emplace_back(line);
  while (lines.size() > static_cast<size_t>(kLineLimit)) {
    // The list holds the label as a child besides the reference in m_lines, so dropping the oldest
    // line takes both steps.
    lines.front()->removeFromParent();
    lines.erase(lines.begin());
  }
  layOutLines(tab);
}

void ChatLayer::layOutLines(int tab) {
  const auto& lines = m_lines[tab];
  ScrollLayer* list = m_lists[tab];
  if (lines.empty()) return;
  // The content height is worked out from the first line alone, which relies on the lines being
  // equally high.
  const float step = lines.front()->getContentSize().height + kLineGap;
  const float height = std::max(kListRect.size.height, step * static_cast<float>(lines.size()));
  list->setContentLayerSizeWithoutMove({kListRect.size.width, height}, 0);
  float top = height;
  for (const auto& line : lines) {
    top -= kLineGap + line->getContentSize().height;
    line->setPosition(kLineX, top);
    // The whole tab is laid out again for each message, and only the new line still lacks a
    // parent.
    if (!line->getParent()) list->getContentLayer()->addChild(line.get());
  }
}

void ChatLayer::clearLines(int tab) {
  for (const auto& line : m_lines[tab]) line->removeFromParent();
  m_lines[tab].clear();
  // The list pointer is null until drawFrame has run.
  if (m_lists[tab]) m_lists[tab]->setContentLayerSize(kListRect.size);
}

bool ChatLayer::onTouchBegan(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  m_dragging = false;
  // Tab_None is -1 and must not be used as an index into m_lists.
  if (m_tab == Tab_None) return false;
  ScrollLayer* list = m_lists[m_tab];
  if (list->getIsTouchInContentLayer(point)) {
    list->touchBegan(point);
    m_dragging = true;
  }
  const engine::Vec2 onBoard = m_board->convertToNodeSpace(point);
  for (int tab = 0; tab < 2; ++tab) {
    // The "on" picture is tested because it is there for both tabs, whichever is chosen.
    if (m_board->getChildByTag(kTabOnTag + tab)->getBoundingBox().containsPoint(onBoard)) {
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      selectButton(tab);
      break;
    }
  }
  // The touch is taken even when it hits neither the list nor a tab.
  return true;
}

void ChatLayer::onTouchMoved(engine::Touch* touch) {
  if (m_dragging) m_lists[m_tab]->touchMoved(touch->getLocation(), touch->getPreviousLocation());
}

void ChatLayer::onTouchEnded(engine::Touch* touch) {
  if (!m_dragging) return;
  m_dragging = false;
  const engine::Vec2 point = touch->getLocation();
  ScrollLayer* list = m_lists[m_tab];
  // The list is told of the end in every case, and its answer separates a scroll from a tap.
  const bool moved = list->touchEnded(point, touch->getPreviousLocation());
  if (moved) return;
  const bool onBoard = m_board->getBoundingBox().containsPoint(convertToNodeSpace(point));
  // Lines scrolled out of view keep their boxes, so a tap outside the visible area must not reach
  // them.
  if (!onBoard || !list->getScissorRect().containsPoint(point)) return;
  if (const ChatLabel* line = lineAt(point)) touchLine(line);
}

// Indexes by m_tab, so a tab must be chosen; onTouchEnded gets here only after a touch that began
// in a chosen list.
ChatLabel* ChatLayer::lineAt(const engine::Vec2& point) const {
  for (const auto& line : m_lines[m_tab]) {
    const engine::Node* parent = line->getParent();
    if (parent && line->getBoundingBox().containsPoint(parent->convertToNodeSpace(point)))
      return line.get();
  }
  return nullptr;
}

void ChatLayer::touchLine(const ChatLabel* line) {
  // Announcements name a monster whose summary belongs to the monster screens; only
  // another player's chat line opens something here.
  if (line->getLineKind() != ChatLabel::LineKind_Chat) return;
  // The player's own lines open nothing, as the popup offers to befriend or block the sender.
  if (line->getSenderId() == m_pGameData->userInfo.getAccount()) return;
  openSenderPopup(line);
}

// Opens the popup for the sender of a line. Its friend request button is refused if this sender
// was already asked during the visit.
void ChatLayer::openSenderPopup(const ChatLabel* line) {
  const int sender = line->getSenderId();
  ChatPopup* popup =
      ChatPopup::create(line->getSenderNickname(), sender, line->getSenderLevel(),
                        line->getMonsterId(), m_requestedFriends.count(sender) == 0, this);
  if (!popup) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  popup->setTag(kSenderPopupTag);
  popup->setPosition(win.width / 2, win.height / 2);
  // callback_network gets no account with the reply, so the sender is remembered here.
  m_lastSender = sender;
  // The window stops taking touches while the popup, which turns its own touch on when it enters,
  // lies above it. ChatPopup::close gives the touch back.
  CommonFrame2Layer::setTouchEnabled(false);
  addChild(popup, 2);
}

ChatPopup* ChatLayer::getSenderPopup() const {
  return dynamic_cast<ChatPopup*>(getChildByTag(kSenderPopupTag));
}

// While a sender popup is open, turning touch on goes to the popup, so that the window behind
// stays inactive, for instance after a message box closes. Turning it off affects the window
// itself.
void ChatLayer::setTouchEnabled(bool enabled) {
  if (enabled) {
    if (ChatPopup* popup = getSenderPopup()) {
      popup->setTouchEnabled(true);
      return;
    }
  }
  CommonFrame2Layer::setTouchEnabled(enabled);
}

void ChatLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

// Handles the reply to the popup's friend request. For every result the popup closes and the
// sender counts as asked until the window is left; results 0, 1 and 2 each show their own message,
// and others show none.
void ChatLayer::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  if (requestId != Request_FriendRequest) return;
  if (ChatPopup* popup = getSenderPopup()) popup->close();
  m_requestedFriends.insert(m_lastSender);
  int textId = 0;
  switch (NetworkManager::sharedDirector()->lastNetworkResult) {
    case 0:
      textId = 252;
      break;
    case 1:
      textId = 226;
      break;
    case 2:
      textId = 236;
      break;
    default:
      return;
  }
  PopupManager::sharedDirector()->pushPopup(this, PopupType_Message, ui(textId));
}
