/*
 * Sets up real battle scenes against a local game server and gives tests the means to run them.
 * SetUp loads tables and skills, connects the network to the server and enters a dungeon through
 * it, so GameData holds a party and enemies before a test begins. A test then changes GameData if
 * it needs another mode, calls startBattle and drives the frames. Waits on the battle go by
 * simulated time, and waits on the server by real time. TearDown lets open requests finish before
 * the server stops.
 */
#include "SceneTest.h"

#include <chrono>
#include <fstream>
#include <sstream>

#include "BattleTest.h"
#include "battle/ActorManager.h"
#include "battle/BattleResultHash.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/net/HttpClient.h"
#include "framework/RequestChannel.h"
#include "network/NetworkManager.h"
#include "support/FixtureTables.h"
#include "support/WallClockPump.h"

namespace scenetest {

namespace {

// Limit in real time for waits on the server, whose replies do not come at the pace of simulated
// frames.
constexpr auto kRealTimeLimit = std::chrono::seconds(20);
constexpr int kDungeonEnter = 7;
// The leaders' skills: neither active nor passive, so a battle never plays them.
constexpr int kLeaderGrade = 3;

// A skill row of the battle tests with the fixture's effects, a passive trigger
// that never fires and an icon.
Json::Value skillRow(int id, int type, int grade, int target, int aniType, int turn,
                     skillForce force) {
  Json::Value row = battletest::skillRow(id, type, grade, target, aniType, turn, force);
  row["readyEffect"] = 501;
  row["shotEffect"] = 502;
  row["attackedEffect"] = 505;
  row["PassiveTrigger"] = PassiveTrigger::None;
  row["icon"] = "skill_icon_" + std::to_string(id);
  return row;
}

// Skills that fight: the basic attack, five actives of the fixture monsters, their
// passives (which never trigger) and their leaders' skills.
void loadBattleSkills() {
  // Replaces the skill table by a small known one. A test's monsters can only use ids listed here,
  // so a new skill needs its row here first.
  Json::Value rows(Json::arrayValue);
  const struct {
    int id, type, target, aniType, turn;
    skillForce force;
  } actives[] = {
      {1, SkillType::Attack, SkillTarget::OneEnemy, 1, 0, {1, 100, 0, 0}},
      {1001, SkillType::Attack, SkillTarget::OneEnemy, 1, 2, {1, 150, 0, 0}},
      {1002, SkillType::Attack, SkillTarget::AllEnemies, 2, 3, {1, 80, 0, 0}},
      {1003, SkillType::Attack, SkillTarget::OneEnemy, 3, 3, {1, 130, 0, 0}},
      {1004, SkillType::Heal, SkillTarget::AllAllies, 0, 4, {4, 20, 0, 0}},
      {1005, SkillType::Attack, SkillTarget::OneEnemy, 4, 2, {1, 120, 0, 0}},
  };
  for (const auto& a : actives) {
    rows.append(skillRow(a.id, a.type, SkillGrade::Active, a.target, a.aniType, a.turn, a.force));
  }
  for (int passive = 2001; passive <= 2005; ++passive) {
    rows.append(skillRow(passive, SkillType::Buff, SkillGrade::Passive, SkillTarget::Caster, 0, 0,
                         {27, 10, 0, 2}));
  }
  for (int leader : {3001, 3002, 3003, 3011, 3012, 3013, 3014, 3015, 3016}) {
    rows.append(skillRow(leader, SkillType::Buff, kLeaderGrade, SkillTarget::Caster, 0, 0, {}));
  }
  // A failed ASSERT returns from this helper only; SetUp still carries on with its next line.
  ASSERT_TRUE(DataSheet::getInstance()->DataLoadSkillInfo(&rows));
}

}  // namespace

void SceneTest::SetUp() {
  GameData* data = GameData::sharedDirector();
  ASSERT_TRUE(test::FixtureTables::load());
  loadBattleSkills();
  BattleResultHash::setKey("test-key-012");

  NetworkManager* network = NetworkManager::sharedDirector();
  RequestChannel::install(network);
  // Starts from a value that is not success, so that a 0 read later has to come from a reply.
  network->lastNetworkResult = -1;
  server_.checkBattleResults(true);
  // The checking of results is switched on before the start, and the address is read only after
  // it, when the server is up.
  ASSERT_TRUE(server_.start());
  data->versionInfo.request_addr = server_.address();

  // The dungeon is entered through the server: its groups, treasures, events and the
  // party with the helping friend.
  data->setBattleType(0);
  data->dungeonNo = 1;
  // The party needs a monster in its first place before the dungeon is entered, as the wait below
  // looks for a member there.
  data->partyInfo.pages[0].monsters[0] = 1;
  network->Send_Data(kDungeonEnter, 0, Json::Value());
  // The reply arrives while frames are pumped. Both the monster groups and the entered party have
  // to be filled before the boss is looked up.
  ASSERT_TRUE(pumpUntil(
      [data] { return !data->dungeonMonsters.empty() && data->enterParty.members[0].mon_id; }));
  data->appearMonIndex = data->getDungeonBossIndex();
  // A negative index would mean that the dungeon has no boss group to fight.
  ASSERT_GE(data->appearMonIndex, 0);
  data->appearMonKind = DungeonMonsterData::kBossGrade;
  data->foundList = {{1, 1}, {2, 1}};
}

void SceneTest::TearDown() {
  // Open requests are given time to finish, so that none is cut off by the stop. The result is not
  // checked: running into the time limit does not fail the test.
  pumpUntil([] { return engine::HttpClient::getInstance()->pendingCount() == 0; });
  server_.stop();
}

// Auto mode and seed have to be set before the scene is created, and the one frame lets the scene
// start. With the same GameData and seed a battle can be repeated.
Scene_Game* SceneTest::startBattle(bool autoMode, long seed) {
  GameData::sharedDirector()->setBattleAutoOn(autoMode);
  Scene_Game::setNextBattleSeed(seed);
  scene_ = Scene_Game::create();
  engine::Director::getInstance()->runWithScene(scene_);
  engine::runFrames(1, kFrame);
  return scene_;
}

bool SceneTest::runUntil(const std::function<bool()>& done, double limitSeconds) {
  return engine::runUntil(done, limitSeconds, kFrame);
}

bool SceneTest::pumpUntil(const std::function<bool()>& done) {
  return test::pumpUntil(done, kFrame, kRealTimeLimit);
}

// Collects the bodies sent to one path in the order the server lists them, so a caller takes the
// latest with back(). The result is empty if nothing was sent there.
std::vector<Json::Value> SceneTest::received(const std::string& path) const {
  std::vector<Json::Value> bodies;
  for (const GameServer::Received& arrival : server_.received()) {
    if (arrival.path == path) bodies.push_back(arrival.data);
  }
  return bodies;
}

void SceneTest::picture(const std::string& name, int width, int height) const {
  assets_.writePicture(name, width, height);
}

void SceneTest::packageFixture(const std::string& name, const std::string& fixture) const {
  // Read in binary mode so that the bytes are packaged unchanged. A file that cannot be opened
  // gives an empty string, which the check below catches.
  std::ifstream in(std::string(TROVASK_FIXTURES_DIR) + "/" + fixture, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  ASSERT_FALSE(bytes.str().empty()) << fixture;
  assets_.write(name, bytes.str());
}

std::vector<MonCreateData> SceneTest::partyBlocks() {
  std::vector<MonCreateData> blocks(ActorManager::kSideSize);
  for (int slot = 0; slot < ActorManager::kSideSize; ++slot) {
    // A slot that cannot be filled gets a fresh default block, so nothing half written stays
    // behind. The list always has kSideSize entries, with the slot as index.
    if (!blocks[slot].create(slot)) blocks[slot] = MonCreateData();
  }
  return blocks;
}

// The enemies' counterpart, built from what GameData holds at the time of the call, so a test has
// to enter its mode first.
std::vector<MonCreateData> SceneTest::enemyBlocks() {
  std::vector<MonCreateData> blocks(ActorManager::kSideSize);
  for (int slot = 0; slot < ActorManager::kSideSize; ++slot) {
    if (!blocks[slot].createEnemy(slot, false)) blocks[slot] = MonCreateData();
  }
  return blocks;
}

}  // namespace scenetest
