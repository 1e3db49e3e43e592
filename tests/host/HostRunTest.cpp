// The host run as a user runs it: against its in-process local game server, and
// against trovask-game-server started as a process of its own with --server.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <json/reader.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "SampleServer.h"
#include "SigningKeyFile.h"
#include "engine/storage/FileUtils.h"
#include "host/ChildProcess.h"
#include "support/LoopbackServer.h"
#include "support/TestCertificate.h"
#include "support/TestEnvironment.h"

namespace {

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

std::string lastLine(const std::string& text) {
  const size_t end = text.find_last_not_of('\n');
  if (end == std::string::npos) return std::string();
  const size_t start = text.rfind('\n', end);
  return text.substr(start == std::string::npos ? 0 : start + 1,
                     end - (start == std::string::npos ? 0 : start + 1) + 1);
}

std::string readFile(const std::string& path) {
  std::string text;
  engine::FileUtils::getInstance()->readFile(path, text);
  return text;
}

// A loopback port that nothing listens on.
int closedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  close(fd);
  return ntohs(address.sin_port);
}

class HostRunTest : public ::testing::Test {
 protected:
  test::ProgramResult host(std::vector<std::string> arguments,
                           const std::vector<std::string>& environment = {}) {
    // Given first, so that a test's own --seconds comes later and counts.
    arguments.insert(arguments.begin(), {"--writable", writable_, "--seconds", "60"});
    return test::runProgram(TROVASK_HOST_PROGRAM, arguments, environment);
  }

  // The sample data's server in this process, signing with `keyFile` (made when missing).
  static std::unique_ptr<GameServer> sampleServer(const std::string& keyFile) {
    std::string publicPem;
    std::string error;
    std::unique_ptr<GameServer> server;
    if (keepSigningKey(keyFile, publicPem, error)) {
      const std::string hostDir = TROVASK_HOST_PROGRAM;
      server = SampleServer::start(hostDir.substr(0, hostDir.rfind('/')) + "/sample-data",
                                   publicPem, 0, error);
    }
    EXPECT_TRUE(server) << error;
    return server;
  }

  // A --play script in a file of its own.
  std::string script(const std::string& name, const std::string& text) {
    const std::string path = env_.writablePath() + name;
    EXPECT_TRUE(engine::FileUtils::getInstance()->writeFileAtomically(path, text));
    return path;
  }

  test::TestEnvironment env_;
  const std::string writable_ = env_.writablePath() + "device";
};

// The nodes of a --dump tree, depth first.
void collect(const Json::Value& node, std::vector<Json::Value>& nodes) {
  nodes.push_back(node);
  for (const Json::Value& child : node["children"]) collect(child, nodes);
}

