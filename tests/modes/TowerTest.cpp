// The tower: its floor rules as plain functions, and the screen driven from the hub as a
// player meets it, through the team choice into the floor's battle.
#include <gtest/gtest.h>
#include <json/value.h>

#include <cstdio>
#include <string>
#include <vector>

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/BattleType.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "engine/director/Director.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "modes/Basecamp_Tower.h"
#include "modes/Basecamp_TowerTeamSetting.h"
#include "modes/TowerFloors.h"
#include "modes/TowerTest.h"
#include "network/UsrTowerInfo.h"
#include "support/PackagedAssets.h"

namespace {

using TowerFloors::FloorLook;
using TowerFloors::TapAnswer;

// Builds a progress record for the rule checks. The arguments are the current floor, whether it is
// cleared, and the reward mark, where 0 means the reward still waits and 1 that it was taken.
UsrTowerInfo towerAt(int floor, bool cleared, int rewardTaken) {
  UsrTowerInfo tower;
  tower.tower_no = floor;
  tower.clear = cleared;
  tower.reward_yn = rewardTaken;
  return tower;
}

// A section is (floor - 1) / 10 in whole numbers, with 50 taken off first in the hard tower: 61
// hard gives 11, then 10 / 10 = 1. Floors outside a tower's range are held at its nearest end, so
// 0 gives section 0, 51 in the normal tower stays at 4, 20 in the hard one gives 0 and 400 gives
// 9.
TEST(TowerFloorsTest, SectionsHoldTenFloorsAndTheCurrentFloorPicksTheFirstShown) {
  const struct {
    int floor;
    bool hard;
    int section;
  } cases[] = {{1, false, 0},  {10, false, 0}, {11, false, 1}, {50, false, 4},
               {51, false, 4}, {51, true, 0},  {61, true, 1},  {150, true, 9},
               {0, false, 0},  {20, true, 0},  {400, true, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.floor) + (c.hard ? " hard" : " normal"));
    EXPECT_EQ(TowerFloors::sectionOfFloor(c.floor, c.hard), c.section);
  }
  // The way back from section and place to floor: section * 10 + place + 1, so 4 and 9 give 50.
  // The hard tower adds 50, which shownNumber takes off again for the player.
  EXPECT_EQ(TowerFloors::floorAt(0, 0, false), 1);
  EXPECT_EQ(TowerFloors::floorAt(4, 9, false), 50);
  EXPECT_EQ(TowerFloors::floorAt(0, 0, true), 51);
  EXPECT_EQ(TowerFloors::shownNumber(51, true), 1);
  EXPECT_EQ(TowerFloors::iconPosition(1, 1), engine::Vec2(129 + 72.5f, 71.5f));
  EXPECT_EQ(TowerFloors::iconPosition(5, 0), engine::Vec2(129 - 77.5f, 40.5f)) << "layout 2";
}

// Look and answer are checked together because they draw on different input. The look comes from
// the floor and the progress alone, while the answer also weighs the tower and the keys, so one
// look can go with several answers.
TEST(TowerFloorsTest, AFloorsLookAndTapAnswerFollowTheCurrentFloor) {
  const struct {
    const char* name;
    int floor;
    UsrTowerInfo tower;
    bool hard;
    int keys;
    FloorLook look;
    TapAnswer answer;
  } cases[] = {
      {"current", 3, towerAt(3, false, 0), false, 2, FloorLook::Current, TapAnswer::AskFloor},
      {"current without keys", 3, towerAt(3, false, 0), false, 0, FloorLook::Current,
       TapAnswer::NeedKeys},
      {"reward waits, even without keys", 3, towerAt(3, true, 0), false, 0, FloorLook::RewardBox,
       TapAnswer::ClaimReward},
      {"reward taken", 3, towerAt(3, true, 1), false, 1, FloorLook::Cleared, TapAnswer::AskFloor},
      {"below", 2, towerAt(3, false, 0), false, 1, FloorLook::Cleared, TapAnswer::AskFloor},
      {"above", 4, towerAt(3, false, 0), false, 1, FloorLook::Locked, TapAnswer::Nothing},
      {"hard tower before floor 50", 51, towerAt(30, false, 0), true, 1, FloorLook::Locked,
       TapAnswer::HardTowerShut},
      {"hard tower above its current floor", 53, towerAt(52, false, 0), true, 1, FloorLook::Locked,
       TapAnswer::Nothing},
  };
  // Floors 51 and 53 both look locked in the hard tower, yet answer differently: with the current
  // floor at 30 the whole hard tower is shut, while at 52 floor 53 is simply not reached yet.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TowerFloors::lookOf(c.floor, c.tower), c.look);
    EXPECT_EQ(TowerFloors::answerTap(c.floor, c.tower, c.hard, c.keys), c.answer);
  }
}

