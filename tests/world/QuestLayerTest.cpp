// The quest list and the quest detail box as the player meets them: rows of running
// and done quests in id order with their countdowns, the detail box's buttons and its
// reward claim with the banner, and the server's refusal, against the local game server.
#include <algorithm>
#include <vector>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "core/UserDefaultKey.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "support/PlayerWindowTest.h"
#include "world/QuestCompleteLayer.h"
#include "world/QuestDetailBox.h"
#include "world/QuestLayer.h"

namespace worldtest {
namespace {

// Each case feeds the player's quests in through a login reply, so the list and the detail box
// work from the same stored quest map that the server's answers later change. Table rows for the
// daily and book quests are added by the fixture, while quests 1, 2 and 3 are expected to be in
// the table already. A case then steps time with runFor, taps what is shown and reads back rows,
// buttons, popups or stored values. Order matters: device-side values are set before the layer
// that reads them is opened.
constexpr int kDaily = 30;       // done: 100 gold and 5 gems
constexpr int kShortDaily = 31;  // running with two seconds left
constexpr int kBookQuest = 20074;
constexpr int kNowhere = 40;  // a story quest leading nowhere

// Arguments run progress, count, target, seconds left: quest(kDaily, 2, 5, 5, 3600) is done with 5
// of 5 and has an hour to go. In the cases below progress 0 is offered, 1 running, 2 done and 3
// rewarded. A remain of 0 means no countdown rather than an expired quest, since such rows stay in
// the list while time passes.
Json::Value quest(int id, int progress, int count, int target, int remain = 0) {
  Json::Value row;
  row["quest_id"] = id;
  row["act_value"] = target;
  row["progress_act_value"] = count;
  row["progress"] = progress;
  row["remain_sec"] = remain;
  return row;
}

// Writes straight into the shared quest table, replacing a row with the same id. The table's
// act_value is 5 for each row added here, yet the player's own row carries its own target; the
// book quest is sent with 1 and its box reads "1/1", not "1/5". A reward type of 0 marks an unused
// reward slot.
void addQuestRow(int id, int type, int rewardType1, int rewardValue1, int rewardType2,
                 int rewardValue2) {
  QuestData row;
  row.quest_id = id;
  row.quest_type = type;
  row.act_value = 5;
  // An area and a dungeon that cannot be found leave the story quest kNowhere without a
  // destination, which keeps its move button disabled.
  row.quest_link_area = 9999;  // in no table
  row.quest_link_dungeon = 9999;
  row.rewardType[0] = rewardType1;
  row.rewardValue[0] = rewardValue1;
  row.rewardType[1] = rewardType2;
  row.rewardValue[1] = rewardValue2;
  DataSheet::getInstance()->m_questDataMap[id] = row;
}

class QuestLayerTest : public test::PlayerWindowTest {
 protected:
  // The base set-up goes first so that these rows are added on top of the state it prepares. They
  // must be in place before a login or a list, because a quest the table lacks gets no row.
  void SetUp() override {
    PlayerWindowTest::SetUp();
    addQuestRow(kDaily, 2, 1, 100, 2, 5);
    addQuestRow(kShortDaily, 2, 1, 100, 0, 0);
    addQuestRow(kBookQuest, 2, 2, 10, 0, 0);
    addQuestRow(kNowhere, 1, 1, 100, 0, 0);
  }

  // Logs in with these quests and opens the list.
  QuestLayer* openList(const std::vector<Json::Value>& quests) {
    // The sample login's own quests are replaced by an empty array first, so the list holds just
    // the quests a case names.
    Json::Value login = loginReply();
    login["USR_QUEST"] = Json::Value(Json::arrayValue);
    for (const Json::Value& row : quests) login["USR_QUEST"].append(row);
    logIn(login);
    QuestLayer* list = QuestLayer::create();
    list->activity(10);
    // Lets the opening finish before a case taps anything. These 0.3 seconds also count against
    // the quests' countdowns.
    runFor(0.3);
    return list;
  }

  // A row's tag is its quest id, so the tags in row order show both which quests are listed and
  // how they are sorted.
  static std::vector<int> rowIds(const QuestLayer* list) {
    std::vector<int> ids;
    for (const engine::Node* row : list->getRows()) ids.push_back(row->getTag());
    return ids;
  }

  // Null when the quest has no row; callers that use the result directly must name a listed quest.
  static engine::Node* row(const QuestLayer* list, int id) {
    for (engine::Node* shown : list->getRows()) {
      if (shown->getTag() == id) return shown;
    }
    return nullptr;
  }

