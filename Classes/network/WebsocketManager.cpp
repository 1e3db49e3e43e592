/*
 * Runs the chat over a single websocket held in m_socket. Send_Data() stores a message as pending
 * and sends it, or opens the socket first; once the server's welcome frame arrives, welcome()
 * settles the channel and enters it. Incoming frames pass the filters of onMessage() and end up
 * with the running scene, the history and the chat window. An unexpected close starts a timer that
 * calls connect() again, with growing delays. onOpen(), onMessage() and onClose() compare their
 * socket with m_socket, so late events of an earlier socket change nothing.
 */
#include "network/WebsocketManager.h"

#include <json/writer.h>

#include <algorithm>
#include <iterator>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/MonsterManager.h"
#include "engine/base/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "framework/CommonLayer.h"
#include "framework/CommonScene.h"
#include "network/ChatMessageKind.h"
#include "network/ChatWindow.h"

namespace {

// The position in each table is the value of the matching ChatPtype_ or ChatStype_ constant, so
// entries must keep their order: "ping" stands at index 15 and has to equal ChatStype_Ping.
const char* const kPtypes[] = {"mode", "data"};
const char* const kStypes[] = {
    "welcome",    "gacha",        "raid",        "chat",  "error",         "mon_piece",
    "mon_ev",     "notice",       "enter",       "event", "gchat",         "gchat_log",
    "gacha_free", "gacha_coupon", "tower_clear", "ping",  "letter_invalid"};

// Each timer is found by its key together with this object, so one can be cancelled without
// touching the other.
const char* const kIdleCheckKey = "chatIdleCheck";
const char* const kReconnectKey = "chatReconnect";

template <size_t N>
int indexIn(const char* const (&table)[N], const std::string& text) {
  const auto found = std::find(std::begin(table), std::end(table), text);
  return found == std::end(table) ? -1 : static_cast<int>(found - std::begin(table));
}

bool debugLogOn() { return GameData::sharedDirector()->debugLevel > 0; }

engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

// The monster id of the leader of the player's selected team page; 0 without one.
int leaderMonsterId(const GameData& data) {
  PartyData page;
  if (!data.partyInfo.getParty(data.userInfo.getSelectParty(), page)) return 0;
  // Slot 0 of a team page holds the leader; a monster that can't be found gives 0 as well.
  const UserMonster* leader = MonsterManager::sharedDirector()->getMonster(page.monsters[0]);
  return leader ? leader->mon_id : 0;
}

// Kinds that only this side makes: from the wire they are nobody's to claim.
bool isLocalKind(int stype) { return stype == ChatStype_Error || stype == ChatStype_LetterInvalid; }

// Announcement kinds, which onMessage() accepts only when the frame names no sender.
bool isSystemKind(int stype) {
  return stype == ChatStype_Notice || stype == ChatStype_Enter || stype == ChatStype_Event;
}

}  // namespace

WebsocketManager* WebsocketManager::getInstance() {
  static WebsocketManager instance;
  return &instance;
}

int WebsocketManager::getPtype(const std::string& text) { return indexIn(kPtypes, text); }

int WebsocketManager::getStype(const std::string& text) { return indexIn(kStypes, text); }

// An index outside the table gives the empty text, never null, so the result can go straight into
// a frame or a comparison.
const char* WebsocketManager::ptypeText(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kPtypes)) ? kPtypes[index] : "";
}

const char* WebsocketManager::stypeText(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kStypes)) ? kStypes[index] : "";
}

// Stricter than hasSocket(), which is also true while the socket is still connecting or closing.
bool WebsocketManager::isOpen() const {
  return m_socket && m_socket->getReadyState() == engine::WebSocket::State::Open;
}

bool WebsocketManager::isReconnectPending() const {
  // The cast only meets the scheduler's parameter type; asking for the timer changes nothing in
  // this object.
  return scheduler()->isScheduled(kReconnectKey, const_cast<WebsocketManager*>(this));
}

void WebsocketManager::open() {
  // The socket kept by onClose() can be released now, since its callback has long returned.
  m_closedSocket = nullptr;
  const std::string& address = GameData::sharedDirector()->versionInfo.chat_addr;
  if (address.empty()) return;
  m_socket = engine::WebSocket::create(address, this);
  if (!m_socket) return;
  if (debugLogOn()) engine::logInfo("chatAddr:%s", address.c_str());
  // Checks for silence every second until onClose() or reset() cancels the timer.
  scheduler()->schedule([this](float) { chattingConnectCheck(); }, this, kIdleCheckSeconds,
                        engine::Scheduler::kRepeatForever, 0.0f, false, kIdleCheckKey);
}

