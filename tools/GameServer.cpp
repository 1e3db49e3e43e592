/*
 * Runs the loopback HTTP server and turns each POST into a JSON reply. A request is decoded and
 * recorded, may be made to fail by a queued fault, and then passes through a chain of reply
 * objects, each given the reply of the step before. The finished reply is remembered by the player
 * and monster stores before it is sent, so later requests build on it. Requests run on the HTTP
 * library's threads and share State, whose mutex guards the plain members that tests can also
 * change. start() has to bind the port before it loads the replies, since their text takes in the
 * address.
 */
#include "GameServer.h"

#include "CapsuleShopReply.h"
#include "ChatServer.h"
#include "ContentDelivery.h"
#include "DungeonClearCheck.h"
#include "ArenaReply.h"
#include "DeckBattleReply.h"
#include "DungeonEntryCheck.h"
#include "FriendReply.h"
#include "EnchantReply.h"
#include "MonsterSellReply.h"
#include "KeptMonsters.h"
#include "LabReply.h"
#include "GuildMatchReply.h"
#include "GuildReply.h"
#include "MailReply.h"
#include "MasteryReply.h"
#include "ModeResultCheck.h"
#include "MonsterLockReply.h"
#include "PlayerReply.h"
#include "QuestReply.h"
#include "RaidReply.h"
#include "RefillAndTeamReply.h"
#include "RuneFitReply.h"
#include "TeamPageReply.h"
#include "TowerReply.h"
#include "TutorialDungeonReply.h"
#include "TutorialReply.h"
#include "SocialReply.h"

#include <httplib.h>
#include <sys/socket.h>
#include <json/writer.h>

#include <condition_variable>
#include <ctime>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "JsonFields.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

// A body that does not begin with this is not parsed, and its request ends in kBadRequestState.
const char* const kBodyPrefix = "data=";
constexpr int kListenBacklog = 128;
const char* const kAddressPlaceholder = "{{server}}";
const char* const kChatAddressPlaceholder = "{{chat}}";
const char* const kErrorPage = "<html><body><h1>500 Internal Server Error</h1></body></html>";
const char* const kMaintenancePage =
    "<!DOCTYPE html><html><head><title>Service Unavailable</title></head>"
    "<body>The service is down for maintenance.</body></html>";

// The empty indentation makes the writer put the whole value on one line, without its usual white
// space.
std::string compact(const Json::Value& value) {
  Json::StreamWriterBuilder writer;
  writer["indentation"] = "";
  return Json::writeString(writer, value);
}

// Indexing a member that an object lacks creates it, so "RESULT" comes into being with the first
// assignment.
Json::Value failureReply(int state, const std::string& message) {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = state;
  reply["RESULT"]["err_msg"] = message;
  return reply;
}

}  // namespace

// Everything the server holds while it lives. Keeping it behind a pointer leaves httplib and the
// reply classes out of the header.
struct GameServer::State {
  explicit State(std::string directory) : sampleDirectory(std::move(directory)) {}

  std::string sampleDirectory;
  httplib::Server server;
  std::thread thread;
  int port = 0;
  // Filled in by the socket options callback while the port is being bound; start() needs it to
  // call listen() a second time.
  socket_t listener = INVALID_SOCKET;

  // Guards replies, faults, received, the flags, the delay and the content count. It is not
  // recursive: sample(), takeFault() and checkBattleResult() lock it themselves, so a caller
  // holding it would deadlock.
  mutable std::mutex mutex;
  // Wakes requests held by a Timeout fault once stopping is set.
  std::condition_variable stopped;
  bool stopping = false;
  std::map<std::string, Json::Value> replies;  // by path
  // One entry for each request still to fail, the next one at the front.
  std::deque<Fault> faults;
  std::chrono::milliseconds timeoutDelay{10000};
  std::vector<Received> received;
  bool battleResultsChecked = false;
  RefillAndTeamReply refillsAndTeams;
  CapsuleShopReply capsuleShop;
  EnchantReply enchants;
  KeptMonsters monsters;
  LabReply lab;
  ContentDelivery content;
  // Counts refused content requests too, but not those turned away because no content was loaded.
  int contentRequests = 0;
  ChatServer chat;
  PlayerReply player;
  QuestReply quests;
  GuildReply guild;
  GuildMatchReply guildMatch;
  bool guildKept = true;
  SocialReply social;
  FriendReply friends;
  MailReply mail;
  MasteryReply mastery;
  TowerReply tower;
  RaidReply raids;
  TutorialReply tutorial;
  RuneFitReply runeFits;
  DeckBattleReply deckBattles;
  TutorialDungeonReply tutorialDungeons;

