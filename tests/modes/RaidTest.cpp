// The raid window reached from the hub as a player reaches it: the raid list and its
// rules, a raid entered through the team popup and fought on auto to the raid result
// (the result checked by the local game server), the key popup that opens a raid, the
// reward box of a finished raid, and the attribute-piece workshop with its reveal.
#include <gtest/gtest.h>

#include <tuple>

#include "GuildTest.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "battle/BattleResultHash.h"
#include "battle/RaidResultLayer.h"
#include "battle/Scene_Game.h"
#include "core/BattleType.h"
#include "core/CountdownClock.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/media/AudioEngine.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"
#include "modes/Basecamp_Raid.h"
#include "ReplyState.h"
#include "modes/Basecamp_guild.h"
#include "modes/Basecamp_RaidOpenPopup.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace raidtest {
namespace {

using hubtest::kFrame;

// The sample raid list, the entry request and the /raidCreate reply are compared against this
// account, so it has to match the account in the server's sample login.
constexpr int kPlayer = 10001;  // the sample player, who owns the sample raid
constexpr int kOtherPlayer = 20002;
constexpr int kKey = 35;
// Attribute rows count from zero while piece ids start at 63, so attribute 1 is part 63 + 1 = 64.
// The workshop tests tap row 1 and expect this id in the request.
constexpr int kFirePiece = 64;    // attribute 1
constexpr int kPiecesNeeded = 5;  // the sample configuration's requirement
// A cap in seconds for engine::runUntil, so a battle that never reaches its end fails the test
// instead of looping forever.
constexpr double kBattleLimit = 900.0;

// Fills just the fields that decide whether and where a raid is listed; the rest keep the defaults
// of FriendRaidInfo. The flags are 0 or 1 and are passed in the order finished, tried, rewarded.
FriendRaidInfo raid(int owner, int seq, int scroll, int finished, int tried, int rewarded) {
  FriendRaidInfo shown;
  shown.owner = owner;
  shown.seq = seq;
  shown.raid_scroll = scroll;
  shown.finish_yn = finished;
  shown.try_yn = tried;
  shown.reward_yn = rewarded;
  return shown;
}

// Keeps the order of the raids, so one comparison of the numbers checks both which raids were kept
// and how they were sorted.
std::vector<int> seqsOf(const std::vector<FriendRaidInfo>& raids) {
  std::vector<int> seqs;
  for (const FriendRaidInfo& shown : raids) seqs.push_back(shown.seq);
  return seqs;
}

// Builds one entry in the shape of the login's USR_PART array, which loginWith appends to the
// sample player.
Json::Value partRow(int partId, int count) {
  Json::Value row(Json::objectValue);
  row["part_id"] = partId;
  row["part_cnt"] = count;
  return row;
}

// Fixture for the raid window. The guild fixture supplies the hub, the server and the tap helpers;
// this one adds the part rows that keys and pieces need, turns on the server's result check and
// offers a short way into the window. Tests that need owned parts pass loginWith to enterHub, then
// call openRaid and keep the returned pointer, because window() answers null while another layer
// is on top.
class RaidTest : public guildtest::GuildTest {
 protected:
  void SetUp() override {
    GuildTest::SetUp();
    // The keys and the attribute pieces are parts of the tables.
    auto& parts = DataSheet::getInstance()->m_partDataMap;
    // The ids cover the ordinary keys 35 to 39 and the pieces from 63 up. The name id is derived
    // from the part id, for example 7500 + 35 = 7535, so no two of these parts share a name. The
    // tables are a singleton, so the rows are written again for each test rather than relied on
    // from an earlier one.
    for (int id : {35, 36, 37, 38, 39, 49, 63, 64, 65, 66, 67, 68}) {
      PartData& part = parts[id];
      part.part_id = id;
      part.part_nm = 7500 + id;
      part.part_icon = "icon_part_" + std::to_string(id);
    }
    // With the check on, the raid battle test can take a network result of 0 as proof that the
    // reported result passed. The hash key is set here too, before any battle of the fixture can
    // start.
    server_.checkBattleResults(true);
    BattleResultHash::setKey("test-key-012");
  }

  // The sample player with `parts` added to its parts.
  Json::Value loginWith(std::initializer_list<std::pair<int, int>> parts) const {
    Json::Value login = loginReply();
    // Rows are appended after those of the sample reply and never merged, so an id the sample
    // player already holds would stand in the array twice. Choose ids with that in mind when a
    // test counts parts.
    for (const auto& [id, count] : parts) login["USR_PART"].append(partRow(id, count));
    return login;
  }

  // The cast gives null both when no layer is current and when the current one is of another type,
  // such as the team or key popup. That makes it usable as a polling condition for the window
  // opening or coming back.
  Basecamp_Raid* window() const { return dynamic_cast<Basecamp_Raid*>(hub_->getCurrentLayer()); }

  // Taps the raid building; the raid list's reply opens the window.
  Basecamp_Raid* openRaid() {
    tap(building(Scene_Basecamp::Button_RaidPortal));
    // EXPECT is used because the fatal ASSERT macros need a function returning void. On a timeout
    // the function goes on and returns null, which is why callers follow it with ASSERT_NE.
    EXPECT_TRUE(pumpUntil([this] { return window() != nullptr; }));
    runFor(0.5);
    return window();
  }

