// From an island's door to the dungeon: the dungeon list's boxes with their entrance
// state, the helping-friend choice and the entry request it sends, driven by taps.
#include <algorithm>

#include "WorldTest.h"
#include "core/CountdownClock.h"
#include "core/GameData.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "basecamp/MonsterBox.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/SceneId.h"
#include "framework/ScrollLayer.h"
#include "world/DungeonBox.h"
#include "world/DungeonSelectLayer.h"
#include "world/FriendSelectLayer.h"
#include "world/Layer_Island.h"

namespace worldtest {
namespace {

// The size of the button picture made in SetUp(); the expected box positions are worked out from
// the same height.
constexpr float kBoxWidth = 280.0f;
constexpr float kBoxHeight = 64.0f;

// A friend as the server would describe it. A restSeconds of 0 means ready to help; the leader's
// level is fixed at 7, which the test of the row texts relies on.
Json::Value friendRecord(int account, int leader, int restSeconds) {
  Json::Value record(Json::objectValue);
  record["account"] = account;
  record["nickname"] = "friend " + std::to_string(account);
  record["mon_leader"] = leader;
  record["mon_leader_lv"] = 7;
  record["battle_remain_sec"] = restSeconds;
  return record;
}

// Replaces the client's list directly, without asking the server. The order given here matters,
// because a row of the friend choice carries its friend's index in this list as its tag.
void setFriends(const std::vector<Json::Value>& records) {
  auto& friends = GameData::sharedDirector()->friendList;
  friends.clear();
  for (const Json::Value& record : records) {
    FriendListInfo info;
    info.set(record);
    // The remaining rest is a duration, so it needs the moment from which it is counted down.
    info.recvTime = CountdownClock::nowSeconds();
    friends.push_back(info);
  }
}

void setStamina(int stamina) {
  UserInfo& user = GameData::sharedDirector()->userInfo;
  user.stamina = stamina;
  user.stamina_remain_sec = 0;  // not regenerating: the value stands
}

// Drives the whole path by taps: openList() enters the island and opens the area's list,
// chooseDungeon() taps a box and waits for the friend choice, and Go sends the entry request.
// Friends and stamina are written straight into GameData, and are set before the screen that shows
// them opens. Tests that stay on the world map close the friend choice first and the list second,
// because the list takes no touches while the choice lies over it.
class DungeonEntryTest : public WorldTest {
 protected:
  // The pictures are given known sizes because box positions and the points tapped depend on them.
  // The base class must be set up first.
  void SetUp() override {
    WorldTest::SetUp();
    picture("area_dungeon_select_background.png", 300, 640);
    picture("area_dungeon_button.png", static_cast<int>(kBoxWidth), static_cast<int>(kBoxHeight));
    picture("area_dungeon_question_mark_button.png", 20, 20);
    picture("friend_choose_bg.png", 265, 640);
    picture("friend_choose_panel.png", 255, 66);
  }

  // Island 1's area 101 opened and its list slid in.
  DungeonSelectLayer* openList() {
    view_ = openAreaOfIsland(1, 101);
    // Kept in a member, since tests return to the list after the friend choice has come and gone.
    list_ = view_->getDungeonSelectLayer();
    engine::runFor(0.6, kFrame);
    return list_.get();
  }

  // Finds a box by dungeon number, whatever its place in the list. The result is null for a
  // dungeon that is not listed, and tapBoxBody() needs a real box.
  DungeonBox* box(int dungeonNo) const {
    for (const auto& each : list_->getBoxes()) {
      if (each->getID() == dungeonNo) return each.get();
    }
    return nullptr;
  }

  // A tap on the box's name, away from its question mark and boss card.
  static void tapBoxBody(const DungeonBox* box) { tapAt(box->convertToWorldSpace({90.0f, 20.0f})); }

  // The choice is a child of the running scene rather than of the list, so it is looked for there
  // by type. Null means it is not open, which several tests expect after a refused tap.
  FriendSelectLayer* friendChoice() const {
    for (engine::Node* child : engine::Director::getInstance()->getRunningScene()->getChildren()) {
      if (auto* choice = dynamic_cast<FriendSelectLayer*>(child)) return choice;
    }
    return nullptr;
  }

  // The list's box tapped, then the friend choice slid in.
  FriendSelectLayer* chooseDungeon(int dungeonNo) {
    // The dungeon must be in the open list. If the box refuses the tap, the wait passes and the
    // result is null.
    tapBoxBody(box(dungeonNo));
    engine::runFor(1.1, kFrame);
    return friendChoice();
  }