TEST_F(HostRunTest, ANewPlayerReachesTheTutorialHubWithTheHostsOwnLinesOnly) {
  const test::ProgramResult first = host({});
  ASSERT_EQ(first.exitCode, 0) << first.out << first.err;
  for (const char* line :
       {"local game server on http://127.0.0.1:", "surface 1920x1080, design size 568.89x320.00",
        "Scene_Logo (the logo)", "Scene_Title (the title, scene 0)", "% Downloading data...",
        "Tutorial_Scene_Basecamp (the tutorial hub, scene 9)"}) {
    EXPECT_TRUE(contains(first.out, line)) << line << " in\n" << first.out;
  }
  EXPECT_TRUE(contains(lastLine(first.out), "reached the tutorial hub (scene 9)")) << first.out;
  // The game's debug log is off, and nothing optional counts as an error.
  EXPECT_FALSE(contains(first.out, "[D]"));
  EXPECT_EQ(first.err, "");

  // The signing key of the local server is made once, owner-only, and kept.
  const std::string keyFile = writable_ + "/local-cdn-key.pem";
  const std::string key = readFile(keyFile);
  ASSERT_NE(key.find("PRIVATE KEY"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(stat(keyFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The writable directory keeps the game's state: a second run downloads nothing.
  const test::ProgramResult second = host({});
  ASSERT_EQ(second.exitCode, 0) << second.out << second.err;
  EXPECT_FALSE(contains(second.out, "Downloading")) << second.out;
  EXPECT_EQ(readFile(keyFile), key);

  const std::string snapshot = env_.writablePath() + "title.png";
  const test::ProgramResult verbose =
      host({"--verbose", "--until-scene", "0", "--snapshot", snapshot, "--size", "640x360"});
  EXPECT_EQ(verbose.exitCode, 0);
  EXPECT_TRUE(contains(verbose.err, "[D] ")) << "--verbose shows the game's debug log";
  EXPECT_FALSE(contains(verbose.out, "[D]"));
  EXPECT_TRUE(contains(verbose.out, "snapshot of Scene_Title written to " + snapshot))
      << verbose.out;
  EXPECT_EQ(readFile(snapshot).compare(1, 3, "PNG"), 0);
}

// A new player from an empty writable directory plays the kept tutorial script to the
// normal hub, and the host prints each tutorial step between the scenes as it passes. A
// returning player, and a run that asks for a scene of its own, play no tutorial.
TEST_F(HostRunTest, ANewPlayerPlaysTheKeptTutorialScriptToTheHubPrintingEachStep) {
  const std::string tutorial =
      std::string(TROVASK_FIXTURES_DIR) + "/../../host/scripts/tutorial.play";
  // A scene asked for stops there, tutorial or not.
  const test::ProgramResult stop = host({"--tutorial", tutorial, "--until-scene", "9"});
  ASSERT_EQ(stop.exitCode, 0) << stop.out << stop.err;
  EXPECT_TRUE(contains(stop.out, "tutorial step 1 (eTutorialStep_Start)")) << stop.out;
  EXPECT_FALSE(contains(stop.out, "playing")) << stop.out;

  const std::string keyFile = env_.writablePath() + "cdn-key.pem";
  const std::unique_ptr<GameServer> server = sampleServer(keyFile);
  ASSERT_TRUE(server);
  server->checkBattleResults(true);
  // The whole course takes a while under the sanitizers.
  const test::ProgramResult run =
      host({"--server", server->address(), "--tutorial", tutorial, "--seconds", "300"},
           {"TROVASK_CDN_KEY_FILE=" + keyFile, "TROVASK_BATTLE_HASH_KEY=sample-key-1"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  std::vector<std::string> lines = {
      "Scene_Logo (the logo)",
      // kept from the run before, so read as the game starts
      "tutorial step 1 (eTutorialStep_Start)", "Scene_Title (the title, scene 0)",
      "Tutorial_Scene_Basecamp (the tutorial hub, scene 9)",
      "reached the tutorial hub (scene 9), playing " + tutorial, "typed \"Keeper\"",
      "tutorial step 2 (eTutorialStep_BasecampWelcome)", "Scene_WorldMap (the world map, scene 2)",
      "Tutorial_Scene_Dungeon (the tutorial dungeon, scene 10)",
      "Tutorial_Scene_Game (the tutorial battle, scene 8)"};
  for (const char* step :
       {"3 (eTutorialStep_Battle1)", "4 (eTutorialStep_Battle2)", "5 (eTutorialStep_DungeonClear)",
        "6 (eTutorialStep_HomeQuestRecieve)", "7 (eTutorialStep_LabQuestRecieve_Fusion)",
        "8 (eTutorialStep_HomeQuestRecieve_2)", "9 (eTutorialStep_Battle3)",
        "10 (eTutorialStep_Battle4)", "11 (eTutorialStep_LabQuestRecieve_Enchant)",
        "12 (eTutorialStep_HomeQuestRecieve_3)", "13 (eTutorialStep_MonsterHunter)",
        "14 (eTutorialStep_NewMonster)", "0 (eTutorialStep_None)"}) {
    lines.push_back(std::string("tutorial step ") + step);
  }
  lines.push_back("Scene_Basecamp (the hub, scene 1)");
  size_t at = 0;
  for (const std::string& line : lines) {
    at = run.out.find(line, at);
    ASSERT_NE(at, std::string::npos) << line << " in order in\n" << run.out;
  }
  EXPECT_TRUE(
      contains(lastLine(run.out), "played " + tutorial + " to its end, at the hub (scene 1)"))
      << run.out;
  EXPECT_EQ(run.err, "");
  // The account is made from the typed nickname and the chosen starter, then logged in
  // with; the server accepted the three dungeon clears and the laboratory's work.
  std::vector<std::string> asked;
  int clears = 0;
  const std::vector<GameServer::Received> received = server->received();
  for (const GameServer::Received& arrival : received) {
    if (arrival.path == "/welcome") {
      EXPECT_EQ(arrival.data["nickname"].asString(), "Keeper");
      EXPECT_EQ(arrival.data["mon_id"].asInt(), 114);
    }
    if (arrival.path == "/welcome" || arrival.path == "/login") asked.push_back(arrival.path);
    if (arrival.path == "/dungeonClear") ++clears;
  }
  EXPECT_EQ(asked, (std::vector<std::string>{"/welcome", "/login"}));
  EXPECT_EQ(clears, 3);
  for (const char* path : {"/monsterFusion", "/monsterEnhance", "/capsuleRare"}) {
    EXPECT_NE(std::find_if(received.begin(), received.end(),
                           [path](const GameServer::Received& r) { return r.path == path; }),
              received.end())
        << path;
  }
  server->stop();

  // The next run (its own local server) logs in to the hub and plays nothing.
  const test::ProgramResult again = host({"--tutorial", tutorial});
  ASSERT_EQ(again.exitCode, 0) << again.out << again.err;
  EXPECT_FALSE(contains(again.out, "playing")) << again.out;
  EXPECT_FALSE(contains(again.out, "Tutorial_Scene_Basecamp")) << again.out;
  EXPECT_TRUE(contains(lastLine(again.out), "reached the hub (scene 1)")) << again.out;
}

// The linked account's popups of the start flow are the script's to answer: the host
// answers none while it plays, and the finger's taps on their buttons load the
// account and restart into the hub.
TEST_F(HostRunTest, AScriptTapsThroughTheLinkedAccountsPopupsToTheHub) {
  const std::string load = script("load.play",
                                  "# a returning player with a linked platform account\n"
                                  "wait-for 0\n"
                                  "tap 0        # yes, load it\n"
                                  "wait 1\n"
                                  "wait-for 0   # the restart popup's only button\n"
                                  "tap 0\n"
                                  "wait-scene 1 60\n"
                                  "expect-scene 1\n");
  const test::ProgramResult run =
      host({"--until-scene", "0", "--platform-account", "g-1234", "--play", load});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  const std::vector<std::string> lines = {"reached the title (scene 0), playing " + load,
                                          "line 3 (tap 0)",
                                          "tap engine::MenuItemSprite at 0 (",
                                          "line 6 (tap 0)",
                                          "Scene_Basecamp (the hub, scene 1)",
                                          "line 8 (expect-scene 1)"};
  for (const std::string& line : lines) {
    EXPECT_TRUE(contains(run.out, line)) << line << " in\n" << run.out;
  }
  EXPECT_TRUE(contains(lastLine(run.out), "played " + load + " to its end, at the hub (scene 1)"))
      << run.out;
  EXPECT_EQ(run.err, "");
}

// A returning player's walk through the hub, by tag path: the menu button slides the
// bottom row out and back in, and the quest button asks for the quest list, which the
// game server hears. The quest badge shows the login reply's ten quests as "9+".
TEST_F(HostRunTest, AScriptOpensTheHubsMenuAndAsksForTheQuestList) {
  const std::string keyFile = env_.writablePath() + "cdn-key.pem";
  const std::unique_ptr<GameServer> server = sampleServer(keyFile);
  ASSERT_TRUE(server);

  const std::string hub = script("hub.play",
                                 "wait-for 0\n"
                                 "tap 0               # load the linked account\n"
                                 "wait 1\n"
                                 "wait-for 0\n"
                                 "tap 0               # restart into it\n"
                                 "wait-scene 1 60\n"
                                 "wait 1\n"
                                 "back                # the day's attendance reward\n"
                                 "wait 1\n"
                                 "back                # the package offer\n"
                                 "wait 1\n"
                                 "back                # the friend requests\n"
                                 "wait 2\n"
                                 "tap 1000/1003/1012/14   # the menu opens the bottom row\n"
                                 "wait 1\n"
                                 "tap 1000/1003/1012/14   # and closes it\n"
                                 "wait 1\n"
                                 "tap 1000/1002/1011/11   # the quest list\n"
                                 "wait 2\n"
                                 "expect-scene 1\n");
  const test::ProgramResult run = host({"--server", server->address(), "--until-scene", "0",
                                        "--platform-account", "g-1234", "--play", hub, "--dump"},
                                       {"TROVASK_CDN_KEY_FILE=" + keyFile});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(contains(lastLine(run.err), "played " + hub + " to its end, at the hub (scene 1)"))
      << run.err;
  for (const char* line : {"line 14 (tap 1000/1003/1012/14)", "line 16 (tap 1000/1003/1012/14)",
                           "line 18 (tap 1000/1002/1011/11)"}) {
    EXPECT_TRUE(contains(run.err, line)) << line << " in\n" << run.err;
  }
  // The start-up chain asks for the quests too; the button's own request is the one
  // whose reply opens the quest list, which the dump shows.
  const std::vector<GameServer::Received> received = server->received();
  EXPECT_GE(std::count_if(received.begin(), received.end(),
                          [](const GameServer::Received& r) { return r.path == "/questList"; }),
            2)
      << "the quest button's request reached the server";
  EXPECT_TRUE(contains(run.out, "\"class\" : \"QuestLayer\"")) << run.out.substr(0, 2000);
  EXPECT_TRUE(contains(run.out, "\"9+\"")) << "the quest badge in the dump";
  server->stop();
}

// The dungeon loop as a returning player plays it, by the script kept with the host:
// hub, world map, island, dungeon list and friend, the walk on auto into a fight, the
// fight on auto, the walk going on from that tile to the boss, the clear the server
// checks, the result screen and the hub.
TEST_F(HostRunTest, TheDungeonLoopScriptWalksFromTheHubThroughTwoFightsBackToTheHub) {
  const std::string keyFile = env_.writablePath() + "cdn-key.pem";
  const std::unique_ptr<GameServer> server = sampleServer(keyFile);
  ASSERT_TRUE(server);
  server->checkBattleResults(true);

  const std::string loop =
      std::string(TROVASK_FIXTURES_DIR) + "/../../host/scripts/dungeon-loop.play";
  const test::ProgramResult run =
      host({"--server", server->address(), "--until-scene", "0", "--platform-account", "g-1234",
            "--play", loop},
           {"TROVASK_CDN_KEY_FILE=" + keyFile, "TROVASK_BATTLE_HASH_KEY=sample-key-1"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_TRUE(contains(lastLine(run.out), "to its end, at the hub (scene 1)")) << run.out;
  EXPECT_EQ(run.err, "");
  size_t at = run.out.find("playing ");
  for (const char* scene :
       {"Scene_WorldMap (the world map, scene 2)", "Scene_Dungeon (a dungeon, scene 3)",
        "Scene_Game (a battle, scene 4)", "Scene_Dungeon (a dungeon, scene 3)",
        "Scene_Game (a battle, scene 4)", "Scene_Basecamp (the hub, scene 1)"}) {
    at = run.out.find(scene, at == std::string::npos ? at : at + 1);
    ASSERT_NE(at, std::string::npos) << scene << " in order in\n" << run.out;
  }

  // One entry with the chosen friend, one clear: the group met on the road, then the boss.
  std::vector<Json::Value> entries;
  std::vector<Json::Value> clears;
  for (const GameServer::Received& arrival : server->received()) {
    if (arrival.path == "/dungeonEnt") entries.push_back(arrival.data);
    if (arrival.path == "/dungeonClear") clears.push_back(arrival.data);
  }
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["dungeon_no"].asInt(), 1001);
  EXPECT_EQ(entries[0]["f_account"].asInt(), 20002);
  ASSERT_EQ(clears.size(), 1u);
  Json::Value met(Json::arrayValue);
  met.append(1);
  met.append(2);
  EXPECT_EQ(clears[0]["enemy_set"], met) << clears[0].toStyledString();

  // The walk went on from the fight's tile: its road object is gone from the stored
  // walk, every later one is kept, and the avatar stands on the boss.
  Json::Value stored;
  Json::Value objects;
  ASSERT_TRUE(Json::Reader().parse(readFile(writable_ + "/UserDefault.json"), stored));
  ASSERT_TRUE(Json::Reader().parse(stored["TiledMapObjectList"].asString(), objects));
  std::vector<int> tiles;
  for (const Json::Value& object : objects["object"]) tiles.push_back(object["x"].asInt());
  EXPECT_EQ(tiles, (std::vector<int>{0, 2, 3, 4, 5}));
  EXPECT_EQ(stored["TiledMapPositionX"].asInt(), 5);
  server->stop();
}

// The dump is all of standard output, and shows the popup the script left open with
// its text and its buttons where a tap on them lands.
TEST_F(HostRunTest, TheDumpIsTheShownScenesTreeAsJsonAloneOnStandardOutput) {
  const std::string wait = script("wait.play", "wait-for 0\nwait 1\n");
  const test::ProgramResult run =
      host({"--until-scene", "0", "--platform-account", "g-1234", "--play", wait, "--dump"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(contains(run.err, "reached the title (scene 0), playing " + wait)) << run.err;
  EXPECT_TRUE(contains(lastLine(run.err), "played " + wait + " to its end, at the title (scene 0)"))
      << run.err;

  Json::CharReaderBuilder builder;
  builder["failIfExtra"] = true;
  builder["rejectDupKeys"] = true;
  const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value tree;
  std::string error;
  ASSERT_TRUE(reader->parse(run.out.data(), run.out.data() + run.out.size(), &tree, &error))
      << error << "\n"
      << run.out;
  EXPECT_EQ(tree["class"].asString(), "Scene_Title");
  EXPECT_EQ(tree["tag"].asInt(), -1);
  EXPECT_DOUBLE_EQ(tree["size"]["width"].asDouble(), 568.89);
  EXPECT_DOUBLE_EQ(tree["size"]["height"].asDouble(), 320.0);

  std::vector<Json::Value> nodes;
  collect(tree, nodes);
  int questions = 0;
  int yesButtons = 0;
  for (const Json::Value& node : nodes) {
    if (node["text"].asString() == "Are you sure you want to load data?") {
      EXPECT_EQ(node["class"].asString(), "engine::Label");
      EXPECT_TRUE(node["visible"].asBool());
      ++questions;
    }
    if (node["class"].asString() == "engine::MenuItemSprite" && node["tag"].asInt() == 0) {
      // Left of the popup's middle, on the screen.
      EXPECT_GT(node["centre"]["x"].asDouble(), 0.0);
      EXPECT_LT(node["centre"]["x"].asDouble(), 568.89 / 2);
      EXPECT_GT(node["centre"]["y"].asDouble(), 0.0);
      EXPECT_LT(node["centre"]["y"].asDouble(), 320.0);
      EXPECT_GT(node["size"]["width"].asDouble(), 0.0);
      ++yesButtons;
    }
  }
  EXPECT_EQ(questions, 1) << run.out;
  EXPECT_EQ(yesButtons, 1) << run.out;
}

// A new player's start flow ends in the tutorial hub, where each script starts.
TEST_F(HostRunTest, AStepThatFailsOrCannotBePlayedEndsTheRunNamingItsLine) {
  const struct {
    const char* text;
    const char* endLine;  // a part of the last line after the script's path
  } cases[] = {
      {"wait 0.5\n# then\nexpect-scene 1\n",
       " line 3 (expect-scene 1): expected the hub, scene 1, but the tutorial hub, scene 9 runs"},
      {"tap 99/98\n",
       " line 1 (tap 99/98): no node at 99/98: tag 99 names no node under the scene"},
      {"back\ntap 600 100\n",
       " line 2 (tap 600 100): (600.0, 100.0) is off the screen of 568.89x320.00 design points"},
      {"wait-scene 1 2\n",
       " line 1 (wait-scene 1 2): the hub, scene 1 did not run within 2 s: the tutorial hub, "
       "scene 9 runs"},
  };
  for (const auto& c : cases) {
    const std::string file = script("case.play", c.text);
    const test::ProgramResult run = host({"--play", file});
    EXPECT_EQ(run.exitCode, 3) << c.text << run.out << run.err;
    EXPECT_TRUE(contains(run.out, "reached the tutorial hub (scene 9), playing " + file))
        << run.out;
    EXPECT_TRUE(contains(lastLine(run.out), file + c.endLine)) << c.text << run.out;
  }

  // The time limit bounds the script too: a wait longer than the run may last.
  const std::string endless = script("endless.play", "wait 100000\n");
  const test::ProgramResult timedOut = host({"--play", endless, "--seconds", "8"});
  EXPECT_EQ(timedOut.exitCode, 1) << timedOut.out;
  EXPECT_TRUE(contains(lastLine(timedOut.out),
                       "did not finish " + endless +
                           ": the time limit of 8 s ran out at line 1 (wait 100000), at the "
                           "tutorial hub (scene 9)"))
      << timedOut.out;
}

TEST_F(HostRunTest, TheStandaloneGameServerServesTheHostToTheEndOfTheStartFlow) {
  const std::string keyFile = env_.writablePath() + "cdn-key.pem";
  test::BackgroundProgram server(TROVASK_GAME_SERVER_PROGRAM, {"--key", keyFile});
  const std::string announced = server.readLine();
  const std::string prefix = "game server on ";
  ASSERT_EQ(announced.compare(0, prefix.size(), prefix), 0) << announced;
  const std::string address =
      announced.substr(prefix.size(), announced.find(' ', prefix.size()) - prefix.size());
  const std::vector<std::string> keySetting = {"TROVASK_CDN_KEY_FILE=" + keyFile};

  const test::ProgramResult newPlayer = host({"--server", address}, keySetting);
  ASSERT_EQ(newPlayer.exitCode, 0) << newPlayer.out << newPlayer.err;
  EXPECT_TRUE(contains(newPlayer.out, "% Downloading data...")) << newPlayer.out;
  EXPECT_FALSE(contains(newPlayer.out, "local game server")) << "--server starts none";
  EXPECT_TRUE(contains(lastLine(newPlayer.out), "reached the tutorial hub (scene 9)"))
      << newPlayer.out;

  // A platform account with a linked record: the host answers the popups it opens
  // and the flow logs in to the hub.
  const test::ProgramResult linked =
      host({"--server", address, "--platform-account", "g-1234"}, keySetting);
  ASSERT_EQ(linked.exitCode, 0) << linked.out << linked.err;
  EXPECT_TRUE(contains(lastLine(linked.out), "reached the hub (scene 1)")) << linked.out;
  EXPECT_EQ(server.stop(), 0);
}

TEST_F(HostRunTest, AFlowThatCannotGoOnEndsWithWhyAndWhatWasAskedFor) {
  // The server setting stands for the built-in address: no local server starts.
  const std::string address = "http://127.0.0.1:" + std::to_string(closedPort());
  const test::ProgramResult unreachable =
      host({"--until-scene", "1"}, {"TROVASK_SERVER_ADDRESS=" + address});
  EXPECT_EQ(unreachable.exitCode, 1);
  EXPECT_TRUE(contains(unreachable.out, "game server " + address + "\n")) << unreachable.out;
  EXPECT_FALSE(contains(unreachable.out, "local game server")) << unreachable.out;
  const std::string end = lastLine(unreachable.out);
  EXPECT_TRUE(contains(end, "did not reach the hub (scene 1): a popup waits for an answer")) << end;
  EXPECT_TRUE(contains(end, "the last network error: ")) << end;
  EXPECT_TRUE(contains(end, "at the title (scene 0)")) << end;

  // The start flow's own waits take more frames than fit in 50 ms.
  const test::ProgramResult timedOut = host({"--seconds", "0.05"});
  EXPECT_EQ(timedOut.exitCode, 1);
  EXPECT_TRUE(contains(lastLine(timedOut.out), "the time limit of 0.05 s ran out")) << timedOut.out;
}

TEST_F(HostRunTest, AServerWithAPrivateCertificateIsTrustedThroughTheCaFileSetting) {
  test::TestCertificate certificate;
  test::LoopbackServer<httplib::SSLServer> server(certificate.cert(), certificate.key());
  ASSERT_TRUE(server.server().is_valid());
  server.server().Post(
      ".*", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
  ASSERT_TRUE(server.start());
  const std::string address = "https://127.0.0.1:" + std::to_string(server.port());

  // Verification stays on: the end names the setting that would trust the server.
  const test::ProgramResult untrusted = host({"--server", address});
  EXPECT_EQ(untrusted.exitCode, 1);
  const std::string refused = lastLine(untrusted.out);
  EXPECT_TRUE(contains(refused, "certificate")) << refused;
  EXPECT_TRUE(contains(refused, "--ca-file or TROVASK_CA_FILE")) << refused;

  // Trusted through the setting, the request gets through to the server's answer.
  const test::ProgramResult trusted =
      host({"--server", address}, {"TROVASK_CA_FILE=" + certificate.path()});
  EXPECT_EQ(trusted.exitCode, 1);
  const std::string answered = lastLine(trusted.out);
  EXPECT_TRUE(contains(answered, "the last network error: HTTP status 404")) << answered;
  EXPECT_FALSE(contains(answered, "certificate")) << answered;
}

}  // namespace