void WebsocketManager::Send_Data(int ptype, int stype, const Json::Value& extra) {
  // There is one pending slot, so each call replaces whatever the previous one left there.
  m_pendingPtype = ptype;
  m_pendingStype = stype;
  m_pendingExtra = extra;
  if (!m_socket) {
    open();
    return;
  }
  sendPending();
}

void WebsocketManager::sendPending() {
  const GameData& data = *GameData::sharedDirector();
  Json::Value frame(Json::objectValue);
  frame["ptype"] = ptypeText(m_pendingPtype);
  frame["stype"] = stypeText(m_pendingStype);
  frame["uid"] = data.userInfo.getAccount();
  frame["cid"] = data.chatChannel;
  frame["gid"] = data.userInfo.g_id;
  frame["nick"] = data.userInfo.getNickname();
  frame["locale"] = getLanguage();
  frame["leader_mon_id"] = leaderMonsterId(data);
  frame["user_lv"] = data.userInfo.getLevel();
  // Extra members are copied last and therefore win over the standard ones: an extra "cid" would
  // replace the channel set above.
  if (m_pendingExtra.isObject()) {
    for (const std::string& name : m_pendingExtra.getMemberNames()) {
      frame[name] = m_pendingExtra[name];
    }
  }
  // A message goes out once: a later reconnect must not repeat it.
  m_pendingExtra = Json::Value();
  const std::string text = frame.toStyledString();
  if (debugLogOn()) engine::logInfo("WebsocketManager::Send_Data %s", text.c_str());
  m_socket->send(text);
}

void WebsocketManager::connect() {
  // The null extra keeps onOpen() from sending anything; the channel is entered later, when the
  // welcome frame arrives.
  if (!m_socket) Send_Data(ChatPtype_Mode, ChatStype_Chat, Json::Value());
}

void WebsocketManager::channelInitEnter() {
  Send_Data(ChatPtype_Mode, ChatStype_Chat, Json::Value());
}

void WebsocketManager::checkanddoGuildlogRequest() {
  if (m_guildLogRequested) return;
  // The mark outlives a reconnect, so the next welcome frame does not ask for the history again.
  // clearGuildLogRequested() or reset() lifts it.
  m_guildLogRequested = true;
  channelInitEnter();
  Send_Data(ChatPtype_Data, ChatStype_GuildLog, Json::Value());
}

void WebsocketManager::close(bool report) {
  // Comes before the socket check because a reconnect may be waiting while there is no socket, and
  // a quiet close must cancel that too.
  if (!report) scheduler()->unschedule(kReconnectKey, this);
  if (!m_socket) return;
  // Read by onClose() to decide whether to report the loss and reconnect.
  m_silentClose = !report;
  m_socket->close();
}

void WebsocketManager::chattingConnectCheck() {
  // Zero means that the socket has not opened yet or has already been told to close.
  if (m_lastRecvTick == 0) return;
  // With the last frame at tick 10000, a check at 70000 still passes, as the difference is exactly
  // 60000; the first check after that closes the socket.
  if (GameUtil::getTickCount() - m_lastRecvTick > kIdleLimitMilliseconds) {
    close(true);
    // Keeps the following checks from closing the same socket again each second.
    m_lastRecvTick = 0;
  }
}

void WebsocketManager::testChatAddData(const ReceivedData& message) {
  m_history.push_back(message);
  // The 101st message pushes out the oldest one.
  if (m_history.size() > kHistoryLimit) m_history.pop_front();
  if (m_chatLayer) m_chatLayer->writeMessage(message);
}

void WebsocketManager::reset() {
  engine::Scheduler* timers = scheduler();
  timers->unschedule(kReconnectKey, this);
  timers->unschedule(kIdleCheckKey, this);
  // The delegate is detached before the reference is dropped, so the old socket can't call back
  // into the emptied state.
  if (m_socket) m_socket->setDelegate(nullptr);
  m_socket = nullptr;
  m_closedSocket = nullptr;
  m_history.clear();
  m_pendingPtype = 0;
  m_pendingStype = 0;
  m_pendingExtra = Json::Value();
  m_silentClose = false;
  m_chatLayer = nullptr;
  m_lastRecvTick = 0;
  m_guildLogRequested = false;
  m_reconnectDelay = kFirstReconnectSeconds;
}