  // Goes through the content node, which must exist since its result is used unchecked. The box
  // that opens a new raid is tapped through its last child instead, not through this helper.
  static engine::Node* boxPart(engine::Node* box, int tag) {
    return box->getChildByTag(Basecamp_Raid::Box_Content)->getChildByTag(tag);
  }
};

// Calls the static filter directly with hand-made raids, so the rules are checked without opening
// the hub or asking the server.
TEST_F(RaidTest, EachTabListsItsRaidsWithThePlayersOwnFirst) {
  const std::vector<FriendRaidInfo> raids = {
      raid(kOtherPlayer, 1, kKey, 0, 0, 0),
      raid(kOtherPlayer, 2, kKey, 1, 0, 0),  // finished without the player
      raid(kOtherPlayer, 3, kKey, 1, 1, 0),  // finished, entered: its reward waits
      raid(kOtherPlayer, 4, kKey, 1, 1, 1),  // collected
      raid(kPlayer, 5, kKey, 0, 0, 0),
      raid(kOtherPlayer, 6, Basecamp_Raid::kSpecialKey, 0, 0, 0),
      raid(kPlayer, 7, Basecamp_Raid::kSpecialKey, 0, 1, 0),
  };
  struct Case {
    int tab;
    int account;
    std::vector<int> seqs;
  };
  // On the ordinary tab raid 2 drops out as finished without the player and raid 4 as already
  // collected, leaving 1, 3, 5. For the player, raid 5 trades places with the first, giving 5, 3,
  // 1 and not 5, 1, 3. Account 1 owns none of them, so the order received stays. The special tab
  // turns 6, 7 into 7, 6 in the same way.
  const Case cases[] = {
      {Basecamp_Raid::Tab_Raid, kPlayer, {5, 3, 1}},
      {Basecamp_Raid::Tab_Raid, 1, {1, 3, 5}},
      {Basecamp_Raid::Tab_SpecialRaid, kPlayer, {7, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    EXPECT_EQ(seqsOf(Basecamp_Raid::raidsOfTab(raids, c.tab, c.account)), c.seqs);
  }
}

TEST_F(RaidTest, CountdownsStopAtZeroAndEmptyGaugesDivideByNothing) {
  struct Case {
    int seconds;
    const char* text;
  };
  // 3725 seconds are 1 hour (3600), 2 minutes (120) and 5 seconds. A raid whose time has run out
  // gives a negative remainder, which must read as zero and not as a minus sign.
  for (const Case& c : {Case{3725, "01:02:05"}, Case{0, "00:00:00"}, Case{-40, "00:00:00"}}) {
    EXPECT_EQ(Basecamp_Raid::countdownText(c.seconds), c.text);
  }
  EXPECT_FLOAT_EQ(Basecamp_Raid::percentOf(42000, 50000), 84.0f);
  // A maximum of zero has to return 0, since a float division would give infinity and break the
  // gauge that shows it.
  EXPECT_FLOAT_EQ(Basecamp_Raid::percentOf(3, 0), 0.0f);
}

TEST_F(RaidTest, RankingNamesAreColouredByPlaceOrPercentile) {
  const engine::Color3B gold(241, 170, 68);
  const engine::Color3B silver(211, 211, 211);
  const engine::Color3B cyan(49, 219, 230);
  struct Case {
    int tab;
    int index;
    int rows;
    engine::Color3B colour;
  };
  // The index counts from zero. On the ordinary tab the place decides: first is gold, fourth is
  // still silver, fifth is cyan. On the special tab the share of the rows decides: of 100, the
  // first ten are gold, up to the thirtieth silver, then cyan. The cases sit on both sides of
  // these borders. With no rows there is no share to work out, and the answer is cyan.
  const Case cases[] = {
      {Basecamp_Raid::Tab_Raid, 0, 50, gold},
      {Basecamp_Raid::Tab_Raid, 3, 50, silver},
      {Basecamp_Raid::Tab_Raid, 4, 50, cyan},
      {Basecamp_Raid::Tab_SpecialRaid, 9, 100, gold},
      {Basecamp_Raid::Tab_SpecialRaid, 10, 100, silver},
      {Basecamp_Raid::Tab_SpecialRaid, 29, 100, silver},
      {Basecamp_Raid::Tab_SpecialRaid, 30, 100, cyan},
      {Basecamp_Raid::Tab_SpecialRaid, 0, 0, cyan},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tab) + " " + std::to_string(c.index));
    const engine::Color3B colour = Basecamp_Raid::rankNameColour(c.tab, c.index, c.rows);
    // Comparing the channels as one tuple lets a single failure print all three of them.
    EXPECT_EQ(std::make_tuple(colour.r, colour.g, colour.b),
              std::make_tuple(c.colour.r, c.colour.g, c.colour.b));
  }
}

// Follows one raid through the whole round: list, team popup, entry request, battle, result
// request and back to the list. The boss's health ties the steps together, since the damage
// reported must show up in the kept raid and again in the reloaded window.
TEST_F(RaidTest, ARaidIsEnteredThroughTheTeamPopupAndFoughtToTheRaidResult) {
  enterHub();
  prepareBattle();
  GameData* data = GameData::sharedDirector();
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  EXPECT_EQ(raids->getTab(), Basecamp_Raid::Tab_Raid);
  // An own raid on the tab takes the place of the box that opens a new one. The key and reward
  // tests below see the two change places in both directions.
  ASSERT_EQ(raids->getBoxes().size(), 1u) << "the player's own raid and no key box";
  EXPECT_FALSE(raids->hasOpenRaidBox());
  ASSERT_EQ(raids->getCountdowns().size(), 1u);
  // The countdown runs from the list's receipt on the game clock.
  runFor(3.0);
  // Measured from the receipt time and not taken as 3, because openRaid has already let half a
  // second pass after the list came. With 3 whole seconds elapsed, 7200 - 3 = 7197 reads 01:59:57.
  const int elapsed = CountdownClock::nowSeconds() - data->raidListRecvTime;
  EXPECT_GT(elapsed, 0);
  EXPECT_EQ(raids->getCountdowns()[0]->getString(), Basecamp_Raid::countdownText(7200 - elapsed));
  engine::Node* box = raids->getBoxes()[0];

  // The right button depends on the state of the raid: on one still running it leads to the team
  // popup, on a finished one it claims the reward, as a later test shows.
  tap(boxPart(box, Basecamp_Raid::Box_RightButton));
  TeamSettingPopupLayer* team = nullptr;
  // The lambda writes the popup it finds into the captured pointer, so once the wait succeeds the
  // pointer can be used without a second lookup.
  ASSERT_TRUE(pumpUntil([&] {
    team = dynamic_cast<TeamSettingPopupLayer*>(hub_->getCurrentLayer());
    return team != nullptr;
  }));
  EXPECT_EQ(team->getMode(), TeamSettingPopupLayer::Mode_Raid);
  runFor(0.5);
  tap(team->getButton(TeamSettingPopupLayer::Button_Select));
  ASSERT_TRUE(answered("/raidEnt"));
  // Owner and number together name the raid to the server; 801 is the number of the sample raid.
  // The body also carries the party picked in the popup, which must agree with the player's stored
  // choice.
  const Json::Value entry = bodiesOf("/raidEnt").at(0);
  EXPECT_EQ(entry["owner"], kPlayer);
  EXPECT_EQ(entry["seq"], 801);
  EXPECT_EQ(entry["select_party"], data->userInfo.getSelectParty());
  EXPECT_EQ(data->battleType, eBattleType_Raid);
  // Full health travels apart from the health that is left. The boss starts the battle at 42000 of
  // 50000, or 84 percent, because the raid has already been fought.
  EXPECT_EQ(data->raidBossMaxHp, 50000);
  EXPECT_EQ(data->raidBackgroundName, "bg_raid_1");

  Scene_Game* battle = battleOnAuto();
  ASSERT_NE(battle, nullptr);
  ASSERT_TRUE(data->battleAutoOn);
  EXPECT_EQ(data->raidBattleInfo.owner, kPlayer);
  EXPECT_EQ(data->raidBattleInfo.monsters[0].hp, 42000) << "the boss as the raid stands";
  // The battle's end and its result layer are waited for separately, since the layer may appear
  // some frames after isEnded turns true.
  ASSERT_TRUE(engine::runUntil([battle] { return battle->isEnded(); }, kBattleLimit, kFrame));
  RaidResultLayer* result = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    result = dynamic_cast<RaidResultLayer*>(battle->getResultLayer());
    return result != nullptr;
  }));
  ASSERT_TRUE(answered("/raidResult"));
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0)
      << "the server accepted the raid result";
  const Json::Value reported = bodiesOf("/raidResult").at(0);
  EXPECT_EQ(reported["owner"], kPlayer);
  EXPECT_EQ(reported["seq"], 801);
  // The damage depends on how the fight went, so it is read from the request and all later health
  // checks are computed from it. A report of 2000, for example, must leave 42000 - 2000 = 40000.
  const int damage = reported["damage"].asInt();
  EXPECT_GT(damage, 0);
  ASSERT_EQ(data->raidList.size(), 1u);
  // This reads the copy held in GameData before any new list is requested, so it proves that the
  // result updated the local raid by itself.
  EXPECT_EQ(data->raidList[0].mon_boss_hp, 42000 - damage) << "the kept raid wore down";
  EXPECT_EQ(data->raidList[0].try_yn, 1);

  // Back in the hub, the raid window opens again on the raid list's reply.
  ASSERT_TRUE(engine::runUntil([result] { return result->isSequenceDone(); }, 10.0, kFrame));
  // The first opening of the window already sent a /raidList. Forgetting it here lets the count
  // below prove that the return asked for the list exactly once.
  server_.clearReceived();
  tap(result->getButton());
  Basecamp_Raid* again = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    // The battle ran in a scene of its own, so the hub is looked up as the running scene and not
    // through hub_. While the change of scene is under way the cast gives null and the poll goes
    // on.
    auto* hub = dynamic_cast<Scene_Basecamp*>(engine::Director::getInstance()->getRunningScene());
    again = hub ? dynamic_cast<Basecamp_Raid*>(hub->getCurrentLayer()) : nullptr;
    return again != nullptr;
  }));
  EXPECT_EQ(countOf("/raidList"), 1);
  EXPECT_EQ(again->getTab(), Basecamp_Raid::Tab_Raid);
  EXPECT_EQ(again->getRaidList().at(0).mon_boss_hp, 42000 - damage);
}

