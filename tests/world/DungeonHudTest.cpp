// The dungeon walk's HUD: what the found-items box counts and draws for each kind of
// find, its rows of pictures, the notice lines, the two boxes opened and closed by
// touches, one at a time, the party cards' and the chat ticker's monster summaries.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WalkSceneTest.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/GameData.h"
#include "core/TextManager.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "framework/MultiColorLabel2.h"
#include "framework/SceneId.h"
#include "network/ReceivedData.h"
#include "world/DungeonFinds.h"

namespace walktest {
namespace {

using DungeonFinds::FoundList;

DungeonEventData reward(int type, int item, int value) {
  DungeonEventData row;
  row.reward_type = type;
  row.reward_item = item;
  row.reward_value = value;
  return row;
}

class DungeonHudTest : public WalkSceneTest {
 protected:
  // Event rewards of these kinds under keys 11, 12 ...
  static FoundList findEvents(const std::vector<DungeonEventData>& rewards) {
    GameData* data = GameData::sharedDirector();
    FoundList found;
    int key = 11;
    for (const DungeonEventData& row : rewards) {
      data->dungeonEvents[key] = row;
      found.push_back({DungeonFinds::Kind_Event, key++});
    }
    return found;
  }
  static std::vector<std::string> pictureNames(const DungeonFinds::Tally& tally) {
    std::vector<std::string> names;
    for (const auto& picture : tally.pictures) names.push_back(picture.name);
    return names;
  }
};

TEST_F(DungeonHudTest, GoldAndGemsAreCountedAndTheOtherRewardsDrawn) {
  GameData* data = GameData::sharedDirector();
  data->dungeonTreasures[7].reward_type = DungeonFinds::Reward_Gold;
  data->dungeonTreasures[7].reward_value = 50;
  FoundList found =
      findEvents({reward(2, 0, 5), reward(3, 0, 30), reward(4, 103, 1), reward(5, 1, 2),
                  reward(6, 1, 1), reward(7, 0, 10), reward(9, 0, 1), reward(5, 999, 1)});
  found.push_back({DungeonFinds::Kind_Treasure, 7});
  // The first group drops gold; the boss group, without gold, its monster's ball.
  found.push_back({DungeonFinds::Kind_Monster, 0});
  found.push_back({DungeonFinds::Kind_Monster, 1});
  found.push_back({DungeonFinds::Kind_Bag, 1});
  found.push_back({DungeonFinds::Kind_Treasure, 99});
  data->dungeonMonsters[1].drop_gold = 0;

  const DungeonFinds::Tally tally = DungeonFinds::tally(found);
  EXPECT_EQ(tally.gold, 50 + 120);
  EXPECT_EQ(tally.gems, 5);
  EXPECT_EQ(pictureNames(tally),
            (std::vector<std::string>{"icon_social_pt.png", "monball_04.png", "icon_part_1.png",
                                      "rune_img_mini_qustion.png", "main_icon_stamina.png",
                                      "monball_02.png"}));
  EXPECT_TRUE(tally.pictures[5].monsterBall);
  EXPECT_EQ(tally.pictures[0].amount, 30);
  EXPECT_FALSE(tally.pictures[1].amount) << "a monster shows no amount";
}

TEST_F(DungeonHudTest, TheEighthPictureStartsASecondRowAndTheCountersShowTheTotals) {
  GameData* data = GameData::sharedDirector();
  data->foundList = findEvents(std::vector<DungeonEventData>(8, reward(3, 0, 4)));
  data->foundList.push_back({DungeonFinds::Kind_Monster, 0});
  engine::RefPtr<Scene_Dungeon> walk = enterWalk(SceneId_WorldMap);
  ASSERT_TRUE(walk);
  std::vector<engine::Sprite*> pictures;
  for (engine::Node* child : walk->getRewardBox()->getChildren()) {
    auto* picture = dynamic_cast<engine::Sprite*>(child);
    if (picture && picture->getTextureName() == "icon_social_pt.png") pictures.push_back(picture);
  }
  ASSERT_EQ(pictures.size(), 8u);
  EXPECT_EQ(pictures[6]->getPosition(), engine::Vec2(6 * 33 + 20, 20));
  EXPECT_EQ(pictures[7]->getPosition(), engine::Vec2(20, 0));
  EXPECT_EQ(walk->getFoundCountLabel()->getString(), "8");
  EXPECT_EQ(walk->getGoldLabel()->getString(), "120");
  EXPECT_EQ(walk->getGemLabel()->getString(), "0");
}

TEST_F(DungeonHudTest, TheBoxesOpenOneAtATimeAndTheFoundItemsWaitForANotice) {
  engine::RefPtr<Scene_Dungeon> walk = enterWalk(SceneId_WorldMap);
  ASSERT_TRUE(walk);
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const engine::Vec2 partyCorner(80, 20);
  const engine::Vec2 rewardCorner(50, window.height - 20);
  engine::Sprite* party = walk->getPartyBox();
  engine::Sprite* found = walk->getRewardBox();
  ASSERT_EQ(party->getTag(), Scene_Dungeon::kPanelClosed);

  tapAt(partyCorner);
  engine::runFor(0.5, kFrame);
  EXPECT_EQ(party->getTag(), Scene_Dungeon::kPanelOpen);
  // Two members (the player's monster and the friend's): open 43 points a row.
  EXPECT_EQ(party->getPosition(), engine::Vec2(0, 43 * 2 - 215));

  // The cards of the player's monster and of the friend's; a touch on one shows the
  // member's summary.
  auto* own = dynamic_cast<MonsterBox*>(party->getChildByTag(3));
  auto* helper = dynamic_cast<MonsterBox*>(party->getChildByTag(7));
  ASSERT_TRUE(own && helper);
  EXPECT_EQ(own->getSeq(), GameData::sharedDirector()->enterParty.members[0].seq);
  EXPECT_EQ(helper->getMonsterId(), GameData::sharedDirector()->enterParty.members[4].mon_id);
  EXPECT_EQ(helper->getPosition(), engine::Vec2(25, 196 - 43));
  const engine::Size card = helper->getContentSize();
  tapAt(helper->convertToWorldSpace({card.width / 2, card.height / 2}));
  ASSERT_NE(MonsterInfoMiniLayer::pSingleton, nullptr);
  EXPECT_EQ(MonsterInfoMiniLayer::pSingleton->getParent(), walk.get());
  MonsterInfoMiniLayer::pSingleton->removeFromParent();

  tapAt(rewardCorner);
  engine::runFor(0.5, kFrame);
  EXPECT_EQ(found->getTag(), Scene_Dungeon::kPanelOpen);
  EXPECT_EQ(found->getPosition().x, 10);
  EXPECT_EQ(party->getTag(), Scene_Dungeon::kPanelClosed) << "one box at a time";
  EXPECT_EQ(party->getPosition(), engine::Vec2(0, -220));
  // Any touch closes the found items.
  tapAt({window.width / 2, window.height / 2});
  engine::runFor(0.5, kFrame);
  EXPECT_EQ(found->getTag(), Scene_Dungeon::kPanelClosed);
  EXPECT_EQ(found->getPosition().x, -found->getContentSize().width);

  // While a notice runs the found items stay shut; a notice of a reward of no known
  // type has an empty line.
  GameData* data = GameData::sharedDirector();
  data->dungeonTreasures[9].reward_type = 9;
  data->foundList.push_back({DungeonFinds::Kind_Treasure, 9});
  walk->showCheckObjectRecentEvent("Treasure");
  std::vector<engine::Label*> lines;
  for (engine::Node* child : walk->getNoticeLayer()->getChildren()) {
    if (auto* line = dynamic_cast<engine::Label*>(child)) lines.push_back(line);
  }
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]->getString(), "");
  tapAt(rewardCorner);
  engine::runFor(0.5, kFrame);
  EXPECT_EQ(found->getTag(), Scene_Dungeon::kPanelClosed);
  // The notice waits 4 s, shows for 3 s and goes.
  engine::runFor(7.0, kFrame);
  EXPECT_TRUE(walk->getNoticeLayer()->getChildren().empty());
  tapAt(rewardCorner);
  EXPECT_EQ(found->getTag(), Scene_Dungeon::kPanelOpen);