  // Taps the row and gives the detail box it opened.
  QuestDetailBox* openDetail(const QuestLayer* list, int id) {
    // Null comes back if the layer on top after the tap is not a detail box, so callers check it
    // before use.
    tap(row(list, id));
    runFor(0.3);
    return dynamic_cast<QuestDetailBox*>(scene_->getCurrentLayer());
  }

  // Looks at direct children only and needs the exact texture name; a picture nested deeper is not
  // found.
  static bool hasPicture(const engine::Node* node, const std::string& name) {
    for (const engine::Node* child : node->getChildren()) {
      const auto* sprite = dynamic_cast<const engine::Sprite*>(child);
      if (sprite && sprite->getTextureName() == name) return true;
    }
    return false;
  }
};

TEST_F(QuestLayerTest, RowsShowRunningAndDoneQuestsInIdOrderAndCountDown) {
  // Sent out of order on purpose, with one quest for each reason to be left out: 2 is offered, 99
  // is not in the table and kNowhere is already rewarded. Four of the seven remain.
  QuestLayer* list = openList({quest(kShortDaily, 1, 0, 5, 2), quest(3, 2, 1, 1),
                               quest(kDaily, 2, 5, 5, 3600), quest(2, 0, 0, 5), quest(1, 1, 0, 3),
                               quest(99, 1, 0, 1), quest(kNowhere, 3, 5, 5)});
  EXPECT_EQ(rowIds(list), (std::vector<int>{1, 3, kDaily, kShortDaily}))
      << "offered, rewarded and unknown quests are left out";
  // Each row takes 88 and the list adds 2, so four rows give 354. The first row's position is one
  // row height below that top, 354 - 88 = 266.
  EXPECT_FLOAT_EQ(list->getScrollLayer()->getContentLayerSize().height, 4 * 88.0f + 2.0f);
  EXPECT_FLOAT_EQ(row(list, 1)->getPositionY(), 354.0f - 88.0f);
  EXPECT_TRUE(hasPicture(row(list, 3), "question_mark_on.png"));
  EXPECT_TRUE(hasPicture(row(list, 1), "question_mark_off.png"));
  auto* marker = dynamic_cast<engine::SkeletonAnimation*>(
      row(list, kDaily)->getChildByTag(QuestLayer::kMarkerTag));
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->getCurrentAnimation(), "comp");
  auto* time = dynamic_cast<engine::Label*>(row(list, kDaily)->getChildByTag(QuestLayer::kTimeTag));
  ASSERT_NE(time, nullptr);
  EXPECT_EQ(time->getString(), "01:00:00");

  // With the 0.3 seconds of opening, about 2.4 seconds have passed: the two-second quest is
  // dropped and 3600 has become 3598, shown as 00:59:58. The label fetched earlier is read again,
  // so the remaining row has to survive the removal of its neighbour. Three rows now need 3 * 88 +
  // 2 = 266.
  runFor(2.1);
  EXPECT_EQ(rowIds(list), (std::vector<int>{1, 3, kDaily})) << "its time ran out";
  EXPECT_EQ(time->getString(), "00:59:58");
  EXPECT_FLOAT_EQ(list->getScrollLayer()->getContentLayerSize().height, 266.0f);
  list->close();
  runFor(0.3);
}

TEST_F(QuestLayerTest, DailyRowsMarkTheDaysAttendanceAndTheBookQuest) {
  engine::UserDefault* stored = engine::UserDefault::getInstance();
  // The book quest depends on these two device values rather than on the server's count: it is
  // sent as running with 0 of 1, yet its marker says "comp".
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), 102);
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterWatch), 1);
  GameData::sharedDirector()->dailyRewardYn = 1;
  QuestLayer* list = openList({quest(kShortDaily, 1, 0, 5, 600), quest(kBookQuest, 1, 0, 1, 600)});
  // Finds the row anew on each call, so it stays valid after updateQuestList changes the rows. A
  // row without a marker gives an empty string, which fails the comparison instead of crashing.
  auto animation = [list](int id) {
    auto* marker = dynamic_cast<engine::SkeletonAnimation*>(
        row(list, id)->getChildByTag(QuestLayer::kMarkerTag));
    return marker ? marker->getCurrentAnimation() : std::string();
  };
  EXPECT_EQ(animation(kShortDaily), "new") << "today's attendance was given";
  EXPECT_EQ(animation(kBookQuest), "comp") << "the day's monster was looked at";

  // The server's list moves on: the done daily quest is marked, the book quest is gone.
  auto& mine = GameData::sharedDirector()->questInfo.questList;
  // The stored map is edited directly in place of a server answer; the shown rows follow once
  // updateQuestList runs.
  mine[kShortDaily].progress = 2;
  mine.erase(kBookQuest);
  list->updateQuestList();
  EXPECT_EQ(animation(kShortDaily), "comp");
  EXPECT_EQ(rowIds(list), (std::vector<int>{kShortDaily}));
  // The fallback of -1 tells a key that was reset to 0 from one that is absent. Losing the book
  // quest clears both the day's monster and its looked-at mark.
  EXPECT_EQ(stored->getIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), -1),
            0);
  EXPECT_EQ(
      stored->getIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterWatch), -1), 0);
  list->close();
  runFor(0.3);
}