  // The sample reply of `path`; null when there is none.
  Json::Value sample(const std::string& path) const;
  // The logged-in player's friends as the friend list's reply gives them.
  Json::Value keptFriendList();
  bool loadReplies(const std::string& address);
  void handle(const httplib::Request& request, httplib::Response& response);
  void answer(const Json::Value& reply, const std::string& path, httplib::Response& response);
  // Empty unless a battle result (a dungeon clear) does not match what was handed out.
  std::string checkBattleResult(const std::string& path, const Json::Value& body);
  bool takeFault(Fault& fault);
};

// Asks FriendReply for the list with an empty body, so friends gained or lost in this run are
// taken into account. The lambda locks the state mutex through sample(), so the caller must not
// hold it.
Json::Value GameServer::State::keptFriendList() {
  return friends.answer("/friendList", Json::Value(Json::objectValue), sample("/friendList"),
                        [this](const std::string& other) { return sample(other); });
}

// The file name without its extension becomes the path: "login.json" answers "/login". Unreadable
// files and files that hold no JSON object are skipped, and the result is false only when the map
// ends up empty.
bool GameServer::State::loadReplies(const std::string& address) {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(sampleDirectory) / "replies";
  std::error_code error;
  // With an error code, a folder that cannot be opened gives an empty loop instead of an
  // exception.
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    if (entry.path().extension() != ".json") continue;
    std::string text;
    if (!engine::FileUtils::getInstance()->readFile(entry.path().string(), text)) continue;
    // Both placeholders are replaced in the raw text, before parsing, so they work at any depth of
    // the JSON. The server's port and the chat endpoint must be settled by now.
    GameUtil::replaceString(text, kAddressPlaceholder, address);
    GameUtil::replaceString(text, kChatAddressPlaceholder, chat.address());
    Json::Value reply;
    if (!JsonParser::parse(text.data(), text.size(), reply) || !reply.isObject()) {
      engine::logError("game server: %s is no JSON object", entry.path().c_str());
      continue;
    }
    replies["/" + entry.path().stem().string()] = reply;
  }
  // The samples are handed on after the loop because a directory is read in no fixed order, and
  // the guild classes look up several paths at once.
  const auto login = replies.find("/login");
  if (login != replies.end()) {
    player.setSampleLogin(login->second);
    monsters.setSampleMonsters(login->second["USR_MON"]);
  }
  guild.setSamples(replies);
  guildMatch.setSamples(replies);
  return !replies.empty();
}

// Takes at most one fault off the queue, so each request uses up one; false leaves `fault`
// untouched.
bool GameServer::State::takeFault(Fault& fault) {
  std::lock_guard<std::mutex> lock(mutex);
  if (faults.empty()) return false;
  fault = faults.front();
  faults.pop_front();
  return true;
}

