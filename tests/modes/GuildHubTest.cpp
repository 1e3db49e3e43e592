// The guild window: its buttons by guild state, guild creation through popup 45, and
// which screen each reply opens.
#include <gtest/gtest.h>

#include "GuildTest.h"
#include "core/GameData.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "modes/Basecamp_guild.h"
#include "modes/Basecamp_guild_info.h"
#include "modes/Basecamp_guild_member.h"

namespace guildtest {
namespace {

using Guild = Basecamp_guild;

// The buttons a player can reach, top to bottom.
std::vector<int> reachableButtons(const Guild* window) {
  // Heights are stored negated so that the ascending sort puts the highest button first; buttons
  // at the same height fall back to tag order.
  std::vector<std::pair<float, int>> shown;
  for (int tag = 0; tag < Guild::kButtonCount; ++tag) {
    const engine::MenuItemSprite* button = window->getButton(tag);
    // A button is out of reach when it stands above the design height, so reach is read from its
    // position and not from its visibility. One exactly at the design height still counts.
    if (button->getPositionY() <= window->getDesignSize().height) {
      shown.emplace_back(-button->getPositionY(), tag);
    }
  }
  std::sort(shown.begin(), shown.end());
  std::vector<int> tags;
  for (const auto& [y, tag] : shown) tags.push_back(tag);
  return tags;
}

class GuildHubTest : public GuildTest {};

// Each case logs in afresh with its own guild id, 0 meaning no guild, and takes its window down at
// the end so that the next case starts from a bare hub.
TEST_F(GuildHubTest, TheButtonsFollowTheGuildState) {
  struct Case {
    const char* name;
    int guildId;
    std::vector<int> buttons;
  };
  const Case cases[] = {
      {"no guild",
       0,
       {Guild::Button_Create, Guild::Button_Search, Guild::Button_PointShop,
        Guild::Button_Ranking}},
      {"in a guild",
       kSampleGuild,
       {Guild::Button_Information, Guild::Button_Members, Guild::Button_GuildMatch,
        Guild::Button_PointShop, Guild::Button_Ranking, Guild::Button_Search}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Guild* window = openGuild(loginAs(kMasterAccount, c.guildId));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(reachableButtons(window), c.buttons);
    EXPECT_EQ(MenuTopUi::sharedDirector()->getType(), 5);
    const engine::Size design = window->getDesignSize();
    // Whatever the guild state, the first reachable button sits 40 points in from the right and
    // top edges, so the column has no gap where the other state's buttons would be.
    EXPECT_EQ(window->getButton(reachableButtons(window)[0])->getPosition(),
              engine::Vec2(design.width - 40, design.height - 40));
    EXPECT_TRUE(window->getCloseButton()->isVisible());
    // Removal is part of the test: the window switches the shared top bar to layout 5 while it is
    // open, and taking it down has to bring back 0.
    window->removeFromParent();
    EXPECT_EQ(MenuTopUi::sharedDirector()->getType(), 0) << "the top bar's layout comes back";
  }
}

TEST_F(GuildHubTest, CreatingAGuildOpensItsInformationWithTheGuildButtons) {
  Guild* window = openGuild(loginAs(kMasterAccount, 0));
  ASSERT_NE(window, nullptr);

  // A name the server knows is refused: the guild data are asked for again.
  createGuild("Rivals");
  // Waiting for /guildInfo covers both steps, as it follows the refused /guildCreate. Its g_id is
  // still 0 because the player has no guild yet.
  ASSERT_TRUE(answered("/guildInfo"));
  EXPECT_EQ(popupTexts(), "[T309]");
  EXPECT_EQ(bodiesOf("/guildCreate").at(0)["g_nm"], "Rivals");
  EXPECT_EQ(bodiesOf("/guildInfo").at(0)["g_id"], 0);
  tapPopupButton(kPopupTagOk);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_EQ(reachableButtons(window).front(), Guild::Button_Create);

  const GameData& data = *GameData::sharedDirector();
  // The gems are copied here because data refers to the live game data, which the next creation
  // changes. The price is then checked as a difference, whatever amount the account starts with.
  const int gems = data.userInfo.getGem();
  createGuild("Crafters");
  // The count is 2 because the refused attempt already caused one /guildInfo; the new guild's
  // request is therefore the one at index 1.
  ASSERT_TRUE(answered("/guildInfo", 2));
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_EQ(data.userInfo.getGem(), gems - data.quellmarkDataInfo.guild_create_price);
  ASSERT_NE(data.userInfo.g_id, 0);
  // The request carries the new guild's id, so the id from the creation must be in place before
  // the guild data are asked for.
  EXPECT_EQ(bodiesOf("/guildInfo").at(1)["g_id"], data.userInfo.g_id);
  EXPECT_EQ(data.guildMaster["g_nm"], "Crafters");
  EXPECT_EQ(data.guildMaster["g_master"], kMasterAccount);
  // The cast gives null for any other layer, so the check below proves which screen is on top as
  // well as that one opened.
  auto* info = dynamic_cast<Basecamp_guild_info*>(currentLayer());
  ASSERT_NE(info, nullptr) << "the new guild's information opens";
  EXPECT_TRUE(window->isVisible()) << "the guild window stays in sight under the board";
  EXPECT_EQ(reachableButtons(window).front(), Guild::Button_Information);
}

// The same button leads to different requests and a different first tab by role: the master lands
// on the join requests, a member on the member list.
TEST_F(GuildHubTest, TheMembersButtonFetchesJoinRequestsForTheMasterOnly) {
  struct Case {
    const char* name;
    int account;
    std::vector<std::string> requests;
  };
  const Case cases[] = {
      {"master", kMasterAccount, {"/guildInfo", "/guildApplyList", "/guildApplyList"}},
      {"member", kMateAccount, {"/guildInfo"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(openGuild(loginAs(c.account, kSampleGuild)), nullptr);
    // Logging in and opening the window send requests of their own. Clearing them leaves just
    // those the button causes, so the whole list can be compared, order included.
    server_.clearReceived();
    pressGuildButton(Guild::Button_Members);
    // The master's board opens on the join requests, which it asks for once more.
    EXPECT_EQ(requestPaths(), c.requests);
    EXPECT_EQ(bodiesOf("/guildInfo").at(0)["g_id"], kSampleGuild);
    auto* board = dynamic_cast<Basecamp_guild_member*>(currentLayer());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->getTab(), c.account == kMasterAccount ? Basecamp_guild_member::Tab_JoinRequests
                                                           : Basecamp_guild_member::Tab_Members);
    // The board lies over the guild window, so both are taken down before the next login opens a
    // new pair.
    board->removeFromParent();
    guild()->removeFromParent();
  }
}

TEST_F(GuildHubTest, AfterAGuildMatchBattleTheWindowAsksForTheMatchByItself) {
  enterHub();
  server_.clearReceived();
  // The window is built directly with true instead of through openGuild, and no button is pressed:
  // the request and the selected tag below must come from activity alone.
  guild_ = Guild::create(true);
  ASSERT_TRUE(guild_);
  guild_->activity(0);
  ASSERT_TRUE(answered("/guildMatchInfo"));
  // Comparing the whole list also shows that no /guildInfo goes out ahead of the match request.
  EXPECT_EQ(requestPaths(), std::vector<std::string>{"/guildMatchInfo"});
  EXPECT_EQ(guild_->getSelectTag(), Guild::Button_GuildMatch);
}

}  // namespace
}  // namespace guildtest
