// What the hub counts and marks: its badges from the login reply and later replies,
// the free-item badges on the timer, and the quest marks over the buildings.
#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <string>
#include <vector>

#include "HubTest.h"
#include "basecamp/BasecampBadge.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/QuestData.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace hubtest {
namespace {

using Hub = Scene_Basecamp;

class HubBadgeTest : public HubTest {
 protected:
  // The badge's text when shown, "" when hidden.
  std::string badge(int tag) const {
    BasecampBadge* shown = hub_->getBadge(tag);
    if (!shown) return "<none>";
    return shown->isVisible() ? shown->getText() : "";
  }
  static Json::Value quest(int id, int progress) {
    Json::Value row;
    row["quest_id"] = id;
    row["act_value"] = 1;
    row["progress_act_value"] = 0;
    row["progress"] = progress;
    row["remain_sec"] = 0;
    return row;
  }
  // A quest of the table: normal (type 1) or daily, offered at `start` and handed in
  // at `finish`.
  static void questRow(int id, bool normal, int start, int finish) {
    QuestData row;
    row.quest_id = id;
    row.quest_type = normal ? 1 : 2;
    row.start_locate = start;
    row.finish_locate = finish;
    DataSheet::getInstance()->m_questDataMap[id] = row;
  }
  struct Mark {
    int tag;
    std::string animation;
    int blend;
  };
  // The quest marks and their glows on the island, in the order they stand there.
  std::vector<engine::SkeletonAnimation*> markNodes() const {
    static const std::set<std::string> kMarkAnimations = {
        "qmarkon", "qmarkon_day", "exmarkon", "exmarkon_day", "qmarkoff", "effect_screen"};
    std::vector<engine::SkeletonAnimation*> nodes;
    for (engine::Node* child : hub_->getIsland()->getChildren()) {
      auto* mark = dynamic_cast<engine::SkeletonAnimation*>(child);
      if (mark && kMarkAnimations.count(mark->getCurrentAnimation())) nodes.push_back(mark);
    }
    return nodes;
  }
  std::vector<Mark> marks() const {
    std::vector<Mark> shown;
    for (engine::SkeletonAnimation* mark : markNodes()) {
      shown.push_back({mark->getTag(), mark->getCurrentAnimation(), mark->getBlendMode()});
    }
    return shown;
  }
};

TEST_F(HubBadgeTest, TheBadgesShowTheLoginRepliesCountsWithNinePlusFromTen) {
  const struct {
    int friends, mails, defeats, raids;
    const char *friendText, *mailText, *arenaText, *raidText;
  } cases[] = {
      {10, 9, 12, 0, "9+", "9", "9+", ""},
      {0, 10, 1, 25, "", "9+", "1", "9+"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.friendText);
    Json::Value login = loginReply();
    Json::Value& user = login["USR"];
    user["new_f_cnt"] = c.friends;
    user["new_msg_cnt"] = c.mails;
    user["pvp_lose_cnt"] = c.defeats;
    user["remain_raid_cnt"] = c.raids;
    login["USR_QUEST"] = Json::Value(Json::arrayValue);
    for (int id = 1; id <= c.friends; ++id) login["USR_QUEST"].append(quest(id, 1 + id % 2));
    login["USR_QUEST"].append(quest(99, 3));
    enterHub(login);
    EXPECT_EQ(badge(Hub::Button_Friend), c.friendText);
    EXPECT_EQ(badge(Hub::Button_Mailbox), c.mailText);
    EXPECT_EQ(badge(Hub::Button_Arena), c.arenaText);
    EXPECT_EQ(badge(Hub::Button_RaidPortal), c.raidText);
    // Running and finished quests count, rewarded ones do not.
    EXPECT_EQ(badge(Hub::Button_Quest), c.friends >= 10 ? "9+" : "");
  }
}

// What the host shows of the sample player; the quest list's reply keeps to them.
TEST_F(HubBadgeTest, TheSamplePlayerComesWithTenQuestsUnderWay) {
  enterHub();
  const std::pair<int, const char*> shown[] = {
      {Hub::Button_Quest, "9+"},      {Hub::Button_Friend, "1"}, {Hub::Button_Mailbox, "2"},
      {Hub::Button_RaidPortal, "2"},  {Hub::Button_Arena, ""},   {Hub::Button_Shop, "1"},
      {Hub::Button_CapsuleHouse, ""}, {Hub::Button_Menu, ""},
  };
  for (const auto& [tag, text] : shown) EXPECT_EQ(badge(tag), text) << tag;
  tap(icon(Hub::Button_Quest));
  ASSERT_TRUE(pumpUntil([this] { return hub_->getCurrentLayer() != nullptr; }));
  hub_->getCurrentLayer()->close();
  ASSERT_TRUE(waitForReply("/questList"));
  EXPECT_EQ(badge(Hub::Button_Quest), "9+");
}

TEST_F(HubBadgeTest, AReplysPlayerRecordRefreshesTheFriendAndMailBadges) {
  Json::Value login = loginReply();
  login["USR"]["new_f_cnt"] = 3;
  enterHub(login);
  ASSERT_EQ(badge(Hub::Button_Friend), "3");
  ASSERT_EQ(badge(Hub::Button_Mailbox), "2");

  // The friend list is read: the server's record of the player says so.
  Json::Value friends = server_.sampleReply("/friendList");
  friends["USR"] = login["USR"];
  friends["USR"]["new_f_cnt"] = 0;
  friends["USR"]["new_msg_cnt"] = 11;
  server_.setReply("/friendList", friends);
  tap(icon(Hub::Button_Friend));
  // The reply opens the friends board; the badges show once it has closed.
  ASSERT_TRUE(pumpUntil([this] { return hub_->getCurrentLayer() != nullptr; }));
  hub_->getCurrentLayer()->close();
  runFor(0.3);
  ASSERT_TRUE(waitForReply("/friendList"));
  EXPECT_EQ(badge(Hub::Button_Friend), "");
  EXPECT_EQ(badge(Hub::Button_Mailbox), "9+");
}

// The capsule badge counts the free rare draw, the shop badge the free part and rune
// packs, as plain numbers that follow the countdowns on the hub's timer.
TEST_F(HubBadgeTest, TheFreeItemBadgesFollowTheirCountdowns) {
  Json::Value login = loginReply();
  Json::Value& user = login["USR"];
  user["free_gacha_rare_remain_sec"] = 30;
  user["free_part_pack_remain_sec"] = 0;
  user["free_rune_pack_remain_sec"] = 60;
  enterHub(login);
  EXPECT_EQ(badge(Hub::Button_CapsuleHouse), "");
  EXPECT_EQ(badge(Hub::Button_Shop), "1");
  runFor(32);
  EXPECT_EQ(badge(Hub::Button_CapsuleHouse), "1");
  EXPECT_EQ(badge(Hub::Button_Shop), "1");
  runFor(31);
  EXPECT_EQ(badge(Hub::Button_Shop), "2");
}

TEST_F(HubBadgeTest, TheMenuBadgeAddsReadyAchievementsAndCompleteCollections) {
  Json::Value login = loginReply();
  login["USR_ACHIEVE_LIST"] = Json::Value(Json::arrayValue);
  for (int id : {10, 11, 20}) {
    Json::Value row;
    row["achieve_id"] = id;
    row["progress"] = id == 20 ? 3 : 2;  // two ready, one already rewarded
    login["USR_ACHIEVE_LIST"].append(row);
  }
  // Collection 1 (monsters 101, 102, 103) complete with its reward waiting.
  login["USR_COLLECTION"] = Json::Value(Json::arrayValue);
  login["USR_COL_MON"] = Json::Value(Json::arrayValue);
  for (int id : {101, 102, 103}) {
    Json::Value row;
    row["mon_id"] = id;
    row["cnt"] = 1;
    login["USR_COL_MON"].append(row);
  }
  enterHub(login);
  EXPECT_EQ(badge(Hub::Button_Achievement), "2");
  EXPECT_EQ(badge(Hub::Button_Collection), "1");
  EXPECT_EQ(badge(Hub::Button_Menu), "3");
}

TEST_F(HubBadgeTest, EachPlaceShowsOneMarkByTheFirstRuleThatHolds) {
  // Places: 2 house, 3 laboratory, 9 guild, 4 arena, 5 capsule house, 8 portal, 6 tower.
  questRow(501, true, 2, 3);   // normal: offered at the house, handed in at the lab
  questRow(502, false, 3, 9);  // daily: offered at the lab, handed in at the guild
  questRow(503, true, 4, 4);   // normal, arena
  questRow(504, false, 5, 8);  // daily: offered at the capsule house, handed in at the portal
  questRow(505, true, 6, 6);   // normal, tower
  Json::Value login = loginReply();
  Json::Value& quests = login["USR_QUEST"] = Json::Value(Json::arrayValue);
  quests.append(quest(501, 1));  // running: lab
  quests.append(quest(502, 0));  // offered: lab, and the normal's running loses to it
  quests.append(quest(503, 2));  // finished: arena
  quests.append(quest(504, 2));  // finished daily: portal
  quests.append(quest(505, 3));  // rewarded: no mark
  quests.append(quest(777, 2));  // not in the table: no mark
  enterHub(login);

  struct Expected {
    int tag;
    const char* animation;
    bool glow;
  };
  const Expected expected[] = {
      {Hub::Button_Laboratory, "exmarkon_day", true},
      {Hub::Button_Arena, "qmarkon", true},
      {Hub::Button_RaidPortal, "qmarkon_day", true},
  };
  std::vector<Mark> shown = marks();
  std::vector<Mark> wanted;
  for (const Expected& e : expected) {
    if (e.glow) wanted.push_back({e.tag, "effect_screen", BlendType_Screen});
    wanted.push_back({e.tag, e.animation, engine::SkeletonAnimation::kOwnBlending});
  }
  ASSERT_EQ(shown.size(), wanted.size());
  for (size_t i = 0; i < shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(shown[i].tag, wanted[i].tag);
    EXPECT_EQ(shown[i].animation, wanted[i].animation);
    EXPECT_EQ(shown[i].blend, wanted[i].blend);
  }

  // A running quest alone shows the quiet mark, without glow; the marks follow the
  // quest list whenever the hub takes touches again.
  GameData* data = GameData::sharedDirector();
  data->questInfo.questList.clear();
  Json::Value running(Json::arrayValue);
  running.append(quest(505, 1));
  data->questInfo.init(running);
  hub_->setTouchEnabled(true);
  shown = marks();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].tag, Hub::Button_Tower);
  EXPECT_EQ(shown[0].animation, "qmarkoff");
}

TEST_F(HubBadgeTest, APressedBuildingBouncesWithItsMark) {
  questRow(501, true, 2, 2);
  Json::Value login = loginReply();
  login["USR_QUEST"] = Json::Value(Json::arrayValue);
  login["USR_QUEST"].append(quest(501, 0));
  enterHub(login);
  tap(building(Hub::Button_MonsterHouse));
  runFor(0.15);
  const std::vector<engine::SkeletonAnimation*> nodes = markNodes();
  ASSERT_EQ(nodes.size(), 2u);
  for (engine::SkeletonAnimation* mark : nodes) EXPECT_GT(mark->getNumberOfRunningActions(), 0);
  EXPECT_GT(building(Hub::Button_MonsterHouse)->getScale(), 1.0f);
  runFor(0.5);
  EXPECT_FLOAT_EQ(building(Hub::Button_MonsterHouse)->getScale(), 1.0f);
}

}  // namespace
}  // namespace hubtest
