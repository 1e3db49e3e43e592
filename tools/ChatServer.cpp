/*
 * Relays chat between websocket clients: the socket's callbacks feed State, which records each
 * text frame, notes the sender's channel and guild, and sends chat lines out to the matching
 * group. One mutex guards the silent flag, the client map and the received list, which the
 * callbacks and the public methods share. A client starts in channel 0 and guild 0, so it has to
 * send a "mode"/"chat" frame before its lines reach the channel it wants. Frames pushed through
 * sendToAll and sendTextToAll bypass both the silent flag and the record.
 */
#include "ChatServer.h"

#include <json/writer.h>

#include <map>
#include <mutex>

#include "WebsocketServer.h"
#include "core/JsonParser.h"

namespace {

std::string compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

Json::Value welcome() {
  Json::Value frame(Json::objectValue);
  frame["ptype"] = "mode";
  frame["stype"] = "welcome";
  // These names pair with kDefaultChannels by index, so "cid_ko" gets 101 and "cid_cz" gets 501;
  // both lists must keep the same order.
  const char* const names[] = {"cid_ko", "cid_en", "cid_jp", "cid_ch", "cid_cz"};
  for (int i = 0; i < 5; ++i) frame[names[i]] = ChatServer::kDefaultChannels[i];
  return frame;
}

// A member that is absent, not a number or outside the int range reads as 0.
int member(const Json::Value& frame, const char* name) {
  const Json::Value& value = frame[name];
  return value.isInt() ? value.asInt() : 0;
}

// A chat line as the other clients get it: the sender's fields and the text.
Json::Value relayed(const Json::Value& frame) {
  // The line is built from scratch, so members not listed here are dropped, and listed ones the
  // sender left out go out as "" or 0.
  Json::Value line(Json::objectValue);
  line["ptype"] = "data";
  for (const char* name : {"stype", "msg", "nick"}) {
    line[name] = frame[name].isString() ? frame[name].asString() : "";
  }
  for (const char* name : {"uid", "cid", "gid", "leader_mon_id", "user_lv"}) {
    line[name] = member(frame, name);
  }
  return line;
}

}  // namespace

struct ChatServer::State {
  struct Client {
    int channel = 0;
    int guild = 0;
  };

  std::unique_ptr<WebsocketServer> socket;
  mutable std::mutex mutex;
  bool silent = false;
  std::map<int, Client> clients;
  std::vector<Json::Value> received;

  void connected(int client);
  void arrived(int client, const std::string& text);
  void sendToGroup(bool byGuild, int group, const Json::Value& frame);
};

void ChatServer::State::connected(int client) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Indexing alone inserts the client, in channel 0 and guild 0, and does so for a silent
    // endpoint too.
    clients[client];
    if (silent) return;
  }
  // The lock is released before this send; it covers only the map and the flag.
  socket->send(client, compact(welcome()));
}

void ChatServer::State::arrived(int client, const std::string& text) {
  Json::Value frame;
  if (!JsonParser::parse(text.data(), text.size(), frame) || !frame.isObject()) {
    // Anything but an object is stored as null, so received() still has one entry for that frame.
    frame = Json::Value();
  }
  std::lock_guard<std::mutex> lock(mutex);
  received.push_back(frame);
  // Recording comes before this test, so tests can read what clients sent to a silent endpoint. A
  // channel change sent during the silence is recorded but not applied.
  if (silent || frame.isNull()) return;
  const std::string ptype = frame["ptype"].isString() ? frame["ptype"].asString() : "";
  const std::string stype = frame["stype"].isString() ? frame["stype"].asString() : "";
  if (ptype == "mode" && stype == "chat") {
    // Both places are replaced together, so an enter frame without "gid" takes the client out of
    // its guild.
    clients[client] = {member(frame, "cid"), member(frame, "gid")};
  } else if (ptype == "data" && stype == "chat") {
    // The sender is in the map as well, so it gets its own line back.
    sendToGroup(false, clients[client].channel, relayed(frame));
  } else if (ptype == "data" && stype == "gchat" && clients[client].guild > 0) {
    sendToGroup(true, clients[client].guild, relayed(frame));
  }
}

// Under the mutex.
void ChatServer::State::sendToGroup(bool byGuild, int group, const Json::Value& frame) {
  const std::string text = compact(frame);
  for (const auto& [client, place] : clients) {
    if ((byGuild ? place.guild : place.channel) == group) socket->send(client, text);
  }
}

ChatServer::ChatServer() : state_(std::make_shared<State>()) {
  // The callbacks hold a plain pointer because State owns the socket that keeps them; a shared_ptr
  // here would make State own itself and never be freed.
  State* state = state_.get();
  WebsocketServer::Events events;
  events.connected = [state](int client) { state->connected(client); };
  events.received = [state](int client, const std::string& data, bool binary) {
    // Binary frames are dropped without being recorded.
    if (!binary) state->arrived(client, data);
  };
  events.disconnected = [state](int client) {
    std::lock_guard<std::mutex> lock(state->mutex);
    state->clients.erase(client);
  };
  state_->socket = std::make_unique<WebsocketServer>(std::move(events));
}

ChatServer::~ChatServer() { stop(); }

bool ChatServer::start(int port) { return state_->socket->start(port); }

void ChatServer::stop() { state_->socket->stop(); }

std::string ChatServer::address() const {
  return "ws://127.0.0.1:" + std::to_string(state_->socket->port());
}

void ChatServer::setSilent(bool silent) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->silent = silent;
}

void ChatServer::dropConnections() {
  for (int client : state_->socket->clients()) state_->socket->drop(client);
}

void ChatServer::sendToAll(const Json::Value& frame) { sendTextToAll(compact(frame)); }

void ChatServer::sendTextToAll(const std::string& text) {
  for (int client : state_->socket->clients()) state_->socket->send(client, text);
}

int ChatServer::clientCount() const { return static_cast<int>(state_->socket->clients().size()); }

std::vector<Json::Value> ChatServer::received() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->received;
}
