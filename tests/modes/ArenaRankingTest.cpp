// The arena's ranking and reward screens as the player meets them from the arena
// window: the current season's rows and countdown, last season's without one, the
// player's line with or without a row of their own, a leader's summary, the reward
// tiers with their badges and rewards, and the way back to the arena window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basecamp/MonsterInfoMiniLayer.h"
#include "core/ArenaRewardData.h"
#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "engine/base/Clock.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"
#include "modes/ArenaTest.h"
#include "modes/Basecamp_ArenaRanking.h"
#include "modes/Basecamp_ArenaReward.h"
#include "modes/Basecamp_LastRanking.h"
#include "network/ArenaRank.h"

namespace modestest {
namespace {

ArenaRewardData tier(int rankId, const char* icon, int type1, int value1, int type2, int value2) {
  ArenaRewardData row;
  row.rank_id = rankId;
  row.rank_icon = icon;
  row.rank_name = 7900 + rankId;
  row.reward_desc = 7950 + rankId;
  row.rewardType[0] = type1;
  row.rewardValue[0] = value1;
  row.rewardType[1] = type2;
  row.rewardValue[1] = value2;
  return row;
}

// The pictures of a node's direct children, in order.
std::vector<std::string> picturesOf(const engine::Node* node) {
  std::vector<std::string> pictures;
  for (const engine::Node* child : node->getChildren()) {
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(child)) {
      pictures.push_back(sprite->getTextureName());
    }
  }
  return pictures;
}

class ArenaRankingTest : public ArenaTest {
 protected:
  void SetUp() override {
    ArenaTest::SetUp();
    // Tier 1 only: the sample's own row (tier 4) has no badge.
    auto& tiers = DataSheet::getInstance()->m_arenaRewardDataMap;
    tiers.clear();
    tiers[1] = tier(1, "arena_rank_1", 1, 100, 2, 5);
  }
  engine::Node* row(Basecamp_ArenaRanking* screen, int index) const {
    return screen->getScrollList()->getContentLayer()->getChildByTag(index);
  }
};

TEST_F(ArenaRankingTest, TheCurrentAndLastSeasonShowTheirRowsRecordAndPlayersLine) {
  const struct {
    const char* name;
    int button;
    bool countdown;
    const char* record;  // wins, losses, win rate
    const char* line;    // rank, level, nickname, rating
  } cases[] = {
      // The player's own row closes the current ranking.
      {"current season", Basecamp_Arena::Button_Ranking, true, "T885T894T9055%",
       "T94 12Lv.12Sample Keeper1200"},
      // Last season's ranking has no row of the player's.
      {"last season", Basecamp_Arena::Button_LastRanking, false, "T880T890T900%",
       "T94 -Lv.12Sample Keeper-"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::RefPtr<Basecamp_ArenaRanking> screen(
        dynamic_cast<Basecamp_ArenaRanking*>(openScreen(c.button, 0, 86030)));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->getTimeLabel() != nullptr, c.countdown);
    if (c.countdown) {
      // 86030 s, less the seconds the opening took.
      EXPECT_EQ(screen->getTimeLabel()->getString().rfind("0T52 23:53:", 0), 0u)
          << screen->getTimeLabel()->getString();
    }
    EXPECT_NE(textsOf(screen->getInfoLayer()).find(c.record), std::string::npos)
        << textsOf(screen->getInfoLayer());
    EXPECT_NE(textsOf(screen->getListPanel()).find(c.line), std::string::npos)
        << textsOf(screen->getListPanel());
    // One row: the top tamer, with the badge of tier 1.
    ASSERT_EQ(screen->getScrollList()->getContentLayer()->getChildrenCount(), 1u);
    engine::Node* top = row(screen.get(), 0);
    EXPECT_NE(textsOf(top).find("Top Tamer"), std::string::npos);
    const std::vector<std::string> pictures = picturesOf(top);
    EXPECT_EQ(pictures.back(), "arena_rank_1.png");

    // Its leader opens the summary; the close corner slides the screen out.
    const engine::Vec2 leader(Basecamp_ArenaRanking::kLeaderX + 25,
                              Basecamp_ArenaRanking::kLeaderY + 25);
    engine::TouchDispatcher::getInstance()->tap(top->convertToWorldSpace(leader));
    runFor(0.1);
    EXPECT_NE(MonsterInfoMiniLayer::getInstance()->getParent(), nullptr) << "the summary opened";
    MonsterInfoMiniLayer::getInstance()->removeFromParent();
    engine::TouchDispatcher::getInstance()->tap(
        screen->getListPanel()->convertToWorldSpace({325.0f, 330.0f}));
    runFor(0.8);
    EXPECT_FALSE(screen->isRunning());
    EXPECT_TRUE(arena_->isTouchEnabled()) << "the arena window came back";
    arena_->removeFromParent();
    arena_ = nullptr;
    hub_ = nullptr;
  }
}

TEST_F(ArenaRankingTest, TheCountdownFitsEachNewTextAtItsOwnSize) {
  // Ten days and a little: the wider text shrinks the label the most.
  auto* screen = dynamic_cast<Basecamp_ArenaRanking*>(
      openScreen(Basecamp_Arena::Button_Ranking, 0, 10 * 86400 + 30));
  ASSERT_NE(screen, nullptr);
  engine::Label* countdown = screen->getTimeLabel();
  ASSERT_EQ(countdown->getString().rfind("10T52 ", 0), 0u) << countdown->getString();
  const float tenDaysSize = countdown->getFontSize();

  // Nine days: the narrower text is fitted afresh from the label's own size.
  engine::Clock::getInstance()->advance(60);
  runFor(0.1);
  ASSERT_EQ(countdown->getString().rfind("9T52 ", 0), 0u) << countdown->getString();
  engine::RefPtr<engine::Label> fresh(
      engine::Label::createWithTTF(countdown->getString(), countdown->getFontFile(), 12.0f));
  GameUtil::setScale2Width(fresh.get(), 90.0f);
  EXPECT_FLOAT_EQ(countdown->getFontSize(), fresh->getFontSize());
  EXPECT_GT(countdown->getFontSize(), tenDaysSize);
}

TEST_F(ArenaRankingTest, ARowOfATierTheTableLacksShowsNoBadge) {
  DataSheet::getInstance()->m_arenaRewardDataMap.clear();
  auto* screen =
      dynamic_cast<Basecamp_ArenaRanking*>(openScreen(Basecamp_Arena::Button_Ranking, 0));
  ASSERT_NE(screen, nullptr);
  for (const std::string& picture : picturesOf(row(screen, 0))) {
    EXPECT_EQ(picture.find("arena_rank"), std::string::npos) << picture;
  }
}

TEST_F(ArenaRankingTest, TheRewardTiersShowInOrderWithTheirRewardsInTheFreeBoxes) {
  auto& tiers = DataSheet::getInstance()->m_arenaRewardDataMap;
  tiers[3] = tier(3, "arena_rank_3", 1, 0, 0, 0);   // nothing to give
  tiers[2] = tier(2, "arena_rank_2", 2, 0, 3, 50);  // the second reward only
  // More than a day left: the hours are not folded into days.
  auto* screen =
      dynamic_cast<Basecamp_ArenaReward*>(openScreen(Basecamp_Arena::Button_Rewards, 0, 90090));
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->getTimeLabel()->getString().rfind("25:01:", 0), 0u)
      << screen->getTimeLabel()->getString();
  const struct {
    std::vector<std::string> pictures;  // badge, boxes, reward pictures
    std::vector<std::string> values;    // the digit labels: place, then reward values
  } expected[] = {
      {{"arena_rank_1.png", "arena_reward_box.png", "arena_reward_box.png", "icon_gold.png",
        "icon_jewelry.png"},
       {"1", "100", "5"}},
      {{"arena_rank_2.png", "arena_reward_box.png", "arena_reward_box.png", "icon_social_pt.png"},
       {"2", "50"}},
      {{"arena_rank_3.png", "arena_reward_box.png", "arena_reward_box.png"}, {"3"}},
  };
  engine::Node* content = screen->getScrollList()->getContentLayer();
  ASSERT_EQ(content->getChildrenCount(), 3u);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    engine::Node* shown = content->getChildByTag(k);
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->getPosition().y, 242.0f - 68.0f * (k + 1));
    EXPECT_EQ(picturesOf(shown), expected[k].pictures);
    std::vector<std::string> values;
    std::vector<float> valueX;
    for (const engine::Node* child : shown->getChildren()) {
      if (const auto* digits = dynamic_cast<const engine::LabelAtlas*>(child)) {
        values.push_back(digits->getString());
        valueX.push_back(digits->getPosition().x);
      }
    }
    EXPECT_EQ(values, expected[k].values);
    if (values.size() > 1) {
      EXPECT_FLOAT_EQ(valueX[1], 236.5f) << "the first reward fills the first box";
    }
  }
}

}  // namespace
}  // namespace modestest