// Runs on several threads at once, one call for each request. The order matters: record, fail if
// asked, decode check, refusals, and only then the steps whose outcome is remembered.
void GameServer::State::handle(const httplib::Request& request, httplib::Response& response) {
  Received arrival;
  arrival.path = request.path;
  arrival.body = request.body;
  const std::string prefix = kBodyPrefix;
  // A body shorter than the prefix compares as different and does not throw. For data={"a":1}
  // parsing starts at the sixth character.
  if (request.body.compare(0, prefix.size(), prefix) == 0) {
    arrival.decoded = JsonParser::parse(request.body.data() + prefix.size(),
                                        request.body.size() - prefix.size(), arrival.data) &&
                      arrival.data.isObject();
  }
  Json::Value reply;
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Recorded before a fault is taken, so requests that are made to fail show up in received() as
    // well.
    received.push_back(arrival);
    const auto known = replies.find(request.path);
    // A copy, so a setReply() during this request does not change the reply being worked on.
    if (known != replies.end()) reply = known->second;
  }

  Fault fault;
  if (takeFault(fault)) {
    // Three of the faults return here, before any reply object has seen the request, so a client
    // that tries again finds the kept data unchanged. Timeout goes on to be answered.
    switch (fault) {
      case Fault::ServerError:
        response.status = 500;
        response.set_content(kErrorPage, "text/html");
        return;
      case Fault::Timeout: {
        std::unique_lock<std::mutex> lock(mutex);
        // The wait lets go of the mutex, so other requests carry on meanwhile. The condition
        // covers early wake-ups and a stop that came first. Afterwards the normal reply is made,
        // only late.
        stopped.wait_for(lock, timeoutDelay, [this] { return stopping; });
        break;
      }
      case Fault::TruncatedBody: {
        // Without a reply a stand-alone success body is cut instead:
        // {"RESULT":{"err_msg":"","state":0}} has 35 characters, so 17 are sent and the text ends
        // inside "err_msg".
        const std::string whole = compact(reply.isNull() ? failureReply(0, "") : reply);
        response.set_content(whole.substr(0, whole.size() / 2), "application/json");
        return;
      }
      case Fault::HtmlPage:
        response.set_content(kMaintenancePage, "text/html");
        return;
    }
  }

  // These steps run with the mutex held, one request at a time, so none of them may be given a
  // lookup that goes through sample().
  if (arrival.decoded) {
    std::lock_guard<std::mutex> lock(mutex);
    reply = refillsAndTeams.answer(request.path, arrival.data, reply, player.member("USR"));
    reply = capsuleShop.answer(request.path, arrival.data, reply, player.member("USR"),
                               player.member("USR_PART"), monsters);
    const auto playerMember = [this](const std::string& name) { return player.member(name); };
    reply = enchants.answer(request.path, arrival.data, reply, monsters, playerMember);
    reply = lab.answer(request.path, arrival.data, reply, monsters, playerMember);
    reply = MonsterSellReply::answer(request.path, arrival.data, reply, player);
    reply = TeamPageReply::answer(request.path, reply, player.member("USR"),
                                  player.member("USR_PARTY"), player.member("DATA_INFO"));
  }
  // Kept out of the locked block above because sample() takes the same mutex.
  if (arrival.decoded) reply = tutorial.answer(request.path, arrival.data, reply, sample("/login"));
  // This comes first, so an undecodable body is a bad request even for an unknown path.
  if (!arrival.decoded) {
    engine::logWarning("game server: %s without a decodable data= body", request.path.c_str());
    answer(failureReply(kBadRequestState, "bad request"), request.path, response);
  } else if (reply.isNull()) {
    // The null test follows the steps above, so a path without a sample still counts as known if
    // one of them made a reply for it.
    engine::logWarning("game server: no reply for %s", request.path.c_str());
    answer(failureReply(kUnknownRequestState, "unknown request"), request.path, response);
  } else if (const std::string wrong = checkBattleResult(request.path, arrival.data);
             !wrong.empty()) {
    // A refused result does not get as far as player.remember() or monsters.observe(), so nothing
    // from its reply is kept.
    engine::logWarning("game server: %s refused: %s", request.path.c_str(), wrong.c_str());
    answer(failureReply(kBadBattleResultState, wrong), request.path, response);
  } else if (const std::string wrong =
                 DungeonEntryCheck::covers(request.path)
                     ? DungeonEntryCheck::check(arrival.data, keptFriendList())
                     : std::string();
             !wrong.empty()) {
    // The entry was checked against the friend list as it now stands, not the sample one. The
    // refusal shares its state with undecodable bodies; the message tells them apart.
    engine::logWarning("game server: %s refused: %s", request.path.c_str(), wrong.c_str());
    answer(failureReply(kBadRequestState, wrong), request.path, response);
  } else {
    // Reading samples is allowed from here on, since the mutex is no longer held.
    const auto samples = [this](const std::string& other) { return sample(other); };
    // Nested calls run from the inside out: the deck battle step first, then the tower step on its
    // result.
    const Json::Value towered = tower.answer(request.path, arrival.data,
                                             deckBattles.answer(request.path, arrival.data, reply),
                                             player.member("USR"), samples);
    const Json::Value quest =
        quests.answer(request.path, arrival.data,
                      ArenaReply::answer(request.path, arrival.data, towered, samples));
    Json::Value settled =
        friends.answer(request.path, arrival.data,
                       social.answer(request.path, arrival.data, quest, samples), samples);
    settled =
        tutorialDungeons.answer(request.path, arrival.data, settled, monsters,
                                [this](const std::string& name) { return player.member(name); });
    // The raid step comes before player.answer(), which therefore also works on what the raid step
    // put into the reply.
    Json::Value kept = player.answer(request.path, raids.answer(request.path, arrival.data, settled,
                                                                player.member("USR"), samples));
    kept = MonsterLockReply::answer(request.path, arrival.data, kept, player.member("USR_MON_LOCK"),
                                    player.member("USR_MON"));
    kept = mail.answer(request.path, arrival.data, kept, samples);
    kept = RefillAndTeamReply::answerTowerKey(request.path, arrival.data, kept,
                                              player.member("USR"), player.member("DATA_INFO"));
    kept = mastery.answer(request.path, arrival.data, kept,
                          [this](const std::string& name) { return player.member(name); });
    kept = runeFits.answer(request.path, arrival.data, kept, monsters,
                           [this](const std::string& name) { return player.member(name); });
    // The flag is copied under the lock so that the guild steps can run without it, and both
    // follow the same value even if keepGuild() is called in between.
    bool guildKept = true;
    {
      std::lock_guard<std::mutex> lock(mutex);
      guildKept = this->guildKept;
    }
    if (guildKept) kept = guild.answer(request.path, arrival.data, kept, player.member("USR"));
    if (guildKept) {
      // Follows guild.answer(), so guild.kept() already includes what this request did to the
      // guild.
      kept = guildMatch.answer(request.path, arrival.data, kept, guild.kept(),
                               [this](const std::string& name) { return player.member(name); });
    }
    // Both stores take the reply after the last step that can change it. Called sooner, they would
    // miss what the later steps put in, and client and server would differ.
    player.remember(kept);
    monsters.observe(request.path, kept);
    answer(kept, request.path, response);
  }
}

