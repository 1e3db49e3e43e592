#pragma once
// A local game server on loopback, for the tests and the desktop host. It speaks the
// game's request protocol from a folder of sample data: "replies/<path>.json" holds
// the reply to the request path "/<path>" ("{{server}}" in it stands for this server's
// own address); once a player has logged in, the replies keep to that player
// (PlayerReply) and to its guild (GuildReply). Each "data=" body is decoded and recorded; the answer is the path's
// reply with its "URL" member set. A path without a sample reply, or a body that does
// not decode, gets a reply with a non-zero result state and is logged; so does, when
// asked for, a dungeon clear whose body does not match the dungeon handed out. Tests can make
// the next requests fail in transport. Beside it runs the chat endpoint (ChatServer),
// whose address stands for "{{chat}}" in the replies.
#include <json/value.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class ChatServer;

class GameServer {
 public:
  enum class Fault {
    ServerError,    // status 500 with an error page
    Timeout,        // no answer until the time-out delay has passed
    TruncatedBody,  // status 200 with the first half of the reply
    HtmlPage,       // status 200 with an HTML page instead of the reply
  };
  static constexpr int kUnknownRequestState = 900;
  static constexpr int kBadRequestState = 901;
  // A dungeon clear whose body does not match the dungeon handed out (DungeonClearCheck).
  static constexpr int kBadBattleResultState = 902;

  // What one request brought.
  struct Received {
    std::string path;
    std::string body;  // as it came, "data=" included
    bool decoded = false;
    Json::Value data;  // the decoded JSON object
  };

  explicit GameServer(std::string sampleDirectory);
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  // Reads the sample replies and listens on 127.0.0.1 (port 0: a free port); false
  // when the folder holds no replies or the port cannot be had.
  bool start(int port = 0);
  void stop();
  int port() const;
  // "http://127.0.0.1:<port>".
  std::string address() const;
  // The chat endpoint, listening while the server runs.
  ChatServer& chat();

  // Dungeon clears are checked against the dungeon handed out (DungeonClearCheck),
  // the online modes' results by their kind (ModeResultCheck).
  void checkBattleResults(bool on);
  // Guild requests are answered from the guild kept for the logged-in player
  // (GuildReply), unless this is turned off: then their sample replies stand.
  void keepGuild(bool on);
  // Draws and purchases the player cannot pay are refused (CapsuleShopReply).
  void checkPayments(bool on);
  // The next `count` requests fail with `fault`, in the order asked.
  void failNext(Fault fault, int count = 1);
  // How long a time-out keeps the client waiting; stop() ends the wait early.
  void setTimeoutDelay(std::chrono::milliseconds delay);
  // Replaces the reply of `path` ("/login"); "{{server}}" is not replaced in it. A
  // null reply makes the path unknown.
  void setReply(const std::string& path, const Json::Value& reply);
  // The sample reply of `path`; null when there is none.
  Json::Value sampleReply(const std::string& path) const;
  std::vector<std::string> replyPaths() const;

  // Serves the content-delivery files under "/cdn" (the sample version record's
  // content address), checking every signature with `publicKeyPem`; call before
  // the first content request. False when the tables or the key cannot be read.
  bool serveContent(const std::string& tablesDirectory, const std::string& resourceDirectory,
                    const std::string& publicKeyPem);
  // Content requests answered, by path below "/cdn".
  int contentRequestCount() const;

  std::vector<Received> received() const;
  void clearReceived();

 private:
  struct State;
  std::unique_ptr<State> state_;
};
