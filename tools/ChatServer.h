#pragma once
// The local game server's chat endpoint: a websocket on loopback that speaks the chat
// frames. Every client gets the welcome with the default channel of each language;
// a channel-enter frame puts the client in its "cid" (and its "gid"); a world chat
// line goes to every client of the sender's channel, a guild chat line to every client
// of the sender's guild, each with the sender's fields. Tests can make it go silent
// (no welcome, no echo), drop every connection, or push frames of their own.
#include <json/value.h>

#include <memory>
#include <string>
#include <vector>

class ChatServer {
 public:
  // The welcome's "cid_ko", "cid_en", "cid_jp", "cid_ch", "cid_cz".
  static constexpr int kDefaultChannels[5] = {101, 201, 301, 401, 501};

  ChatServer();
  ~ChatServer();
  ChatServer(const ChatServer&) = delete;
  ChatServer& operator=(const ChatServer&) = delete;

  // Listens on 127.0.0.1 (port 0: a free port).
  bool start(int port = 0);
  void stop();
  // "ws://127.0.0.1:<port>".
  std::string address() const;

  // A silent endpoint keeps its connections but sends nothing of its own.
  void setSilent(bool silent);
  // Cuts every connection without a closing handshake.
  void dropConnections();
  // Sends `frame` (compact JSON) to every client, silent or not; `text` as it stands.
  void sendToAll(const Json::Value& frame);
  void sendTextToAll(const std::string& text);
  int clientCount() const;
  // The frames the clients sent, decoded (null for a frame that is no JSON object),
  // in the order they arrived.
  std::vector<Json::Value> received() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
};