// The press is sent as separate begin and end events with game time between them, because the tap
// helper would not hold the touch long enough to count as a long press.
TEST_F(RaidTest, ALongPressOnTheBossOpensItsSummary) {
  enterHub();
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  const engine::Node* boss = boxPart(raids->getBoxes().at(0), Basecamp_Raid::Box_Boss);
  // A node's position is relative to its parent, so it is the parent that converts it to the world
  // point the dispatcher expects.
  const engine::Vec2 at = boss->getParent()->convertToWorldSpace(boss->getPosition());
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(1, at);
  runFor(0.6);
  touches->touchEnded(1, at);
  runFor(0.1);
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  ASSERT_TRUE(summary->isRunning()) << "the summary opens on the held boss";
  ASSERT_NE(summary->getRow(), nullptr);
  EXPECT_EQ(summary->getRow()->mon_id, 115);
  // Releasing after a long press must not also count as a tap on the box, which could have asked
  // for the entry or the ranking.
  EXPECT_EQ(countOf("/raidEnt") + countOf("/raidRank"), 0) << "the press is no tap";
  // The summary is a shared instance, so it is taken out of the scene by hand and does not stay
  // attached after the test.
  summary->removeFromParent();
}

// Each refusal runs through the same window without reopening it, so a case also proves that the
// one before left the window usable.
TEST_F(RaidTest, ARefusedEntryStaysOnTheWindowWithItsReason) {
  enterHub();
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  struct Case {
    int state;
    const char* texts;
  };
  // States 1 to 3 show the numbered texts 96 to 98, while state 7 shows the message [refused] in
  // place of a numbered text.
  const Case cases[] = {{1, "[T96]"}, {2, "[T97]"}, {3, "[T98]"}, {7, "[refused]"}};
  int entries = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    server_.setReply("/raidEnt", ReplyState::stateOnly(c.state));
    tap(boxPart(raids->getBoxes().at(0), Basecamp_Raid::Box_RightButton));
    auto* team = dynamic_cast<TeamSettingPopupLayer*>(currentLayer());
    ASSERT_NE(team, nullptr);
    settle();
    tap(team->getButton(TeamSettingPopupLayer::Button_Select));
    // Received requests are not cleared between the cases, so the expected number of answers
    // grows: the first case waits for one, the fourth for four. Waiting for a fixed one would
    // succeed at once on an old answer.
    ASSERT_TRUE(answered("/raidEnt", ++entries));
    EXPECT_EQ(popupTexts(), c.texts);
    tapPopupButton(kPopupTagOk);
    EXPECT_EQ(currentLayer(), raids) << "no battle";
    // The choice is dropped after a refusal, so the next tap on the box starts from no chosen
    // raid.
    EXPECT_EQ(raids->getChosenRaid(), nullptr);
  }
}