  // The point is given in the row's own space, so the tap follows the row wherever the ordering
  // puts it.
  static void tapRowBody(const engine::Node* row) {
    tapAt(row->convertToWorldSpace({60.0f, 40.0f}));
  }

  // The index is the friend's place in GameData's list, not on the screen: with friend 0 resting
  // behind two ready ones, rowOf(choice, 0) is the third row shown.
  static const engine::Node* rowOf(const FriendSelectLayer* choice, int index) {
    for (const auto& row : choice->getRows()) {
      if (row->getTag() == index) return row.get();
    }
    return nullptr;
  }

  // Owning references keep both layers alive while frames run and screens slide in and out.
  engine::RefPtr<Layer_Island> view_;
  engine::RefPtr<DungeonSelectLayer> list_;
};

TEST_F(DungeonEntryTest, BoxesListTheAreasDungeonsTopDownWithTheirEntrance) {
  // Enough for dungeon 1001, but one short of the 5 that dungeon 1003 costs.
  setStamina(4);
  GameData::sharedDirector()->userDungeonInfo.dungeons.erase(1002);  // not yet open
  DungeonSelectLayer* list = openList();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->getBoxes().size(), 3u);
  // A row for each of the three states. Being short of stamina turns the cost red but leaves the
  // boss card in colour; a closed dungeon greys the card and has no mark.
  const struct {
    int dungeon, state;
    const char* mark;
    bool grey;
    engine::Color3B cost;
  } rows[] = {
      {1001, DungeonBox::Entrance_Open, "clear", false, {255, 255, 255}},
      {1002, DungeonBox::Entrance_Closed, "", true, {50, 50, 50}},
      {1003, DungeonBox::Entrance_StaminaShort, "new", false, {255, 0, 0}},
  };
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].dungeon);
    const DungeonBox* shown = list->getBoxes()[static_cast<size_t>(i)].get();
    EXPECT_EQ(shown->getID(), rows[i].dungeon);
    EXPECT_EQ(shown->getTag(), i);
    // Boxes are 66 apart counted from the bottom, so the three stand at 134, 68 and 2.
    EXPECT_FLOAT_EQ(shown->getPositionY(), (kBoxHeight + 2.0f) * static_cast<float>(2 - i) + 2.0f)
        << "the first dungeon on top";
    EXPECT_EQ(shown->getState(), rows[i].state);
    EXPECT_EQ(shown->getBossCard()->getGray(), rows[i].grey);
    EXPECT_EQ(shown->getCostLabel()->getColor(), rows[i].cost);
    // An empty name stands for a hidden mark, whose animation is then not looked at.
    const bool marked = rows[i].mark[0] != '\0';
    EXPECT_EQ(shown->getMark()->isVisible(), marked);
    if (marked) {
      EXPECT_EQ(shown->getMark()->getCurrentAnimation(), rows[i].mark);
    }
  }
  EXPECT_EQ(list->getBoxes()[2]->getCostLabel()->getString(), "5");

  // Above the boxes, the cards of the selected team page in slot order.
  PartyData page;
  const GameData* data = GameData::sharedDirector();
  ASSERT_TRUE(data->partyInfo.getParty(data->userInfo.getSelectParty(), page));
  std::vector<int> held;
  // Empty slots hold no positive number and get no card, so they are left out while the order of
  // the others is kept.
  for (int seq : page.monsters) {
    if (seq > 0) held.push_back(seq);
  }
  std::vector<int> shownSeqs;
  for (const auto& card : list->getPartyCards()) shownSeqs.push_back(card->getSeq());
  // Without this, two empty lists would compare equal and prove nothing.
  EXPECT_FALSE(held.empty());
  EXPECT_EQ(shownSeqs, held);
  tapCentreOf(list->getCancelButton());
  engine::runFor(0.6, kFrame);
}