TEST_F(QuestLayerTest, AnEmptyListKeepsTheHeightOfItsView) {
  // An offered quest gets no row, so this list is empty. By row arithmetic alone the content would
  // be only 2 high; the view's height is the lower bound.
  QuestLayer* list = openList({quest(2, 0, 0, 5)});
  EXPECT_TRUE(list->getRows().empty());
  EXPECT_FLOAT_EQ(list->getScrollLayer()->getContentLayerSize().height, QuestLayer::kListHeight);
  list->close();
  runFor(0.3);
}

TEST_F(QuestLayerTest, ADoneDailyQuestIsClaimedAndTheBannerShowsItsRewards) {
  QuestLayer* list = openList({quest(kDaily, 2, 5, 5, 3600), quest(1, 1, 1, 3)});
  QuestDetailBox* box = openDetail(list, kDaily);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->getProgressText(), "5/5");
  EXPECT_EQ(box->getFocus(), nullptr) << "no guided quest runs";
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 2) << "the list's and the box's";
  ASSERT_NE(box->getButton(QuestDetailBox::Button_Complete), nullptr);
  EXPECT_EQ(box->getButton(QuestDetailBox::Button_Move), nullptr);

  // The count is taken before the tap so that the wait is for this claim's answer and not for an
  // earlier one.
  const size_t before = received("/questReward").size();
  tap(box->getButton(QuestDetailBox::Button_Complete));
  ASSERT_TRUE(waitForAnswer("/questReward", before));
  EXPECT_EQ(received("/questReward").back()["quest_id"].asInt(), kDaily);
  EXPECT_EQ(GameData::sharedDirector()->questInfo.questList.at(kDaily).progress, 3);
  auto* banner = dynamic_cast<QuestCompleteLayer*>(scene_->getCurrentLayer());
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->getQuestId(), kDaily);
  // Gold and gems each get a box, placed left to right in the order of the table's reward slots.
  ASSERT_EQ(banner->getRewardBoxes().size(), 2u);
  EXPECT_LT(banner->getRewardBoxes()[0]->getPositionX(),
            banner->getRewardBoxes()[1]->getPositionX());

  banner->menuButtonClicked(nullptr);
  runFor(0.3);
  EXPECT_EQ(scene_->getCurrentLayer(), list) << "the box closed itself behind the banner";
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1);
  list->close();
  runFor(0.3);
}

TEST_F(QuestLayerTest, AClaimTheServerRefusesShowsItsWordAndStaysClaimable) {
  QuestLayer* list = openList({quest(kDaily, 1, 4, 5, 3600)});
  // The device counted the last step before the server did.
  GameData::sharedDirector()->questInfo.questList[kDaily].progress = 2;
  QuestDetailBox* box = openDetail(list, kDaily);
  ASSERT_NE(box, nullptr);
  const size_t before = received("/questReward").size();
  tap(box->getButton(QuestDetailBox::Button_Complete));
  ASSERT_TRUE(waitForAnswer("/questReward", before));
  runFor(0.3);
  EXPECT_EQ(popupMessage(), "quest not done");
  EXPECT_EQ(scene_->getCurrentLayer(), box);
  // A refused claim must leave the button usable, or the player could not try again once the
  // server has caught up.
  EXPECT_TRUE(box->getButton(QuestDetailBox::Button_Complete)->isEnabled());
  PopupManager::sharedDirector()->popPopup(false);
  runFor(0.3);
  box->close();
  list->close();
  runFor(0.3);
}