// Code 1 stands twice in the list, so the order of the rules decides. An unknown code, or rules
// that are not a list, give a null rule, and costLimit must accept that null and fall back to the
// normal limit it is handed.
TEST(TowerFloorsTest, TheFirstMatchingRuleHoldsAndNoRuleRestrictsNothing) {
  Json::Value rules(Json::arrayValue);
  // The first pair spells out its type because the bare braces after it cannot name one by
  // themselves.
  for (const auto& [code, cost] : {std::pair{1, 30}, {2, 0}, {1, 12}}) {
    Json::Value rule;
    rule["code"] = code;
    rule["cost"] = cost;
    rules.append(rule);
  }
  EXPECT_EQ(TowerFloors::ruleFor(rules, 1)["cost"], 30) << "the first of two";
  EXPECT_TRUE(TowerFloors::ruleFor(rules, 7).isNull());
  EXPECT_TRUE(TowerFloors::ruleFor(Json::Value("junk"), 1).isNull());
  EXPECT_EQ(TowerFloors::costLimit(TowerFloors::ruleFor(rules, 1), 45), 30);
  EXPECT_EQ(TowerFloors::costLimit(TowerFloors::ruleFor(rules, 2), 45), 45) << "0: the normal";
  EXPECT_EQ(TowerFloors::costLimit(Json::Value(), 45), 45);
}

}  // namespace