// A closed box ignores taps; a short one offers the refill and opens by itself once
// stamina is back, within the 0.2 s refresh.
TEST_F(DungeonEntryTest, AShortBoxOffersTheRefillAndOpensWhenStaminaIsBack) {
  setStamina(4);
  GameData::sharedDirector()->userDungeonInfo.dungeons.erase(1002);
  DungeonSelectLayer* list = openList();
  ASSERT_NE(list, nullptr);
  PopupManager* popups = PopupManager::sharedDirector();

  // Neither the refill popup nor the friend choice may appear for a dungeon that is not open.
  tapBoxBody(box(1002));
  EXPECT_EQ(popups->currentPopup(), nullptr);
  EXPECT_EQ(friendChoice(), nullptr);

  tapBoxBody(box(1003));
  ASSERT_NE(popups->currentPopup(), nullptr);
  EXPECT_EQ(popups->currentPopup()->getKind(), PopupType_StaminaRecharge);
  // Taken away without an answer, so no refill is bought and the stamina is still 4.
  popups->popPopup(false);
  EXPECT_EQ(friendChoice(), nullptr);

  // Exactly the cost of dungeon 1003, which is the lowest stamina that opens it.
  setStamina(5);
  // Long enough for one refresh; the box is neither tapped nor rebuilt in between.
  engine::runFor(0.25, kFrame);
  EXPECT_EQ(box(1003)->getState(), DungeonBox::Entrance_Open);
  EXPECT_EQ(box(1003)->getCostLabel()->getColor(), engine::Color3B(255, 255, 255));
  tapCentreOf(list->getCancelButton());
  engine::runFor(0.6, kFrame);
}

// The touch starts where a tap would enter the dungeon and ends 42 points higher, so the distance
// moved is what makes the difference.
TEST_F(DungeonEntryTest, ADragInTheListEntersNothing) {
  DungeonSelectLayer* list = openList();
  ASSERT_NE(list, nullptr);
  const engine::Vec2 from = box(1002)->convertToWorldSpace({90.0f, 20.0f});
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(0, from);
  // One frame for each step of 7 points lets the list follow the finger as it would a real drag.
  for (int step = 1; step <= 6; ++step) {
    touches->touchMoved(0, from + engine::Vec2(0.0f, 7.0f * static_cast<float>(step)));
    engine::runFrames(1, kFrame);
  }
  touches->touchEnded(0, from + engine::Vec2(0.0f, 42.0f));
  // As long as chooseDungeon() waits, so a choice opened by mistake would be visible by now.
  engine::runFor(1.1, kFrame);
  EXPECT_EQ(friendChoice(), nullptr);
  EXPECT_EQ(GameData::sharedDirector()->dungeonNo, 0);
  tapCentreOf(list->getCancelButton());
  engine::runFor(0.6, kFrame);
}

// The question mark lists the dungeon's monsters, then its parts, from the top of a
// view that is never lower than 220; the close corner takes it away.
TEST_F(DungeonEntryTest, TheQuestionMarkShowsTheDropsFromTheTop) {
  // Needed before the question mark is tapped, as the popup is built from this picture.
  picture("area_dungeon_pop_up.png", 256, 270);
  DungeonSelectLayer* list = openList();
  ASSERT_NE(list, nullptr);
  // The upper left corner of the box, where the question mark lies; the same tap must not enter
  // the dungeon.
  tapAt(box(1002)->convertToWorldSpace({15.0f, 53.0f}));
  ASSERT_NE(list->getDropInfoFrame(), nullptr);
  EXPECT_EQ(friendChoice(), nullptr);
  ScrollLayer* drops = list->getDropInfoScroller();
  ASSERT_NE(drops, nullptr);
  // Three rows of 54.5 need less than this, so the minimum height applies.
  EXPECT_FLOAT_EQ(drops->getContentLayerSize().height, 220.0f);
  std::vector<int> tags;
  std::vector<float> tops;
  // Children are met in the order they were added, which is also the order from top to bottom.
  for (const engine::Node* row : drops->getContentLayer()->getChildren()) {
    tags.push_back(row->getTag());
    tops.push_back(row->getPositionY());
  }
  // A monster row carries its monster's number as its tag, while part rows carry -1.
  EXPECT_EQ(tags, (std::vector<int>{107, -1, -1})) << "monster 107, then parts 1 and 2";
  // A part row shows the part's icon picture in its blank thumb.
  const engine::Node* partThumb =
      drops->getContentLayer()->getChildren().at(1)->getChildren().at(0);
  // Fatal, because the next line takes the first child.
  ASSERT_FALSE(partThumb->getChildren().empty());
  const auto* partIcon = dynamic_cast<const engine::Sprite*>(partThumb->getChildren().at(0));
  ASSERT_NE(partIcon, nullptr);
  EXPECT_EQ(partIcon->getTextureName(), "icon_part_1.png");
  ASSERT_EQ(tops.size(), 3u);
  // The first row stands at 165.5 and the second at 106: one row height lower and 5 more for the
  // gap.
  EXPECT_FLOAT_EQ(tops[0], 220.0f - 54.5f);
  EXPECT_FLOAT_EQ(tops[1], 220.0f - 2.0f * 54.5f - 5.0f);
  // The popup stands beside the list, which is at the right edge.
  EXPECT_LT(list->getDropInfoFrame()->getPositionX(), list->getFrame()->getPositionX());

  tapCentreOf(list->getDropCloseButton());
  // The frame is gone at once, with no frames run after the tap, and the list underneath can still
  // be cancelled.
  EXPECT_EQ(list->getDropInfoFrame(), nullptr);
  tapCentreOf(list->getCancelButton());
  engine::runFor(0.6, kFrame);
}