// One key is owned, enough for one raid. The test follows it from the popup to the server and then
// tries a second time without a key.
TEST_F(RaidTest, AKeyOpensARaidThatComesFirstWithItsEffect) {
  // The player's own sample raid is on the ordinary tab; the special tab has none.
  enterHub(loginWith({{Basecamp_Raid::kSpecialKey, 1}}));
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  tap(raids->getTabButton(Basecamp_Raid::Tab_SpecialRaid));
  ASSERT_EQ(raids->getTab(), Basecamp_Raid::Tab_SpecialRaid);
  ASSERT_TRUE(raids->hasOpenRaidBox());
  ASSERT_EQ(raids->getBoxes().size(), 1u);

  // The last child of this box is what takes the tap; boxPart is not used on it.
  tap(raids->getBoxes()[0]->getChildren().back());
  Basecamp_RaidOpenPopup* popup = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    popup = dynamic_cast<Basecamp_RaidOpenPopup*>(hub_->getCurrentLayer());
    return popup != nullptr;
  }));
  EXPECT_TRUE(raids->isVisible()) << "the window stays in sight under the popup";
  ASSERT_EQ(popup->getKeyBoxes().size(), 1u) << "the special key alone";
  EXPECT_EQ(popup->getKeyBoxes()[0]->getTag(), Basecamp_Raid::kSpecialKey);
  // The call button stays disabled until a key is chosen, even though the one listed key is owned.
  EXPECT_FALSE(popup->getButton(Basecamp_RaidOpenPopup::Button_Call)->isEnabled());
  tap(popup->getKeyBoxes()[0]);
  EXPECT_EQ(popup->getSelectedKey(), Basecamp_Raid::kSpecialKey);
  EXPECT_EQ(popup->getCountLabel()->getString(), "T17 : 1");
  ASSERT_TRUE(popup->getButton(Basecamp_RaidOpenPopup::Button_Call)->isEnabled());
  tap(popup->getButton(Basecamp_RaidOpenPopup::Button_Call));

  ASSERT_TRUE(answered("/raidCreate"));
  // The popup has to leave before the window is the current layer again, so this wait also proves
  // that it closed. Its pointer must not be used from here on.
  ASSERT_TRUE(pumpUntil([this] { return window() != nullptr; }));
  EXPECT_EQ(bodiesOf("/raidCreate").at(0)["part_id"], Basecamp_Raid::kSpecialKey);
  EXPECT_EQ(GameData::sharedDirector()->getKeyCnt(Basecamp_Raid::kSpecialKey), 0);
  // The ordinary sample raid is not counted, so the list holds the raids of the shown tab. The box
  // count stays at one as well: the new raid's box has replaced the key box.
  ASSERT_EQ(raids->getRaidList().size(), 1u);
  EXPECT_EQ(raids->getRaidList()[0].owner, kPlayer);
  EXPECT_FALSE(raids->hasOpenRaidBox()) << "the new raid is the player's own";
  EXPECT_EQ(raids->getBoxes().size(), 1u);

  // No key left: a second raid of the kind is refused by the server with its message.
  Json::Value body(Json::objectValue);
  body["part_id"] = Basecamp_Raid::kSpecialKey;
  // Sent directly, because the tab now shows the player's own raid and has no key box left to tap.
  raids->send_network(Request_RaidCreate, 0, body);
  ASSERT_TRUE(answered("/raidCreate", 2));
  ASSERT_TRUE(pumpUntil([] { return PopupManager::sharedDirector()->currentPopup() != nullptr; }));
  EXPECT_EQ(popupTexts(), "[no such raid key]");
  tapPopupButton(kPopupTagOk);
}

