// The achievements board as the player meets it, against the local game server: the
// completion bar, one box per group with its current achievement, opening a group and
// claiming its reached tiers once each, and a refused claim.
#include <string>
#include <vector>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/platform/StandInActivity.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/PopupManager.h"
#include "support/PlayerWindowTest.h"
#include "world/AchievementBoxLayer.h"
#include "world/AchievementLayer.h"

namespace worldtest {
namespace {

// Group 1 holds 11, 10 and 12 in that order; group 2 holds 20.
Json::Value record(int id, int progress, int count) {
  // In these tests progress 1 is a running achievement, 2 one whose goal is reached and whose
  // reward waits, and 3 a rewarded one. The count is how far the player has come: 13 towards 20
  // shows as "13 / 20".
  Json::Value row;
  row["achieve_id"] = id;
  row["progress"] = progress;
  row["progress_target_value_count"] = count;
  row["quest_target_value_count"] = 0;
  return row;
}

class AchievementLayerTest : public test::PlayerWindowTest {
 protected:
  // The records travel inside the login reply, so the log-in has to come before the board is
  // created from them. The frames afterwards let the board finish opening before a test taps it.
  AchievementLayer* openBoard(const std::vector<Json::Value>& records) {
    Json::Value login = loginReply();
    login["USR_ACHIEVE_LIST"] = Json::Value(Json::arrayValue);
    for (const Json::Value& row : records) login["USR_ACHIEVE_LIST"].append(row);
    logIn(login);
    AchievementLayer* board = AchievementLayer::create();
    board->activity(10);
    runFor(0.3);
    return board;
  }

  // Finds a box by its group id, since the order of the boxes is itself something the tests check.
  // A group without a box gives null.
  static AchievementBoxLayer* box(const AchievementLayer* board, int group) {
    for (AchievementBoxLayer* shown : board->getBoxes()) {
      if (shown->getGroupId() == group) return shown;
    }
    return nullptr;
  }

  // A missing badge reads as an empty text, which is how the tests express that a group has
  // nothing to claim.
  static std::string badge(const AchievementBoxLayer* shown) {
    const engine::Node* badge = shown->getHead()->getChildByTag(AchievementBoxLayer::Tag_Badge);
    if (!badge) return "";
    return dynamic_cast<const engine::LabelAtlas*>(
               badge->getChildByTag(AchievementBoxLayer::Tag_BadgeNumber))
        ->getString();
  }

  static std::string progressText(const AchievementBoxLayer* shown) {
    return dynamic_cast<const engine::Label*>(
               shown->getHead()->getChildByTag(AchievementBoxLayer::Tag_Progress))
        ->getString();
  }

  // The index is the cell's place in the group's own order, starting at 0, and not an achievement
  // id: in group 1, index 0 is 11 and index 1 is 10.
  static engine::Node* cell(const AchievementBoxLayer* shown, size_t k) {
    return shown->getCells()->getChildren().at(k);
  }

  // Taps the tier and waits for the server's answer.
  bool claim(const AchievementBoxLayer* shown, size_t k) {
    // The arrivals are counted before the tap, so an answer to an earlier claim cannot be mistaken
    // for the answer to this one.
    const size_t before = received("/achieveReward").size();
    tap(cell(shown, k));
    return waitForAnswer("/achieveReward", before);
  }