// The whole way in: a box, a friend, go; the server gets the dungeon and the friend and
// the reply changes to the dungeon walk with that friend helping.
TEST_F(DungeonEntryTest, AChosenFriendGoesWithTheEntryIntoTheWalk) {
  // Ready at once, as no rest is left.
  setFriends({friendRecord(20002, 103, 0)});
  setStamina(40);
  ASSERT_NE(openList(), nullptr);
  FriendSelectLayer* choice = chooseDungeon(1002);
  ASSERT_NE(choice, nullptr);
  GameData* data = GameData::sharedDirector();
  EXPECT_EQ(data->dungeonNo, 1002);
  EXPECT_EQ(choice->getLocalZOrder(), FriendSelectLayer::kZOrder);
  // The list stays in place under the choice, so it must not react to the same taps.
  EXPECT_FALSE(list_->isTouchEnabled());

  tapRowBody(rowOf(choice, 0));
  EXPECT_EQ(choice->getSelection(), 0);
  tapCentreOf(choice->getGoButton());
  // The scene changes after the server's reply, so frames are run until it has, not for a fixed
  // time.
  ASSERT_TRUE(pumpUntil([data] { return data->currentSceneId == SceneId_Dungeon; }));
  const std::vector<Json::Value> bodies = received("/dungeonEnt");
  // A single tap on Go must lead to a single request.
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["dungeon_no"].asInt(), 1002);
  EXPECT_EQ(bodies[0]["f_account"].asInt(), 20002);
  EXPECT_EQ(data->joinFriend.account, 20002);
  // Lets the change of scene play out before the test ends.
  engine::runFor(2.0, kFrame);
}