TEST_F(RaidTest, TheKeyPopupListsTheOrdinaryKeysAndRefusesAKeyNotOwned) {
  enterHub(loginWith({{36, 2}}));
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  // Created by hand and not through a box, since the player's own sample raid occupies the
  // ordinary tab and hides the box that would open this popup.
  auto* popup = Basecamp_RaidOpenPopup::create(Basecamp_Raid::Tab_Raid);
  popup->activity(11);
  runFor(0.2);
  std::vector<int> keys;
  for (engine::Node* box : popup->getKeyBoxes()) keys.push_back(box->getTag());
  EXPECT_EQ(keys, (std::vector<int>{35, 36, 37, 38, 39}));

  struct Case {
    int key;
    bool callable;
  };
  // The owned key comes first, so that key 35 has to switch the button off again and not merely
  // leave it off. The keys are listed without gaps from 35, so the box index is the key minus 35:
  // key 36 is box 1.
  for (const Case& c : {Case{36, true}, Case{35, false}}) {
    SCOPED_TRACE(c.key);
    tap(popup->getKeyBoxes()[static_cast<size_t>(c.key - 35)]);
    EXPECT_EQ(popup->getSelectedKey(), c.key);
    EXPECT_EQ(popup->getButton(Basecamp_RaidOpenPopup::Button_Call)->isEnabled(), c.callable);
  }
  // A tap between the boxes hides the glow and disables the call; the name and count stay.
  tap(popup->getKeyBoxes()[1]);
  ASSERT_TRUE(popup->getButton(Basecamp_RaidOpenPopup::Button_Call)->isEnabled());
  const engine::Node* first = popup->getKeyBoxes()[0];
  engine::TouchDispatcher::getInstance()->tap(
      first->getParent()->convertToWorldSpace(first->getPosition() + engine::Vec2(34, 0)));
  runFor(0.1);
  EXPECT_FALSE(popup->getButton(Basecamp_RaidOpenPopup::Button_Call)->isEnabled());
  for (engine::Node* box : popup->getKeyBoxes()) {
    EXPECT_FALSE(box->getChildByTag(Basecamp_RaidOpenPopup::kGlowTag)->isVisible());
  }
  // The label still counts key 36, of which the login gave two, although no box glows any more.
  EXPECT_EQ(popup->getCountLabel()->getString(), "T17 : 2");
  tap(popup->getButton(Basecamp_RaidOpenPopup::Button_Close));
  EXPECT_EQ(hub_->getCurrentLayer(), raids) << "the close button removes the popup";

  // A call with a key not owned sends nothing and says so.
  popup = Basecamp_RaidOpenPopup::create(Basecamp_Raid::Tab_Raid);
  popup->activity(11);
  runFor(0.2);
  popup->setSelectKey(35);
  // The handler is called directly because a disabled button takes no tap. This reaches the
  // ownership check inside the handler, which must hold without help from the button's state.
  popup->menuButtonClicked(popup->getButton(Basecamp_RaidOpenPopup::Button_Call));
  EXPECT_EQ(popupTexts(), "[T99]");
  tapPopupButton(kPopupTagOk);
  EXPECT_EQ(countOf("/raidCreate"), 0);
  popup->removeFromParent();
}