// Returns the reason for a refusal, or empty text when all is well, when checking is off or when
// the path is no battle result.
std::string GameServer::State::checkBattleResult(const std::string& path, const Json::Value& body) {
  if (ModeResultCheck::covers(path)) {
    std::lock_guard<std::mutex> lock(mutex);
    return battleResultsChecked ? ModeResultCheck::check(path, body) : std::string();
  }
  // Pairs a clear with the entry whose reply it is held against: "/spDungeonClear" goes with
  // "/spDungeonEnt".
  const char* entry = path == "/dungeonClear"     ? "/dungeonEnt"
                      : path == "/spDungeonClear" ? "/spDungeonEnt"
                                                  : nullptr;
  if (!entry) return {};
  Json::Value entered;
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (!battleResultsChecked) return {};
    const auto found = replies.find(entry);
    // Copied so that the check itself runs without the lock; it stays null when the entry path has
    // no reply.
    if (found != replies.end()) entered = found->second;
  }
  return DungeonClearCheck::check(body, entered);
}

void GameServer::State::answer(const Json::Value& reply, const std::string& path,
                               httplib::Response& response) {
  // "URL" goes into a copy, so the remembered reply does not carry it.
  Json::Value withUrl = reply;
  withUrl["URL"] = path;
  engine::logDebug("game server: %s answered with state %d", path.c_str(),
                   JsonFields::intOf(reply["RESULT"], "state"));
  response.set_content(compact(withUrl), "application/json");
}

GameServer::GameServer(std::string sampleDirectory)
    : state_(std::make_unique<State>(std::move(sampleDirectory))) {}

// Destroying a std::thread that is still joinable ends the program, so the server is stopped
// first.
GameServer::~GameServer() { stop(); }