void WebsocketManager::onOpen(engine::WebSocket* socket) {
  if (socket != m_socket.get()) return;
  // Silence is counted from the opening, so a server that never sends a frame is noticed as well.
  m_lastRecvTick = GameUtil::getTickCount();
  // A successful opening ends the series of growing delays.
  m_reconnectDelay = kFirstReconnectSeconds;
  engine::logInfo("%s", "Send Text WS was opened");
  if (!m_pendingExtra.isNull()) sendPending();
}

void WebsocketManager::onMessage(engine::WebSocket* socket, const std::string& data,
                                 bool isBinary) {
  if (isBinary || socket != m_socket.get()) return;
  const ReceivedData message = ReceivedData::fromText(data);
  // An unknown text gives -1, matches none of the special kinds below and is passed on like a
  // normal message.
  const int stype = getStype(message.stype);
  // A ping only proves that the connection lives; it reaches neither the log nor the scene nor the
  // history.
  if (stype == ChatStype_Ping && message.ptype == ptypeText(ChatPtype_Data)) {
    m_lastRecvTick = GameUtil::getTickCount();
    return;
  }
  m_lastRecvTick = GameUtil::getTickCount();
  if (debugLogOn()) engine::logInfo("WebsocketManager::onMessage %s", data.c_str());
  if (stype == ChatStype_Welcome) return welcome(message);
  if (isLocalKind(stype) || (isSystemKind(stype) && message.hasSender())) {
    engine::logWarning("WebsocketManager: a \"%s\" frame is not taken from the wire",
                       message.stype.c_str());
    return;
  }
  received(message);
}

void WebsocketManager::welcome(const ReceivedData& message) {
  GameData& data = *GameData::sharedDirector();
  // Channel 0 means none has been chosen yet. A channel already set is kept across reconnects, and
  // it must be settled before the next call, which sends it as "cid".
  if (data.chatChannel == 0) data.chatChannel = message.defaultChannel(getLanguage());
  channelInitEnter();
  if (data.userInfo.g_id > 0) checkanddoGuildlogRequest();
  if (m_chatLayer) m_chatLayer->updateChannel();
}

void WebsocketManager::received(const ReceivedData& message) {
  if (CommonScene* scene = CommonLayer::getRunningScene()) {
    scene->callback_network_websocket(message);
  }
  testChatAddData(message);
}

void WebsocketManager::onClose(engine::WebSocket* socket) {
  engine::logInfo("%s", "Websocket close..");
  if (socket != m_socket.get()) return;
  // Keeps the socket alive until the next open() or reset(): dropping the last reference here
  // could destroy the object whose callback is still running.
  m_closedSocket = m_socket;
  m_socket = nullptr;
  scheduler()->unschedule(kIdleCheckKey, this);
  if (!m_silentClose) {
    // Tells the scene about the loss with a message made locally; it is not added to the history.
    ReceivedData lost;
    lost.stype = stypeText(ChatStype_Error);
    if (CommonScene* scene = CommonLayer::getRunningScene()) {
      scene->callback_network_websocket(lost);
    }
    scheduleReconnect();
  }
  // The quiet mark holds for one close only.
  m_silentClose = false;
  m_lastRecvTick = 0;
}

void WebsocketManager::scheduleReconnect() {
  const float delay = m_reconnectDelay;
  // Failed attempts wait 5, 10, 20, 40 and then 80 seconds, where the cap holds until onOpen()
  // resets the delay.
  m_reconnectDelay = std::min(m_reconnectDelay * 2.0f, kReconnectCapSeconds);
  // Runs once. If a socket has been opened by other means in the meantime, connect() does nothing.
  scheduler()->schedule([this](float) { connect(); }, this, delay, 0, 0.0f, false, kReconnectKey);
}

// Only logs; reconnecting is started from onClose().
void WebsocketManager::onError(engine::WebSocket* socket, engine::WebSocket::ErrorCode error) {
  engine::logInfo("Error was fired, error code: %d", static_cast<int>(error));
  if (socket == m_socket.get()) {
    engine::logInfo("an error was fired, code: %d", static_cast<int>(error));
  }
}