TEST_F(RaidTest, AFinishedRaidGivesItsBoxOnceAndARefusalPlaysNoEffect) {
  // The sample raid has been fought to its end by the player.
  Json::Value list = server_.sampleReply("/raidList");
  // These changes are made before the hub is entered, so the first list the window receives
  // already shows the raid as won. Being both finished and tried keeps it listed; finished alone
  // would have hidden it.
  list["USR_RAID"][0]["finish_yn"] = 1;
  list["USR_RAID"][0]["clear_yn"] = 1;
  list["USR_RAID"][0]["try_yn"] = 1;
  server_.setReply("/raidList", list);
  enterHub();
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  ASSERT_EQ(raids->getBoxes().size(), 1u);
  EXPECT_TRUE(raids->getCountdowns().empty()) << "a raid over has no countdown";
  // Looks through the direct children for a sprite whose texture name contains the given part, so
  // a folder or file ending around the name does not matter.
  const auto pictureIn = [](engine::Node* content, const std::string& name) {
    for (engine::Node* child : content->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getTextureName().find(name) != std::string::npos) return true;
    }
    return false;
  };
  engine::Node* content = raids->getBoxes()[0]->getChildByTag(Basecamp_Raid::Box_Content);
  EXPECT_TRUE(pictureIn(content, "raidresultt_success_back"));
  EXPECT_TRUE(pictureIn(content, "raidresultt_success_text"));
  EXPECT_FALSE(pictureIn(content, "raidresultt_failed_back"));

  tap(boxPart(raids->getBoxes()[0], Basecamp_Raid::Box_RightButton));
  ASSERT_TRUE(answered("/raidReward"));
  EXPECT_EQ(countOf("/raidEnt"), 0);
  EXPECT_EQ(bodiesOf("/raidReward").at(0)["seq"], 801);
  ASSERT_TRUE(pumpUntil([raids] { return raids->isRewardEffectRunning(); }));
  EXPECT_NE(raids->getChildByTag(Basecamp_Raid::kEffectLayerTag), nullptr);
  EXPECT_TRUE(raids->hasOpenRaidBox()) << "the collected raid left";
  // Still one box, but another one: the collected raid has gone and the box for opening a raid
  // stands in its place.
  EXPECT_EQ(raids->getBoxes().size(), 1u);
  // A touch shows the reward at once and ends the effect half a second later.
  engine::Node* effect = raids->getChildByTag(Basecamp_Raid::kEffectLayerTag);
  // The checks below address the children by position, 0 for the box and 1 for the reward, so the
  // order in which the effect adds them matters here.
  ASSERT_EQ(effect->getChildren().size(), 3u) << "the box, the reward and its amount";
  EXPECT_FALSE(effect->getChildren()[1]->isVisible());
  engine::TouchDispatcher::getInstance()->tap(engine::Vec2(10, 10));
  runFor(0.1);
  EXPECT_TRUE(effect->getChildren()[1]->isVisible());
  EXPECT_FALSE(effect->getChildren()[0]->isVisible()) << "the box's skeleton stops";
  EXPECT_TRUE(raids->isRewardEffectRunning());
  // Together with the 0.1 s above this makes 0.6 s since the touch, just past the half second
  // after which the effect goes.
  runFor(0.5);
  EXPECT_FALSE(raids->isRewardEffectRunning());
  EXPECT_EQ(raids->getChildByTag(Basecamp_Raid::kEffectLayerTag), nullptr);

  // Asked again, the server refuses: its message shows and no box opens.
  Json::Value body(Json::objectValue);
  body["owner"] = kPlayer;
  body["seq"] = 801;
  // The raid is no longer listed and has no button to tap, so the second claim goes straight to
  // the network.
  raids->send_network(Request_RaidReward, 0, body);
  ASSERT_TRUE(answered("/raidReward", 2));
  ASSERT_TRUE(pumpUntil([] { return PopupManager::sharedDirector()->currentPopup() != nullptr; }));
  EXPECT_EQ(popupTexts(), "[no reward waits]");
  EXPECT_FALSE(raids->isRewardEffectRunning());
  tapPopupButton(kPopupTagOk);
}