// While the server runs, a further call returns true and ignores `port`. Socket options come
// before binding, binding and chat before the replies, and the thread last.
bool GameServer::start(int port) {
  State& state = *state_;
  if (state.thread.joinable()) return true;
  // One request per connection: stopping never waits for an idle client.
  state.server.set_keep_alive_max_count(1);
  // The packaged server listens with a queue of 5 and Nagle's delay on: bursts of
  // download workers then lose connection attempts, each retried a second later.
  // Accepted sockets take TCP_NODELAY from the listener, and the queue is made
  // deeper by listening again once the socket is bound.
  state.server.set_tcp_nodelay(true);
  // A callback set here replaces the library's own, so the default options have to be applied by
  // hand.
  state.server.set_socket_options([&state](socket_t sock) {
    httplib::default_socket_options(sock);
    state.listener = sock;
  });
  // Every POST path goes to handle(), which does its own lookup.
  state.server.Post(".*", [&state](const httplib::Request& request, httplib::Response& response) {
    state.handle(request, response);
  });
  {
    state.server.Get("/cdn/(.*)", [this, &state](const httplib::Request& request,
                                                 httplib::Response& response) {
      if (!state.content.loaded()) {
        response.status = 404;
        return;
      }
      std::string query;
      // Rebuilds the query from these three parameters in this order, whatever order the client
      // sent, and drops others. Each ends in "&", as in "Expires=5&Signature=s&Key-Pair-Id=k&".
      for (const char* name : {"Expires", "Signature", "Key-Pair-Id"}) {
        if (request.has_param(name))
          query += std::string(name) + "=" + request.get_param_value(name) + "&";
      }
      // The part the pattern captured: "/cdn/a/b.zip" gives "a/b.zip".
      const std::string path = request.matches[1];
      std::string body;
      // Expiry is wall-clock time, whatever clock the game runs on.
      const long long now = static_cast<long long>(std::time(nullptr));
      response.status = state.content.answer(address() + "/cdn/" + path, path, query, now, body);
      response.set_content(body, "application/octet-stream");
      std::lock_guard<std::mutex> lock(state.mutex);
      ++state.contentRequests;
    });
  }
  // bind_to_any_port() returns the port it got, while bind_to_port() only tells success, so that
  // is turned into the port or -1. One test then covers both.
  state.port = port == 0 ? state.server.bind_to_any_port("127.0.0.1")
                         : (state.server.bind_to_port("127.0.0.1", port) ? port : -1);
  if (state.port <= 0) {
    engine::logError("game server: no port on 127.0.0.1");
    return false;
  }
  if (state.listener != INVALID_SOCKET) ::listen(state.listener, kListenBacklog);
  if (!state.chat.start()) {
    engine::logError("game server: no chat endpoint");
    return false;
  }
  if (!state.loadReplies(address())) {
    engine::logError("game server: no replies in %s", state.sampleDirectory.c_str());
    return false;
  }
  state.refillsAndTeams.load(state.sampleDirectory);
  // After an earlier stop() this is still true and would end every Timeout wait at once.
  state.stopping = false;
  // listen_after_bind() blocks until the server is stopped, hence the thread of its own.
  state.thread = std::thread([&state] { state.server.listen_after_bind(); });
  // stop() reaches only a server that runs.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // Looks once a millisecond, for five seconds at most.
  while (!state.server.is_running() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (state.server.is_running()) return true;
  engine::logError("game server: it did not start listening");
  stop();
  return false;
}

// Does nothing when no thread runs, so calling it twice is harmless.
void GameServer::stop() {
  State& state = *state_;
  if (!state.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> lock(state.mutex);
    // Set under the mutex so that a request about to wait cannot miss the notification. Waiting
    // requests must be released before the join, or it would last as long as their delay.
    state.stopping = true;
  }
  state.stopped.notify_all();
  state.server.stop();
  state.thread.join();
  state.chat.stop();
}

bool GameServer::serveContent(const std::string& tablesDirectory,
                              const std::string& resourceDirectory,
                              const std::string& publicKeyPem) {
  return state_->content.load(tablesDirectory, resourceDirectory, publicKeyPem);
}

int GameServer::contentRequestCount() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  return state_->contentRequests;
}

int GameServer::port() const { return state_->port; }

// The reference points into State and must not outlive this GameServer.
ChatServer& GameServer::chat() { return state_->chat; }

// Only useful after the port is bound; before start() it ends in ":0".
std::string GameServer::address() const {
  return "http://127.0.0.1:" + std::to_string(state_->port);
}

void GameServer::checkBattleResults(bool on) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->battleResultsChecked = on;
}

void GameServer::keepGuild(bool on) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->guildKept = on;
}

void GameServer::checkPayments(bool on) { state_->capsuleShop.checkPayments(on); }

// Calls add up: two Timeout and then one HtmlPage fail the next three requests in that order. A
// count of zero or less adds nothing.
void GameServer::failNext(Fault fault, int count) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  for (int i = 0; i < count; ++i) state_->faults.push_back(fault);
}

// Applies to waits that begin later; one already under way keeps its delay.
void GameServer::setTimeoutDelay(std::chrono::milliseconds delay) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->timeoutDelay = delay;
}

// Changes the map alone. What loadReplies() gave to the player, monster and guild objects stays as
// it was.
void GameServer::setReply(const std::string& path, const Json::Value& reply) {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->replies[path] = reply;
}

// Uses find() because indexing the map would add an empty entry, which replyPaths() would then
// list.
Json::Value GameServer::State::sample(const std::string& path) const {
  std::lock_guard<std::mutex> lock(mutex);
  const auto known = replies.find(path);
  return known == replies.end() ? Json::Value() : known->second;
}

Json::Value GameServer::sampleReply(const std::string& path) const { return state_->sample(path); }

std::vector<std::string> GameServer::replyPaths() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  std::vector<std::string> paths;
  // The map is ordered, so the paths come out sorted, including those set to a null reply.
  for (const auto& [path, reply] : state_->replies) paths.push_back(path);
  return paths;
}

std::vector<GameServer::Received> GameServer::received() const {
  std::lock_guard<std::mutex> lock(state_->mutex);
  // A copy, which requests arriving later do not change.
  return state_->received;
}

void GameServer::clearReceived() {
  std::lock_guard<std::mutex> lock(state_->mutex);
  state_->received.clear();
}