// Ready friends first in server order; a resting one cannot be chosen; the chosen row
// tapped again clears the choice; a list replaced under the choice sends no friend.
TEST_F(DungeonEntryTest, TheFriendListOrdersByRestAndAStaleChoiceSendsNoFriend) {
  // The resting friend comes first in the server's order, so leaving the order alone would show
  // the tags as 0, 1, 2 instead of 1, 2, 0.
  setFriends(
      {friendRecord(20002, 103, 7260), friendRecord(20003, 101, 0), friendRecord(20004, 104, 0)});
  setStamina(40);
  ASSERT_NE(openList(), nullptr);
  FriendSelectLayer* choice = chooseDungeon(1001);
  ASSERT_NE(choice, nullptr);
  ASSERT_EQ(choice->getRows().size(), 3u);
  EXPECT_EQ(choice->getRows()[0]->getTag(), 1);
  EXPECT_EQ(choice->getRows()[1]->getTag(), 2);
  EXPECT_EQ(choice->getRows()[2]->getTag(), 0);
  // The panel picture is 66 high and the rows are 2 apart.
  EXPECT_FLOAT_EQ(choice->getRows()[0]->getPositionY() - choice->getRows()[1]->getPositionY(),
                  68.0f);

  const engine::Node* resting = rowOf(choice, 0);
  EXPECT_TRUE(resting->getChildByTag(FriendSelectLayer::kRestingMarkTag)->isVisible());
  EXPECT_TRUE(static_cast<const MonsterBox*>(resting->getChildByTag(FriendSelectLayer::kCardTag))
                  ->getGray());
  bool timeShown = false;
  for (const engine::Node* child : resting->getChildren()) {
    auto* text = dynamic_cast<const engine::Label*>(child);
    // 7260 seconds are 2 hours and 1 minute. As soon as one second has passed, 7259 show as 02:00,
    // so both texts are accepted.
    if (text && (text->getString() == "02:01" || text->getString() == "02:00")) timeShown = true;
  }
  EXPECT_TRUE(timeShown) << "hours and minutes left";
  // The leader's name is the monster table's own.
  std::vector<std::string> texts;
  for (const engine::Node* child : rowOf(choice, 1)->getChildren()) {
    if (auto* text = dynamic_cast<const engine::Label*>(child)) texts.push_back(text->getString());
  }
  EXPECT_NE(std::find(texts.begin(), texts.end(), "Gear(Lv.7)"), texts.end());
  // The tap on a resting friend must leave the selection at -1, the value for no friend.
  tapRowBody(resting);
  EXPECT_EQ(choice->getSelection(), -1);

  tapRowBody(rowOf(choice, 1));
  EXPECT_EQ(choice->getSelection(), 1);
  tapRowBody(rowOf(choice, 1));
  EXPECT_EQ(choice->getSelection(), -1);
  EXPECT_FALSE(rowOf(choice, 1)->getChildByTag(FriendSelectLayer::kSelectedMarkTag)->isVisible());

  // Index 2 is account 20004 at this moment.
  tapRowBody(rowOf(choice, 2));
  EXPECT_EQ(choice->getSelection(), 2);
  // Index 2 now belongs to account 20009, and 20004 has moved to index 1. The stored index alone
  // would send somebody the player never picked, so the entry has to go without a friend.
  setFriends({friendRecord(20003, 101, 0), friendRecord(20004, 104, 0),
              friendRecord(20009, 105, 0)});  // a refreshed list moved everyone up
  GameData* data = GameData::sharedDirector();
  tapCentreOf(choice->getGoButton());
  ASSERT_TRUE(pumpUntil([data] { return data->currentSceneId == SceneId_Dungeon; }));
  const std::vector<Json::Value> bodies = received("/dungeonEnt");
  ASSERT_EQ(bodies.size(), 1u);
  // The field must be absent altogether, not sent as zero.
  EXPECT_FALSE(bodies[0].isMember("f_account"));
  EXPECT_EQ(data->joinFriendIndex, -1);
  EXPECT_EQ(data->joinFriend.account, 0);
  engine::runFor(2.0, kFrame);
}

// The server takes only its player's friends as helpers: a refused entry shows its
// message and leaves the choice open, touchable again.
TEST_F(DungeonEntryTest, AnEntryWithAStrangerIsRefusedAndChangesNothing) {
  // Put into the client's list alone: the row can be chosen, but the server does not count this
  // account among the player's friends.
  setFriends({friendRecord(55555, 103, 0)});
  setStamina(40);
  ASSERT_NE(openList(), nullptr);
  // Held by reference, because the layer is still examined after the server has answered and the
  // popup has closed.
  engine::RefPtr<FriendSelectLayer> choice = chooseDungeon(1001);
  ASSERT_TRUE(choice);
  tapRowBody(rowOf(choice.get(), 0));
  tapCentreOf(choice->getGoButton());
  // The request arrives before its answer has been handled, so the popup is waited for separately.
  ASSERT_TRUE(pumpUntil([this] { return received("/dungeonEnt").size() == 1; }));
  PopupManager* popups = PopupManager::sharedDirector();
  ASSERT_TRUE(pumpUntil([popups] { return popups->currentPopup() != nullptr; }))
      << "the server's message";
  GameData* data = GameData::sharedDirector();
  EXPECT_EQ(received("/dungeonEnt")[0]["f_account"].asInt(), 55555);
  EXPECT_EQ(data->currentSceneId, SceneId_WorldMap);
  // The helper is taken over with a successful entry; a refusal must leave none behind.
  EXPECT_EQ(data->joinFriend.account, 0);
  EXPECT_NE(choice->getParent(), nullptr);
  // Calls the handler of the popup's button directly instead of tapping it. It has to close the
  // message and make the choice touchable again.
  choice->callback_PopupButton(PopupType_Message, kPopupTagYes);
  EXPECT_EQ(popups->currentPopup(), nullptr);
  EXPECT_TRUE(choice->isTouchEnabled());
  EXPECT_EQ(choice->getSelection(), 0) << "the choice stays";
  // The choice goes first, since the list's own cancel button works again only after that.
  tapCentreOf(choice->getCancelButton());
  engine::runFor(1.1, kFrame);
  tapCentreOf(list_->getCancelButton());
  engine::runFor(0.6, kFrame);
}