TEST_F(RaidTest, TheRankingListsTheDamageByPlaceAndClosesOnItsIcon) {
  // Two rivals have fought; the player has not, so the server leaves the player's row out.
  Json::Value ranking = server_.sampleReply("/raidRank");
  Json::Value& rows = ranking["RAID_RANK"];
  for (const auto& [account, name, damage] :
       {std::make_tuple(30003, "Rival", 900), std::make_tuple(30004, "Second", 300)}) {
    // A copy of the sample row keeps the fields the ranking needs beyond the three changed here.
    // Being a copy, it leaves the first row untouched for the next rival.
    Json::Value row = rows[0];
    row["account"] = account;
    row["nickname"] = name;
    row["damage"] = damage;
    rows.append(row);
  }
  server_.setReply("/raidRank", ranking);
  enterHub();
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  tap(boxPart(raids->getBoxes()[0], Basecamp_Raid::Box_LeftButton));
  ASSERT_TRUE(answered("/raidRank"));
  ASSERT_TRUE(pumpUntil([raids] { return raids->getRankLayer()->isVisible(); }));
  // While the ranking lies over the window, the window's own close button is off. Closing the
  // ranking must switch it on again, or the player could not leave.
  EXPECT_FALSE(raids->getCloseItem()->isEnabled());
  engine::Node* rankBox = raids->getRankLayer()->getChildByTag(Basecamp_Raid::kRankBoxTag);
  ASSERT_NE(rankBox, nullptr);
  auto* list = dynamic_cast<ScrollLayer*>(rankBox->getChildByTag(Basecamp_Raid::kRankListTag));
  ASSERT_NE(list, nullptr);
  std::vector<std::string> names;
  for (engine::Node* row : list->getContentLayer()->getChildren()) {
    // The child with tag 0 is the name label of the row. The cast is unchecked, so a change of
    // that tag or type in the row breaks this loop.
    names.push_back(static_cast<engine::Label*>(row->getChildByTag(0))->getString());
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Rival", "Second"}));
  EXPECT_EQ(GameData::sharedDirector()->raidRank.at(0).rank, 1);
  tap(rankBox->getChildByTag(Basecamp_Raid::kRankCloseTag));
  EXPECT_FALSE(raids->getRankLayer()->isVisible());
  EXPECT_TRUE(raids->getCloseItem()->isEnabled());
}

TEST_F(RaidTest, TheWorkshopMakesAMonsterFromEnoughPiecesAndRevealsIt) {
  // The player holds four pieces of the first attribute, one short, and exactly five of the
  // second, so the two rows lie on either side of the requirement.
  enterHub(loginWith({{63, kPiecesNeeded - 1}, {kFirePiece, kPiecesNeeded}}));
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  tap(raids->getTabButton(Basecamp_Raid::Tab_Workshop));
  ASSERT_EQ(raids->getTab(), Basecamp_Raid::Tab_Workshop);
  EXPECT_FALSE(raids->getMakeButton()->isEnabled());

  struct Case {
    int attribute;
    bool makes;
  };
  // The row that is one piece short comes first and must leave the button off; the full one then
  // turns it on. The second choice stays selected for the tap that follows.
  for (const Case& c : {Case{0, false}, Case{1, true}}) {
    SCOPED_TRACE(c.attribute);
    tap(raids->getPieceRow(c.attribute));
    EXPECT_EQ(raids->getSelectedPiece(), c.attribute);
    EXPECT_EQ(raids->getMakeButton()->isEnabled(), c.makes);
  }
  tap(raids->getMakeButton());
  ASSERT_TRUE(answered("/capsuleAttr"));
  EXPECT_EQ(bodiesOf("/capsuleAttr").at(0)["part_id"], kFirePiece);
  ASSERT_TRUE(pumpUntil([raids] { return raids->isCapsuleRunning(); }));
  EXPECT_TRUE(raids->getCapsuleLayer()->isVisible());
  EXPECT_EQ(raids->getRevealQueue(), (std::vector<int>{105}));
  // All five pieces were spent, 5 - 5 = 0, and the local count already shows it while the reveal
  // is still running.
  EXPECT_EQ(GameData::sharedDirector()->getKeyCnt(kFirePiece), 0);

  // A single monster: the machine runs before the ball comes.
  runFor(1.5);
  EXPECT_TRUE(raids->getRevealNodes().empty());
  // A touch skips the machine and the ball: the check button shows at once, with the
  // monster, its stars and its name; the star it reaches by evolving looks apart.
  engine::TouchDispatcher::getInstance()->tap(engine::Vec2(10, 10));
  runFor(0.1);
  EXPECT_FALSE(raids->isCapsuleRunning());
  std::vector<std::string> stars;
  for (const auto& node : raids->getRevealNodes()) {
    auto* skeleton = dynamic_cast<engine::SkeletonAnimation*>(node.get());
    // The reveal holds skeletons besides the stars; the draw order of 1000 is what picks the stars
    // out. The expected result is three of the monster's own and a fourth with another animation.
    if (skeleton && node->getLocalZOrder() == 1000)
      stars.push_back(skeleton->getCurrentAnimation());
  }
  EXPECT_EQ(stars, (std::vector<std::string>{"animation", "animation", "animation", "animation3"}));
  tap(raids->getCheckButton());
  EXPECT_TRUE(raids->getRevealQueue().empty());
  auto* detail = dynamic_cast<MonsterInfoLayer*>(hub_->getCurrentLayer());
  ASSERT_NE(detail, nullptr) << "a single monster ends on its detail screen";
  ASSERT_NE(detail->getRow(), nullptr);
  EXPECT_EQ(detail->getRow()->mon_id, 105);
  // The detail screen lies over the reveal, so it has to be closed before the window is the
  // current layer again.
  detail->close();
  runFor(0.5);
  EXPECT_EQ(hub_->getCurrentLayer(), raids);
  EXPECT_FALSE(raids->getCapsuleLayer()->isVisible()) << "the detail screen closed the reveal";
  EXPECT_FALSE(raids->getMakeButton()->isEnabled()) << "the pieces were spent";

  // Asked again without the pieces, the server refuses: its message and no reveal.
  Json::Value body(Json::objectValue);
  body["part_id"] = kFirePiece;
  // The make button is off now that the pieces are gone, so the request is sent directly to reach
  // the server's own check.
  raids->send_network(Request_CapsuleAttr, 0, body);
  ASSERT_TRUE(answered("/capsuleAttr", 2));
  EXPECT_EQ(popupTexts(), "[not enough pieces]");
  EXPECT_FALSE(raids->getCapsuleLayer()->isVisible());
  tapPopupButton(kPopupTagOk);
}

TEST_F(RaidTest, SeveralMonstersSkipTheMachineAndEndByClosingTheReveal) {
  Json::Value made = server_.sampleReply("/capsuleAttr");
  made["CAPSULE_REWARD"].append(made["CAPSULE_REWARD"][0]);
  // The second reward gets another id, so the queue shows the order of the reveal. INSERT_MONSTER
  // grows to two rows as well, to match the two rewards.
  made["CAPSULE_REWARD"][1]["mon_id"] = 101;
  made["INSERT_MONSTER"].append(made["INSERT_MONSTER"][0]);
  server_.setReply("/capsuleAttr", made);
  enterHub(loginWith({{kFirePiece, kPiecesNeeded}}));
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  tap(raids->getTabButton(Basecamp_Raid::Tab_Workshop));
  tap(raids->getPieceRow(1));
  tap(raids->getMakeButton());
  ASSERT_TRUE(answered("/capsuleAttr"));
  ASSERT_TRUE(pumpUntil([raids] { return raids->isCapsuleRunning(); }));
  EXPECT_EQ(raids->getRevealQueue(), (std::vector<int>{105, 101}));

  // The length of the ball's animation is read from the skeleton, so the waits below follow the
  // asset if its timing changes.
  const float ball = engine::SkeletonAnimation::createWithFile("gachaball01.json", "")
                         ->getAnimationDuration("animation");
  // Counts the plays of the result sound in the audio engine's event log; each comparison adds 1
  // or 0. The total runs over the whole test, so the second ball is expected to bring it to two.
  const auto resultSounds = [] {
    int count = 0;
    for (const auto& event :
         engine::AudioEngine::getInstance()->eventsOf(engine::AudioAction::PlayEffect)) {
      count += event.file == SoundManager::soundFileNameList[SoundId_GachaResult];
    }
    return count;
  };
  // The first ball comes after a second, without the machine.
  runFor(1.0 + ball * 0.6);
  EXPECT_FALSE(raids->getRevealNodes().empty());
  EXPECT_EQ(resultSounds(), 1) << "the ball opened";
  const engine::Node* checkMenu = raids->getCheckButton()->getParent();
  ASSERT_TRUE(engine::runUntil([checkMenu] { return checkMenu->isVisible(); }, 10.0, kFrame));
  EXPECT_FALSE(raids->isCapsuleRunning());

  tap(raids->getCheckButton());
  // The check button drops the monster just shown and starts the next ball at once. The wait below
  // therefore leaves out the extra second that came before the first ball.
  EXPECT_EQ(raids->getRevealQueue(), (std::vector<int>{101}));
  EXPECT_TRUE(raids->isCapsuleRunning());
  EXPECT_FALSE(checkMenu->isVisible());
  // Skipped past the middle of the ball, the opening sound is not played again.
  runFor(ball * 0.6);
  ASSERT_EQ(resultSounds(), 2);
  engine::TouchDispatcher::getInstance()->tap(engine::Vec2(10, 10));
  runFor(0.1);
  EXPECT_EQ(resultSounds(), 2);
  ASSERT_TRUE(checkMenu->isVisible());

  tap(raids->getCheckButton());
  EXPECT_FALSE(raids->getCapsuleLayer()->isVisible());
  EXPECT_TRUE(raids->getRevealNodes().empty());
  EXPECT_EQ(hub_->getCurrentLayer(), raids) << "several monsters end without a detail screen";
}

// A drawn id the monster table does not know is passed over: the known one is shown, and
// with none the reveal closes by itself and gives the tabs back.
TEST_F(RaidTest, AnUnknownDrawnMonsterIsPassedOverInTheReveal) {
  // Ten pieces pay for two makes of five, one for each case; with fewer the button would be off in
  // the second.
  enterHub(loginWith({{kFirePiece, 2 * kPiecesNeeded}}));
  Basecamp_Raid* raids = openRaid();
  ASSERT_NE(raids, nullptr);
  tap(raids->getTabButton(Basecamp_Raid::Tab_Workshop));
  const struct {
    std::vector<int> drawn;
    bool showsKnown;
  } cases[] = {{{999999}, false}, {{999999, 105}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawn.size());
    Json::Value made = server_.sampleReply("/capsuleAttr");
    // Kept as a copy, because the next line replaces the array it is taken from.
    const Json::Value first = made["CAPSULE_REWARD"][0];
    made["CAPSULE_REWARD"] = Json::Value(Json::arrayValue);
    for (int id : c.drawn) {
      Json::Value reward = first;
      reward["mon_id"] = id;
      made["CAPSULE_REWARD"].append(reward);
    }
    server_.setReply("/capsuleAttr", made);
    // Both cases wait for a first answer to /capsuleAttr, so the request of the earlier case must
    // be forgotten or the wait would end too soon.
    server_.clearReceived();
    tap(raids->getPieceRow(1));
    tap(raids->getMakeButton());
    ASSERT_TRUE(answered("/capsuleAttr"));
    ASSERT_TRUE(pumpUntil([raids] { return raids->isCapsuleRunning(); }));
    const engine::Node* checkMenu = raids->getCheckButton()->getParent();
    // The reveal can end in two ways: the check button appears for a known monster, or the layer
    // closes with nothing to show. Waiting for either lets the next line tell which one happened.
    ASSERT_TRUE(engine::runUntil(
        [raids, checkMenu] {
          return checkMenu->isVisible() || !raids->getCapsuleLayer()->isVisible();
        },
        10.0, kFrame));
    EXPECT_EQ(checkMenu->isVisible(), c.showsKnown);
    if (c.showsKnown) {
      EXPECT_EQ(raids->getRevealQueue(), (std::vector<int>{105}));
      tap(raids->getCheckButton());
    }
    EXPECT_FALSE(raids->getCapsuleLayer()->isVisible());
    EXPECT_FALSE(raids->isCapsuleRunning());
  }
  tap(raids->getTabButton(Basecamp_Raid::Tab_Raid));
  EXPECT_EQ(raids->getTab(), Basecamp_Raid::Tab_Raid) << "the tabs answer again";
}

}  // namespace
}  // namespace raidtest