TEST_F(QuestLayerTest, TheDetailBoxButtonsFollowTheQuest) {
  engine::UserDefault* stored = engine::UserDefault::getInstance();
  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), 555);
  // Opening the list is what checks the stored monster id, so 555 has to be stored before this
  // line.
  QuestLayer* list = openList({quest(1, 2, 3, 3), quest(3, 1, 0, 1), quest(kNowhere, 1, 0, 1),
                               quest(kShortDaily, 1, 2, 5, 600), quest(kBookQuest, 1, 0, 1, 600)});
  EXPECT_EQ(stored->getIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), 0),
            101)
      << "an unknown day's monster becomes the table's first";
  // Story quests are checked by their move button and daily ones by their complete button. The
  // short daily quest, for example, stands at 2 of 5, so its complete button is there but
  // disabled.
  const struct {
    int quest;
    int button;
    bool enabled;
    const char* why;
  } cases[] = {
      {1, QuestDetailBox::Button_Move, false, "a done story quest has nowhere to go"},
      {3, QuestDetailBox::Button_Move, true, "a running story quest leads to its area"},
      {kNowhere, QuestDetailBox::Button_Move, false, "neither its area nor its dungeon exists"},
      {kShortDaily, QuestDetailBox::Button_Complete, false, "a running daily quest"},
      {kBookQuest, QuestDetailBox::Button_Complete, false, "the day's monster was not looked at"},
  };
  for (const auto& c : cases) {
    // Made directly instead of by a row tap, and opened above the list, which was given 10.
    QuestDetailBox* box = QuestDetailBox::create(c.quest, nullptr);
    ASSERT_NE(box, nullptr) << c.why;
    box->activity(20);
    runFor(0.3);
    ASSERT_NE(box->getButton(c.button), nullptr) << c.why;
    EXPECT_EQ(box->getButton(c.button)->isEnabled(), c.enabled) << c.why;
    EXPECT_NE(box->getFocus(), nullptr) << "quest 3 runs: the button is pointed at";
    box->close();
    runFor(0.1);
  }

  stored->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterWatch), 1);
  // A new box is created after the looked-at mark is set; the player's row still counts 0 of 1, so
  // the full text comes from the mark.
  QuestDetailBox* book = QuestDetailBox::create(kBookQuest, nullptr);
  book->activity(20);
  runFor(0.3);
  EXPECT_TRUE(book->getButton(QuestDetailBox::Button_Complete)->isEnabled());
  EXPECT_EQ(book->getProgressText(), "1/1") << "full once the day's monster was looked at";
  book->close();

  EXPECT_EQ(QuestDetailBox::create(2, nullptr), nullptr) << "not among the player's quests";
  EXPECT_EQ(QuestDetailBox::create(99, nullptr), nullptr);
  list->close();
  runFor(0.3);
}

TEST_F(QuestLayerTest, MovingWithAFullMonsterBoxStaysInTheBox) {
  Json::Value login = loginReply();
  login["USR"]["inven_cnt"] = 1;  // the sample player holds more monsters than that
  login["USR_QUEST"] = Json::Value(Json::arrayValue);
  login["USR_QUEST"].append(quest(3, 1, 0, 1));
  logIn(login);
  // Confirms the precondition: without a full monster box the tap would follow the quest instead
  // of raising the popup.
  ASSERT_TRUE(MonsterManager::sharedDirector()->isMonsterInvenFull());
  QuestDetailBox* box = QuestDetailBox::create(3, nullptr);
  box->activity(20);
  runFor(0.3);
  tap(box->getButton(QuestDetailBox::Button_Move));
  runFor(0.3);
  EXPECT_EQ(popupMessage(), "T56");
  // No target may be left behind, since a stored one would send the world map to the quest's area
  // later.
  EXPECT_EQ(GameData::sharedDirector()->questMoveTarget, 0);
  EXPECT_EQ(scene_->getCurrentLayer(), box);
  PopupManager::sharedDirector()->popPopup(false);
  box->close();
  runFor(0.3);
}

TEST_F(QuestLayerTest, ABannerForAQuestTheTableLacksLeavesNothing) {
  logIn();
  // The reference keeps the banner alive after it takes itself off the scene, so its parent can
  // still be read.
  engine::RefPtr<QuestCompleteLayer> banner(QuestCompleteLayer::create());
  scene_->addChild(banner.get());
  EXPECT_FALSE(banner->setQuestID(12345));
  EXPECT_EQ(banner->getParent(), nullptr);

  QuestCompleteLayer* one = QuestCompleteLayer::create();
  // This banner has no parent, which shows that setting the quest builds the reward boxes by
  // itself.
  ASSERT_TRUE(one->setQuestID(kShortDaily));
  ASSERT_EQ(one->getRewardBoxes().size(), 1u) << "its second reward type is 0";
  EXPECT_FLOAT_EQ(one->getRewardBoxes()[0]->getPositionX(), 480.0f);
}

}  // namespace
}  // namespace worldtest