namespace hubtest {
namespace {

// Floor 14 sits in section (14 - 1) / 10 = 1 at place (14 - 1) % 10 = 3. The changed list is set
// before the hub is entered, so that the single request for it is answered with floor 14.
TEST_F(TowerTest, TheHubsChoiceOpensThatTowerOnItsCurrentSection) {
  Json::Value list = server_.sampleReply("/towerList");
  list["USR_TOWER"]["tower_no"] = 14;
  server_.setReply("/towerList", list);
  enterHub();
  Basecamp_Tower* tower = openTower(9);
  ASSERT_NE(tower, nullptr);
  EXPECT_FALSE(tower->isHard());
  EXPECT_EQ(tower->getSection(), 1);
  EXPECT_EQ(countOf("/towerList"), 1);
  EXPECT_EQ(tower->getRestrictive().size(), 2u) << "the packaged rules";
  const engine::Node* current = tower->getFloorIcon(3);  // floor 14
  EXPECT_FALSE(current->getChildByTag(Basecamp_Tower::Icon_Lock)->isVisible());
  // Place 4 is floor 15, one above the current floor, so this is the first icon that still shows
  // its lock.
  EXPECT_TRUE(tower->getFloorIcon(4)->getChildByTag(Basecamp_Tower::Icon_Lock)->isVisible());
  EXPECT_EQ(tower->getKeyCountLabel()->getString(), "4 / 5");
  // 4 keys of 5 fill the gauge to 4 / 5 * 100 = 80.
  EXPECT_FLOAT_EQ(tower->getKeyGauge()->getPercentage(), 80.0f);
  EXPECT_TRUE(tower->getKeyCountdown()->isVisible());

  // A swipe down shows the section above; the one below comes back the other way; at the
  // first section a swipe up changes nothing.
  swipe(500.0f, 300.0f);
  EXPECT_EQ(tower->getSection(), 2);
  // Two swipes are needed from section 2, as each one moves by a single section.
  swipe(300.0f, 500.0f);
  swipe(300.0f, 500.0f);
  EXPECT_EQ(tower->getSection(), 0);
  swipe(300.0f, 500.0f);
  EXPECT_EQ(tower->getSection(), 0);
  swipe(300.0f, 330.0f);  // a short move is a tap
  EXPECT_EQ(tower->getSection(), 0);
}

// Floor 48 starts in section 4, the last one that holds floors, so a single swipe reaches the top.
TEST_F(TowerTest, TheTopOfTheTowerTakesNoFurtherSwipeUp) {
  Json::Value list = server_.sampleReply("/towerList");
  list["USR_TOWER"]["tower_no"] = 48;
  server_.setReply("/towerList", list);
  enterHub();
  Basecamp_Tower* tower = openTower(9);
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->getSection(), 4);
  swipe(500.0f, 300.0f);
  EXPECT_EQ(tower->getSection(), 5) << "the tower's top";
  // The top section has no floors, so asking for an icon there gives null and tapIcon cannot be
  // used on it.
  EXPECT_EQ(tower->getFloorIcon(0), nullptr);
  swipe(500.0f, 300.0f);
  EXPECT_EQ(tower->getSection(), 5);
  // A swipe that leads nowhere must still leave the screen ready for the next touch.
  EXPECT_TRUE(tower->isTouchReady());
}

// The key gauge follows the clock and the keys: the countdown ticks by the second, a key
// gained meanwhile shows at once, and at zero the countdown goes.
TEST_F(TowerTest, TheKeyGaugeFollowsTheCountdownAndTheKeys) {
  Json::Value login = loginReply();
  login["USR"]["tower_key"] = 3;
  login["USR"]["max_tower_key"] = 5;
  // 3605 seconds is 01:00:05. The five seconds above the hour leave time for the hub and the tower
  // to open before the clock drops below 01.
  login["USR"]["tower_key_remain_sec"] = 3605;
  enterHub(login);
  Basecamp_Tower* tower = openTower(9);
  ASSERT_NE(tower, nullptr);
  UserInfo& player = GameData::sharedDirector()->userInfo;
  // Works out the expected clock from the player's data at the moment of the call, so the test
  // does not depend on how long opening took. With two seconds gone, 3605 - 2 = 3603 reads
  // 01:00:03.
  const auto shownClock = [&player] {
    const int remaining = player.tower_key_remain_sec - player.getElapsedSinceRecv();
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", remaining / 3600, remaining / 60 % 60,
                  remaining % 60);
    return std::string(clock);
  };
  const std::string first = tower->getKeyCountdownLabel()->getString();
  EXPECT_EQ(first, shownClock());
  EXPECT_EQ(first.substr(0, 3), "01:");
  // More than two seconds pass, so the text has to change at least once whatever fraction of a
  // second it started on.
  runFor(2.2);
  EXPECT_EQ(tower->getKeyCountdownLabel()->getString(), shownClock());
  EXPECT_NE(tower->getKeyCountdownLabel()->getString(), first);
  EXPECT_EQ(tower->getKeyCountLabel()->getString(), "3 / 5");

  // The key is written straight into the player's data with no reply from the server, so the
  // screen has to notice the change by itself.
  player.tower_key = 4;
  runFor(0.1);
  EXPECT_EQ(tower->getKeyCountLabel()->getString(), "4 / 5");
  EXPECT_FLOAT_EQ(tower->getKeyGauge()->getPercentage(), 80.0f);

  // The remaining time counts from when the data was received, so the seconds already elapsed are
  // added to leave one second from now. Running for 1.5 then passes zero.
  player.tower_key_remain_sec = player.getElapsedSinceRecv() + 1;
  runFor(1.5);
  EXPECT_FALSE(tower->getKeyCountdown()->isVisible());
}

