#pragma once
// The chat service: one websocket to the chat address of the version record, carrying
// JSON text frames of world chat, guild chat and the server's announcements. It keeps
// the last 100 messages, hands each to the running scene and the chat window, closes a
// socket that stays silent for more than a minute, and reconnects after an unexpected
// close: 5 s later at first, twice as long after each attempt that does not open, up
// to a cap. Main thread only; the engine's websocket delivers its notifications there.
#include <json/value.h>

#include <deque>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/net/WebSocket.h"
#include "network/ReceivedData.h"

class ChatWindow;

class WebsocketManager : private engine::WebSocket::Delegate {
 public:
  static constexpr size_t kHistoryLimit = 100;
  static constexpr unsigned kIdleLimitMilliseconds = 60000;
  static constexpr float kIdleCheckSeconds = 1.0f;
  static constexpr float kFirstReconnectSeconds = 5.0f;
  static constexpr float kReconnectCapSeconds = 80.0f;

  static WebsocketManager* getInstance();

  // Keeps the message as the pending one and sends it; without a socket it only opens
  // one, and the pending message goes out once it is open when it has extra members.
  void Send_Data(int ptype, int stype, const Json::Value& extra);
  // Opens the socket when there is none.
  void connect();
  // Enters the channel kept in GameData.
  void channelInitEnter();
  // Asks for the guild chat history, once a run.
  void checkanddoGuildlogRequest();
  // Closes the socket; `report` false closes it quietly and for good (no error
  // message to the scene, no reconnect) until it is opened again.
  void close(bool report);
  // Closes a socket that has heard nothing for more than kIdleLimitMilliseconds.
  void chattingConnectCheck();
  // Adds a message as if it had been received.
  void testChatAddData(const ReceivedData& message);

  // The index of a text in the kind tables, or -1.
  static int getPtype(const std::string& text);
  static int getStype(const std::string& text);
  static const char* ptypeText(int index);
  static const char* stypeText(int index);

  void setChatLayer(ChatWindow* window) { m_chatLayer = window; }
  void clearGuildLogRequested() { m_guildLogRequested = false; }
  const std::deque<ReceivedData>& getHistory() const { return m_history; }
  bool isOpen() const;
  bool hasSocket() const { return static_cast<bool>(m_socket); }
  bool isReconnectPending() const;
  // The tick of the opening or the last frame; 0 while closed.
  unsigned getLastRecvTick() const { return m_lastRecvTick; }
  // The wait before the next reconnect.
  float getReconnectDelay() const { return m_reconnectDelay; }
  // Back to the state of a fresh run: socket dropped, history and marks emptied.
  void reset();

 private:
  WebsocketManager() = default;
  void open();
  void sendPending();
  void received(const ReceivedData& message);
  void welcome(const ReceivedData& message);
  void scheduleReconnect();

  void onOpen(engine::WebSocket* socket) override;
  void onMessage(engine::WebSocket* socket, const std::string& data, bool isBinary) override;
  void onClose(engine::WebSocket* socket) override;
  void onError(engine::WebSocket* socket, engine::WebSocket::ErrorCode error) override;

  std::deque<ReceivedData> m_history;  // oldest first
  engine::RefPtr<engine::WebSocket> m_socket;
  engine::RefPtr<engine::WebSocket> m_closedSocket;
  int m_pendingPtype = 0;
  int m_pendingStype = 0;
  Json::Value m_pendingExtra;
  bool m_silentClose = false;
  ChatWindow* m_chatLayer = nullptr;
  unsigned m_lastRecvTick = 0;
  bool m_guildLogRequested = false;
  float m_reconnectDelay = kFirstReconnectSeconds;
};