// Go checks the team cost first, then the monster box, then the rune box, and sends
// nothing while any of them fails.
TEST_F(DungeonEntryTest, GoRefusesAnOverCostTeamThenFullBoxesBeforeAnyRequest) {
  setFriends({});
  setStamina(40);
  ASSERT_NE(openList(), nullptr);
  engine::RefPtr<FriendSelectLayer> choice = chooseDungeon(1001);
  ASSERT_TRUE(choice);
  UserInfo& user = GameData::sharedDirector()->userInfo;
  // A copy, while `user` refers to the live data changed below.
  const UserInfo kept = user;
  // The rows fix the order of the checks. In the second row all three conditions fail and the cost
  // message wins; in the third the cost passes and the monster box comes before the rune box; in
  // the fourth the runes alone are at fault. A level of -1000 is low enough for the rune box to
  // count as full.
  const struct {
    int maxCost, boxSize, runeLevel;
    PopupType shown;
  } cases[] = {
      {0, kept.inven_cnt, kept.rune_inven_add_lv, PopupType_Message},
      {0, 0, -1000, PopupType_Message},
      {999, 0, -1000, PopupType_MessageToHub40},
      {999, 999, -1000, PopupType_MessageToHub41},
  };
  PopupManager* popups = PopupManager::sharedDirector();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    user.max_cost = c.maxCost;
    user.inven_cnt = c.boxSize;
    user.rune_inven_add_lv = c.runeLevel;
    tapCentreOf(choice->getGoButton());
    ASSERT_NE(popups->currentPopup(), nullptr);
    EXPECT_EQ(popups->currentPopup()->getKind(), c.shown);
    // Removed without pressing its button, so touches are switched on by hand for the next round's
    // tap on Go.
    popups->popPopup(false);
    choice->callback_allTouchEnable(true);
  }
  // Gives a request sent by mistake the time to reach the server before the check that none did.
  engine::runFor(0.5, kFrame);
  EXPECT_TRUE(received("/dungeonEnt").empty());
  // Restored before leaving, so the screens close with the player's real limits.
  user = kept;
  tapCentreOf(choice->getCancelButton());
  engine::runFor(1.1, kFrame);
  tapCentreOf(list_->getCancelButton());
  engine::runFor(0.6, kFrame);
}

// An empty friend list does not block the entry: the choice shows a text in place of rows, and the
// request names the dungeon without a friend field.
TEST_F(DungeonEntryTest, WithNoFriendsGoSendsTheEntryAlone) {
  setFriends({});
  setStamina(40);
  ASSERT_NE(openList(), nullptr);
  FriendSelectLayer* choice = chooseDungeon(1001);
  ASSERT_NE(choice, nullptr);
  EXPECT_TRUE(choice->getRows().empty());
  EXPECT_FALSE(choice->getEmptyLabel()->getString().empty());
  GameData* data = GameData::sharedDirector();
  tapCentreOf(choice->getGoButton());
  ASSERT_TRUE(pumpUntil([data] { return data->currentSceneId == SceneId_Dungeon; }));
  const std::vector<Json::Value> bodies = received("/dungeonEnt");
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(bodies[0]["dungeon_no"].asInt(), 1001);
  EXPECT_FALSE(bodies[0].isMember("f_account"));
  engine::runFor(2.0, kFrame);
}

// Cancel slides the choice out and the list back in, touchable again.
TEST_F(DungeonEntryTest, CancellingTheFriendChoiceBringsTheListBack) {
  setFriends({});
  setStamina(40);
  ASSERT_NE(openList(), nullptr);
  engine::RefPtr<FriendSelectLayer> choice = chooseDungeon(1001);
  ASSERT_TRUE(choice);
  tapCentreOf(choice->getCancelButton());
  engine::runFor(1.1, kFrame);
  // The layer has left the scene; the reference held here is what still allows asking it.
  EXPECT_EQ(choice->getParent(), nullptr);
  // The frame's resting place when the list is fully in is the right edge of the window.
  EXPECT_FLOAT_EQ(list_->getFrame()->getPositionX(),
                  engine::Director::getInstance()->getWinSize().width);
  EXPECT_TRUE(received("/dungeonEnt").empty());
  // This tap works only if the list has become touchable again.
  tapCentreOf(list_->getCancelButton());
  engine::runFor(0.6, kFrame);
}

}  // namespace
}  // namespace worldtest
