// The guild ranking: the hand-over from the guild window and back, the tabs, the own
// guild's rank and record, and the season countdown.
#include <gtest/gtest.h>

#include "GuildTest.h"
#include "core/CountdownClock.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/base/Clock.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"
#include "modes/Basecamp_guild.h"
#include "modes/Basecamp_guild_rank.h"

namespace guildtest {
namespace {

using Rank = Basecamp_guild_rank;

// rank_ is read unchecked by the row helpers, so a test has to fill it first, through openRank()
// or by hand as the first test does.
class GuildRankTest : public GuildTest {
 protected:
  Rank* openRank(const Json::Value& login = Json::Value()) {
    if (!openGuild(login)) return nullptr;
    pressGuildButton(Basecamp_guild::Button_Ranking);
    rank_ = dynamic_cast<Rank*>(currentLayer());
    return rank_.get();
  }
  // A missing row reads "none", so it cannot be mistaken for a row without labels, which gives an
  // empty string.
  std::string rowTexts(int k) const {
    engine::Node* row = rank_->getScrollList()->getContentLayer()->getChildByTag(k);
    return row ? textsIn(row) : std::string("none");
  }
  size_t rowCount() const { return rank_->getScrollList()->getContentLayer()->getChildrenCount(); }

  engine::RefPtr<Rank> rank_;
};

TEST_F(GuildRankTest, TheRankingSlidesInOverTheButtonsAndGivesThemBack) {
  Basecamp_guild* window = openGuild();
  ASSERT_NE(window, nullptr);
  // Read before the ranking opens, because opening moves the menu. This is why the test does not
  // use openRank(), which does both steps at once.
  const engine::Vec2 menuAt = window->getButton(0)->getParent()->getPosition();
  pressGuildButton(Basecamp_guild::Button_Ranking);
  auto* rank = dynamic_cast<Rank*>(currentLayer());
  ASSERT_NE(rank, nullptr);
  rank_ = rank;
  // The button's parent is the menu that holds all the buttons: it gives way to the right by half
  // the design width while the ranking is open.
  EXPECT_FLOAT_EQ(window->getButton(0)->getParent()->getPositionX(),
                  menuAt.x + window->getDesignSize().width / 2);
  EXPECT_FALSE(window->getCloseButton()->isVisible());
  EXPECT_TRUE(rank->isTouchEnabled());

  // The square at the top of the list panel closes it.
  engine::Sprite* panel = rank->getListPanel();
  tap(panel);  // the panel's centre does nothing
  EXPECT_EQ(currentLayer(), rank);
  // The point is given in the panel's own coordinates and converted, so it follows the panel
  // wherever the slide has left it.
  const engine::Vec2 corner = panel->convertToWorldSpace(engine::Vec2(325, 330));
  engine::TouchDispatcher::getInstance()->tap(corner);
  settle();
  EXPECT_EQ(currentLayer(), window);
  // The menu has to return to the very place noted at the start, not just move back by some
  // distance.
  EXPECT_EQ(window->getButton(0)->getParent()->getPosition(), menuAt);
  EXPECT_TRUE(window->isTouchEnabled());
  EXPECT_TRUE(window->getCloseButton()->isVisible());
}

TEST_F(GuildRankTest, TabsShowTheRankingsAndTheRewardsFromTheHighestRankDown) {
  Rank* rank = openRank();
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->getTab(), Rank::Tab_Ranking);
  ASSERT_EQ(rowCount(), 2u);
  EXPECT_EQ(rowTexts(0), "[Rivals][900]");
  // Tabs are switched by calling drawList() directly, so this test covers the content of each list
  // and not the tapping of its button.
  rank->drawList(Rank::Tab_LastSeason);
  ASSERT_EQ(rowCount(), 1u);
  EXPECT_EQ(rowTexts(0), "[Rivals][800]");

  rank->drawList(Rank::Tab_Rewards);
  ASSERT_EQ(rowCount(), DataSheet::getInstance()->m_guildMatchRewardMap.size());
  // Rank id 2 first, numbered 1.
  engine::Node* first = rank->getScrollList()->getContentLayer()->getChildByTag(0);
  // The number and the badge follow different rules: the digit is the row's place in the list, the
  // picture belongs to the rank id. Row 0 therefore shows a 1 beside the badge of rank 2.
  bool numberOne = false;
  bool secondBadge = false;
  for (engine::Node* child : first->getChildren()) {
    if (auto* digits = dynamic_cast<engine::LabelAtlas*>(child))
      numberOne = numberOne || digits->getString() == "1";
    if (auto* badge = dynamic_cast<engine::Sprite*>(child))
      secondBadge = secondBadge || badge->getTextureName() == "guild_rank_2.png";
  }
  EXPECT_TRUE(numberOne);
  EXPECT_TRUE(secondBadge);

  rank->drawList(5);
  EXPECT_EQ(rank->getTab(), Rank::Tab_Ranking) << "an unknown tab is the first";
  EXPECT_EQ(rowCount(), 2u);
}

TEST_F(GuildRankTest, TheOwnGuildsRecordAndTheCountdown) {
  Rank* rank = openRank();
  ASSERT_NE(rank, nullptr);
  const std::string info = textsIn(rank->getInfoLayer());
  // The record is 3, 1 and 1, five games together, and 3 of 5 make the 60% at the end.
  EXPECT_NE(info.find("[T88][3][T89][1][T279][1][T90][60%]"), std::string::npos) << info;
  // The own guild's rank is shown on the list panel, although the guild is not among the rows of
  // the list.
  EXPECT_NE(textsIn(rank->getListPanel()).find("[T94 7]"), std::string::npos);
  // 90061 s are 1 day, 1 hour, 1 minute and 1 second: as if the reply came just now.
  GameData::sharedDirector()->guildSeasonRecvTime = CountdownClock::nowSeconds();
  // The label is rewritten as frames run, so one frame is needed after the time of the reply has
  // been changed.
  engine::runFrames(1, hubtest::kFrame);
  // A slow run may cross into the next second between the two clock readings.
  const std::string shown = rank->getTimerLabel()->getString();
  EXPECT_TRUE(shown == "1T52 01:01:01" || shown == "1T52 01:01:00") << shown;
  // Goes 50 seconds past the end of the season, where a plain subtraction would give a negative
  // time.
  engine::Clock::getInstance()->advance(90061 + 50);
  runFor(0.1);
  EXPECT_EQ(rank->getTimerLabel()->getString(), "0T52 00:00:00") << "never below zero";
}

TEST_F(GuildRankTest, AGuildlessPlayerSeesADashAndNoGames) {
  // A guild id of 0 stands for no guild.
  Rank* rank = openRank(loginAs(kMasterAccount, 0));
  ASSERT_NE(rank, nullptr);
  EXPECT_NE(textsIn(rank->getListPanel()).find("[T94 -]"), std::string::npos);
  // With no games played there is nothing to divide by, and the rate has to read 0%.
  EXPECT_NE(textsIn(rank->getInfoLayer()).find("[T90][0%]"), std::string::npos);
}

}  // namespace
}  // namespace guildtest