  static void closePopup() {
    PopupManager::sharedDirector()->popPopup(false);
    runFor(0.3);
  }
};

// Achievements 11 and 10 are reached, 12 is running and 20 is rewarded. That gives one rewarded
// out of four, or 25 percent, and a badge of 2 for group 1. The running 12 is shown as current
// even though two others wait to be claimed. Group 2 is finished, so it carries the mark for that
// and no badge.
TEST_F(AchievementLayerTest, GroupsShowTheirCurrentAchievementUnderTheCompletionBar) {
  AchievementLayer* board =
      openBoard({record(11, 2, 5), record(10, 2, 10), record(12, 1, 13), record(20, 3, 1)});
  EXPECT_FLOAT_EQ(board->getCompletionBar()->getPercentage(), 25.0f) << "one of four rewarded";
  EXPECT_EQ(board->getCompletionLabel()->getString(), "T28(1/4)");
  ASSERT_EQ(board->getBoxes().size(), 2u);
  AchievementBoxLayer* first = box(board, 1);
  AchievementBoxLayer* second = box(board, 2);
  EXPECT_GT(first->getPositionY(), second->getPositionY()) << "the lowest group id on top";
  EXPECT_EQ(first->getCurrentId(), 12) << "the running one";
  EXPECT_EQ(progressText(first), "13 / 20");
  EXPECT_EQ(badge(first), "2");
  EXPECT_EQ(second->getCurrentId(), 20);
  EXPECT_NE(second->getHead()->getChildByTag(AchievementBoxLayer::Tag_AllDone), nullptr);
  EXPECT_EQ(badge(second), "");
  board->close();
  runFor(0.3);
}

TEST_F(AchievementLayerTest, ReachedTiersAreClaimedOnceEach) {
  AchievementLayer* board =
      openBoard({record(11, 2, 5), record(10, 2, 10), record(12, 1, 13), record(20, 3, 1)});
  AchievementBoxLayer* group = box(board, 1);
  // The height is kept from before the tap because opening enlarges the box itself, not just its
  // body.
  const float closedHeight = group->getContentSize().height;
  EXPECT_FALSE(group->getBody()->isVisible());
  // The button's position is relative to the head, while a tap needs world coordinates, so the
  // head does the conversion.
  tapAt(group->getHead()->convertToWorldSpace(
      group->getHead()->getChildByTag(AchievementBoxLayer::Tag_More)->getPosition()));
  ASSERT_TRUE(group->isOpen());
  EXPECT_TRUE(group->getBody()->isVisible());
  EXPECT_GT(group->getContentSize().height, closedHeight);
  ASSERT_EQ(group->getCells()->getChildrenCount(), 3u);
  // A cell's tag tells whether it can be claimed: the achievement's id if so, kNotClaimable
  // otherwise. The first cell is 11 although 10 is the lower id, and the third is the running 12.
  EXPECT_EQ(cell(group, 0)->getTag(), 11);
  EXPECT_EQ(cell(group, 2)->getTag(), AchievementBoxLayer::kNotClaimable);

  ASSERT_TRUE(claim(group, 0));
  EXPECT_EQ(received("/achieveReward").back()["achieve_id"].asInt(), 11);
  // The claim moves the local record from 2 to 3. From that follow the bar at two of four, the
  // badge going from 2 to 1 and the cell losing its id as tag.
  EXPECT_EQ(GameData::sharedDirector()->achieveInfo.achieveList.at(11).progress, 3);
  EXPECT_EQ(popupMessage(), "T81");
  closePopup();
  EXPECT_FLOAT_EQ(board->getCompletionBar()->getPercentage(), 50.0f);
  EXPECT_EQ(badge(group), "1");
  EXPECT_EQ(cell(group, 0)->getTag(), AchievementBoxLayer::kNotClaimable);

  // The number of requests is compared before and after the tap, since the earlier successful
  // claim is already in the list.
  const size_t claims = received("/achieveReward").size();
  tap(cell(group, 0));
  runFor(0.3);
  EXPECT_EQ(received("/achieveReward").size(), claims) << "a rewarded tier sends nothing";

  // The second cell is 10, the last reached tier. The running 12 remains in the group but does not
  // count for the badge, which disappears.
  ASSERT_TRUE(claim(group, 1));
  closePopup();
  EXPECT_EQ(badge(group), "") << "nothing left to claim";
  board->close();
  runFor(0.3);
}

// The server is told progress 1 at log-in and the local record is raised to 2 afterwards. That
// disagreement is what makes the client offer a claim that the server then refuses.
TEST_F(AchievementLayerTest, AClaimTheServerRefusesShowsItsWordAndChangesNothing) {
  AchievementLayer* board = openBoard({record(11, 1, 4), record(20, 3, 1)});
  // The device thinks the goal reached before the server does.
  GameData::sharedDirector()->achieveInfo.achieveList[11].progress = 2;
  AchievementBoxLayer* group = box(board, 1);
  // The record was changed directly, so the box has to be refreshed before its cell becomes
  // claimable. The scroll layer is then updated for the opened box, before the cell is tapped.
  group->updateAchievement();
  group->setOpen(true);
  board->updateScrollLayer();
  ASSERT_EQ(cell(group, 0)->getTag(), 11);
  ASSERT_TRUE(claim(group, 0));
  runFor(0.3);
  EXPECT_EQ(popupMessage(), "achievement not reached");
  closePopup();
  EXPECT_EQ(cell(group, 0)->getTag(), 11) << "still claimable";
  // Two records were sent, yet one rewarded makes 25 percent and not 50: the bar counts against
  // the table's four achievements, not against the player's records.
  EXPECT_FLOAT_EQ(board->getCompletionBar()->getPercentage(), 25.0f);
  board->close();
  runFor(0.3);
}

// Boxes are built straight from a hand-made group here, without a board, so that each set of
// records can be tried by itself.
TEST_F(AchievementLayerTest, GroupBoxesFollowTheirRecords) {
  logIn();
  GameData* data = GameData::sharedDirector();
  // Writes a record into the player's data under its id, replacing an earlier one, so the same ids
  // can be reused from case to case.
  auto mine = [data](int id, int progress, int count) {
    AchieveDetailInfo info;
    info.achieve_id = id;
    info.progress = progress;
    info.progress_target_value_count = count;
    data->achieveInfo.achieveList[id] = info;
  };
  AchievementGroupData group;
  group.achieve_group = 9;
  // Twelve achievements, 41501 to 41512, each with a target of 3, are enough to fill two rows of
  // cells and begin a third. Each goes into both the group and the data sheet under the same id.
  for (int n = 0; n < 12; ++n) {
    AchievementData row;
    row.achieve_id = 41501 + n;
    row.achieve_group = 9;
    row.achieve_group_seq = n;
    row.target_value_count = 3;
    row.reward_type = 1;
    row.reward_value = 10;
    group.insertInOrder(row);
    DataSheet::getInstance()->m_achievementDataMap[row.achieve_id] = row;
  }

  // The records from the log-in are removed first. Twelve records with progress 0 and count 0 then
  // give no box at all, so callers of create must expect null.
  data->achieveInfo.achieveList.clear();
  for (int n = 0; n < 12; ++n) mine(41501 + n, 0, 0);
  EXPECT_EQ(AchievementBoxLayer::create(&group), nullptr) << "nothing begun";

  mine(41501, 2, 3);
  // The other eleven records are erased rather than set to 0, which leaves the reached 41501 as
  // the last record the group has. Its count of 3 meets the target of 3 and reads "1 / 1", not "3
  // / 3".
  for (int n = 1; n < 12; ++n) data->achieveInfo.achieveList.erase(41501 + n);
  AchievementBoxLayer* reached = AchievementBoxLayer::create(&group);
  ASSERT_NE(reached, nullptr) << "the last record reached its goal";
  EXPECT_EQ(reached->getCurrentId(), 41501);
  EXPECT_EQ(progressText(reached), "1 / 1");

  // Now the second achievement, 41502, runs with a count of 2 against a target of 3. Text and bar
  // treat that as not done, so the bar stands at 0 and not at two thirds.
  for (int n = 0; n < 12; ++n) mine(41501 + n, n == 1 ? 1 : 0, n == 1 ? 2 : 0);
  AchievementBoxLayer* running = AchievementBoxLayer::create(&group);
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(progressText(running), "0 / 1") << "a count short of its target reads 0 of 1";
  EXPECT_FLOAT_EQ(dynamic_cast<engine::ProgressTimer*>(
                      running->getHead()->getChildByTag(AchievementBoxLayer::Tag_Bar))
                      ->getPercentage(),
                  0.0f);
  EXPECT_EQ(running->getBody()->getTextureName(), "achievement_button_panel.png");
  ASSERT_EQ(running->getCells()->getChildrenCount(), 12u);
  // The cells stand five to a row, with rows 70 apart: 0 to 4 on top, 5 to 9 below, 10 and 11 at
  // 140 below the top. Cell 11 is second in its row, one step of 76 to the right of 80.
  const float top = cell(running, 0)->getPositionY();
  EXPECT_FLOAT_EQ(cell(running, 4)->getPositionY(), top);
  EXPECT_FLOAT_EQ(cell(running, 5)->getPositionY(), top - 70.0f);
  EXPECT_FLOAT_EQ(cell(running, 11)->getPositionY(), top - 140.0f);
  EXPECT_FLOAT_EQ(cell(running, 11)->getPositionX(), 80.0f + 76.0f);
}

TEST_F(AchievementLayerTest, ThePlatformButtonSignsInFirstAndThenShowsThePlatformsScreen) {
  AchievementLayer* board = openBoard({record(11, 1, 4)});
  engine::StandInActivity* platform = engine::StandInActivity::getInstance();
  platform->clearCalls();
  // The platform button shares its parent with the close item, so it is reached through that
  // parent by its tag.
  auto* button = dynamic_cast<engine::MenuItemSprite*>(
      board->getCloseItem()->getParent()->getChildByTag(AchievementLayer::kPlatformButtonTag));
  ASSERT_NE(button, nullptr);
  tap(button);
  EXPECT_EQ(platform->callsOf("signIn").size(), 1u) << "no platform account yet";
  EXPECT_TRUE(platform->callsOf("showAchievement").empty());

  // The sign-in answers: the board waits for the platform before it looks again.
  platform->setStringAnswer("getGPGSID", "player-1");
  board->callback_account();
  EXPECT_FALSE(board->isTouchEnabled());
  EXPECT_EQ(DataLoadingIndicate::getInstance()->getCount(), 1);
  // The extra 0.2 seconds carry the frames past the end of the wait. Until then touches are off
  // and the loading sign is counted once; both must be undone, or the board would stay blocked.
  runFor(AchievementLayer::kSignInWaitSeconds + 0.2);
  EXPECT_EQ(DataLoadingIndicate::getInstance()->getCount(), 0);
  EXPECT_TRUE(board->isTouchEnabled());
  EXPECT_EQ(platform->callsOf("showAchievement").size(), 1u);

  // The tap adds a second showing while the number of sign-ins stays at one, which proves that the
  // known account skips the sign-in.
  tap(button);
  EXPECT_EQ(platform->callsOf("showAchievement").size(), 2u) << "known now: straight there";
  EXPECT_EQ(platform->callsOf("signIn").size(), 1u);
  board->close();
  runFor(0.3);
}

TEST_F(AchievementLayerTest, AnEmptyTableLeavesTheBarEmpty) {
  logIn();
  // The tables are emptied after the log-in and before the board is created, so the board is built
  // with a total of zero. The bar must then read 0, although a share of nothing cannot be computed
  // by dividing.
  DataSheet::getInstance()->m_achievementDataMap.clear();
  DataSheet::getInstance()->m_achievementGroupDataMap.clear();
  AchievementLayer* board = AchievementLayer::create();
  board->activity(10);
  runFor(0.3);
  EXPECT_FLOAT_EQ(board->getCompletionBar()->getPercentage(), 0.0f);
  EXPECT_TRUE(board->getBoxes().empty());
  board->close();
  runFor(0.3);
}

}  // namespace
}  // namespace worldtest