// The player has no keys and stands on floor 3, cleared with its reward untaken. That one state
// gives a different answer for a floor below, the floor itself, a floor above and the hard tower.
TEST_F(TowerTest, FloorTapsClaimRewardsAskForKeysOrRefuseTheShutHardTower) {
  Json::Value login = loginReply();
  login["USR"]["tower_key"] = 0;
  Json::Value list = server_.sampleReply("/towerList");
  list["USR_TOWER"]["tower_no"] = 3;
  list["USR_TOWER"]["clear"] = true;
  list["USR_TOWER"]["reward_yn"] = 0;
  server_.setReply("/towerList", list);
  enterHub(login);

  Basecamp_Tower* hard = openTower(10);
  ASSERT_NE(hard, nullptr);
  EXPECT_TRUE(hard->isHard());
  tapIcon(hard, 0);
  EXPECT_TRUE(popupShows(PopupType_Message)) << "the hard tower opens after floor 50";
  answerPopup(kPopupTagOk);
  // openTower takes whatever tower is the hub's current layer, so the hard one has to be gone
  // first or it could be returned in place of the normal one.
  hard->close();
  runFor(0.5);

  Basecamp_Tower* tower = openTower(9);
  ASSERT_NE(tower, nullptr);
  // Emptied here so that the check for no requests below covers just the two taps that follow.
  server_.clearReceived();
  tapIcon(tower, 1);  // floor 2, cleared, no keys
  EXPECT_TRUE(popupShows(PopupType_TowerTokenRecharge));
  answerPopup(kPopupTagNo);
  // Place 5 is floor 6, above the current floor 3, so the tap opens no popup and sends nothing.
  tapIcon(tower, 5);  // locked
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  runFor(0.5);
  EXPECT_TRUE(requestPaths().empty());

  // Cleared with its reward waiting: claimed even without a key, and the next floor opens.
  ASSERT_NE(tower->getFloorIcon(2)->getChildByTag(Basecamp_Tower::Icon_RewardBox), nullptr);
  tapIcon(tower, 2);
  ASSERT_TRUE(pumpUntil([this] { return countOf("/towerReward") == 1; }));
  // The server having the request does not mean the reply has arrived, so the test also waits for
  // the player's floor to move on.
  ASSERT_TRUE(pumpUntil([] { return GameData::sharedDirector()->usrTowerInfo.tower_no == 4; }));
  EXPECT_EQ(server_.received().back().data["tower_no"], 3);
  // Floor 3 now lies below the current floor 4, so tapping it again must not claim a second time.
  tapIcon(tower, 2);
  runFor(0.5);
  EXPECT_EQ(countOf("/towerReward"), 1) << "the reward was taken";
}