  // A heal's notice is its own text, shown at once.
  const std::string heal = TextManager::sharedDirector()->getText(TextKind_UI, 138);
  walk->showCheckObjectRecentEvent(heal.c_str());
  EXPECT_EQ(found->getTag(), Scene_Dungeon::kPanelClosed) << "a notice closes the found items";
}

TEST_F(DungeonHudTest, ATapOnATickerLineAboutAMonsterShowsItsSummary) {
  engine::RefPtr<Scene_Dungeon> walk = enterWalk(SceneId_WorldMap);
  ASSERT_TRUE(walk);
  ReceivedData drawn;
  drawn.ptype = "data";
  drawn.stype = "gacha";
  drawn.nick = "Mira";
  drawn.mon_id = 104;
  walk->callback_network_websocket(drawn);
  MultiColorLabel2* label = walk->getChattingLabel();
  ASSERT_TRUE(label->isVisible());
  const engine::Rect box = label->getBoundingBox();
  tapAt(label->getParent()->convertToWorldSpace({box.getMidX(), box.getMidY()}));
  ASSERT_NE(MonsterInfoMiniLayer::pSingleton, nullptr);
  EXPECT_EQ(MonsterInfoMiniLayer::pSingleton->getParent(), walk.get());
  MonsterInfoMiniLayer::pSingleton->removeFromParent();
}

}  // namespace
}  // namespace walktest