TEST_F(TowerTest, AFloorsTeamObeysItsRuleAndEntersTheBattleWithAKey) {
  Json::Value info = server_.sampleReply("/towerInfo");
  // Code 4 matches both packaged rules. The first allows a cost of 6 and shuts out fire, and the
  // second, with 99, must not be reached.
  info["TOWER_STAT"]["limit_condition"] = 4;
  server_.setReply("/towerInfo", info);
  enterHub();
  GameData* data = GameData::sharedDirector();
  // This points into the live party data, so later reads show what the team screen did to the
  // deck. The copy below keeps the monsters as they were.
  int* deck = data->partyInfo.decks[Basecamp_TowerTeamSetting::kTowerDeck].monsters;
  const std::vector<int> sampleDeck(deck, deck + 5);
  Basecamp_Tower* tower = openTower(9);
  ASSERT_NE(tower, nullptr);
  const int floor = data->usrTowerInfo.tower_no;
  // Taps the current floor's icon and waits for the team choice. The received requests are emptied
  // first, so that the floor's own request is the first one found afterwards. The result may be
  // null, which the callers check.
  auto openTeam = [&]() -> Basecamp_TowerTeamSetting* {
    server_.clearReceived();
    tapIcon(tower, (floor - 1) % 10);
    pumpUntil([tower] { return tower->getTeamSetting() != nullptr; });
    runFor(0.5);
    return tower->getTeamSetting();
  };
  // A card's position is its middle.
  auto keepOnlyTheLeader = [](Basecamp_TowerTeamSetting* team) {
    // Slot 0 is the leader and is left alone. A tap on a card takes its monster out of the deck.
    for (int slot = 1; slot < 5; ++slot) {
      const MonsterBox* card = team->getSlotCard(slot);
      ASSERT_NE(card, nullptr);
      engine::TouchDispatcher::getInstance()->tap(
          card->getParent()->convertToWorldSpace(card->getPosition()));
      runFor(0.1);
    }
  };

  Basecamp_TowerTeamSetting* team = openTeam();
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(server_.received().front().data["tower_no"], floor);
  EXPECT_TRUE(tower->isTeamState());
  EXPECT_EQ(team->getCostLimit(), 6) << "the first rule of the floor's code";
  EXPECT_EQ(team->getEnemyCards().size(), info["TOWER_MON_STAT"].size());
  ASSERT_NE(MonsterInvenLayer::pSingleton, nullptr);
  EXPECT_EQ(MonsterInvenLayer::pSingleton->getInventoryType(), MonsterInvenLayer::Inven_TowerDeck);
  // Five monsters of cost 5 over a limit of 6, one of them a fire monster the rule keeps out.
  EXPECT_FALSE(team->canEnter());
  // The mark follows the element rule and not the cost: slot 2 stays unmarked although the team as
  // a whole costs 25 against a limit of 6.
  EXPECT_TRUE(team->isMarkedUnusable(1));
  EXPECT_FALSE(team->isMarkedUnusable(2));
  keepOnlyTheLeader(team);
  // Removed monsters leave a 0 in their place and the others do not move up. The leader's cost of
  // 5 now fits under 6.
  EXPECT_EQ(std::vector<int>(deck, deck + 5), (std::vector<int>{sampleDeck[0], 0, 0, 0, 0}));
  EXPECT_TRUE(team->canEnter());

  // The list's back leaves the team choice and puts the deck back.
  engine::Sprite* panel = MonsterInvenLayer::pSingleton->getPanel();
  const engine::Size corner = panel->getContentSize();
  // The tap lands 4 units inside the panel's far corner, so it depends on the panel picture's size
  // set up in the fixture.
  engine::TouchDispatcher::getInstance()->tap(
      panel->convertToWorldSpace({corner.width - 4.0f, corner.height - 4.0f}));
  runFor(0.5);
  EXPECT_FALSE(tower->isTeamState());
  EXPECT_EQ(tower->getTeamSetting(), nullptr);
  EXPECT_EQ(std::vector<int>(deck, deck + 5), sampleDeck);

  // The first team screen is gone, so its pointer must not be used again and a new one is fetched.
  // The deck was put back, so the four monsters have to be removed once more.
  team = openTeam();
  ASSERT_NE(team, nullptr);
  keepOnlyTheLeader(team);
  // Read before entering, because the reply to the entry lowers the count.
  const int keys = data->userInfo.getTowerKey();
  tap(team->getEnterButton());
  ASSERT_TRUE(pumpUntil([data] { return data->currentSceneId == SceneId_Battle; }));
  ASSERT_EQ(countOf("/towerEnt"), 1);
  EXPECT_EQ(server_.received().back().data["tower_no"], floor);
  EXPECT_EQ(server_.received().back().data["mon_leader"], sampleDeck[0]);
  // An empty slot is sent as 0, not left out.
  EXPECT_EQ(server_.received().back().data["mon_1"], 0);
  EXPECT_EQ(data->battleType, eBattleType_Tower);
  EXPECT_EQ(data->userInfo.getTowerKey(), keys - 1) << "the server took a key";
}

}  // namespace
}  // namespace hubtest
