// The guild search window: searching by name, the result rows, and applying to join.
#include <gtest/gtest.h>

#include "GuildTest.h"
#include "core/GameData.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/Basecamp_guild.h"
#include "modes/Basecamp_guild_search.h"

namespace guildtest {
namespace {

using Search = Basecamp_guild_search;

// The login is a required argument here because it decides what the rows offer: only a player
// without a guild gets join buttons. window_ is filled by openSearch() and read unchecked
// afterwards.
class GuildSearchTest : public GuildTest {
 protected:
  Search* openSearch(const Json::Value& login) {
    if (!openGuild(login)) return nullptr;
    pressGuildButton(Basecamp_guild::Button_Search);
    window_ = dynamic_cast<Search*>(currentLayer());
    return window_.get();
  }
  // Types the name, taps the search button and waits for one more request than before, so a test
  // can search several times and read the new rows right after each call.
  void search(const std::string& name) {
    const int before = countOf("/guildSearch");
    window_->getNameBox()->setText(name);
    tap(window_->getMenu()->getChildByTag(Search::Button_Search));
    ASSERT_TRUE(answered("/guildSearch", before + 1));
  }
  engine::LayerColor* rows() const { return window_->getScrollList()->getContentLayer(); }
  // Null stands for a missing row as well as for a row without the button, so the row count has to
  // be checked before null is taken to mean that joining is not offered.
  engine::Node* joinButton(int k) const {
    engine::Node* row = rows()->getChildByTag(k);
    return row ? row->getChildByTag(Search::kJoinTag) : nullptr;
  }

  engine::RefPtr<Search> window_;
};

TEST_F(GuildSearchTest, APlayerWithoutAGuildFindsAGuildAndAsksToJoinIt) {
  // Leaves an entry behind so that the clearing on opening can be seen; with an empty list the
  // check below would pass anyway.
  GameData::sharedDirector()->guildSearchList.append(Json::Value("an earlier search"));
  Search* window = openSearch(loginAs(kMasterAccount, 0));
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(GameData::sharedDirector()->guildSearchList.empty()) << "earlier results go";
  EXPECT_EQ(rows()->getChildrenCount(), 0u);
  EXPECT_TRUE(guild()->isVisible());
  EXPECT_FALSE(guild()->isTouchEnabled());
  server_.clearReceived();

  search("Riv");
  EXPECT_EQ(bodiesOf("/guildSearch").at(0)["g_nm"], "Riv");
  ASSERT_EQ(rows()->getChildrenCount(), 1u);
  // The third label is the rank followed by the rank points: place 3 with 900 points.
  EXPECT_EQ(textsIn(rows()->getChildByTag(0)),
            "[Rivals][T287 : Rival One][3 T294(900 T295)][T288 : 12T168]");
  ASSERT_NE(joinButton(0), nullptr);

  tap(joinButton(0));
  ASSERT_TRUE(answered("/guildApply"));
  EXPECT_EQ(bodiesOf("/guildApply").at(0)["g_id"], 777);
  EXPECT_EQ(popupTexts(), "[T303]");
  tapPopupButton(kPopupTagOk);
  tap(joinButton(0));
  // Both applications use the same path and nothing is cleared in between, so the second is
  // awaited as number 2.
  ASSERT_TRUE(answered("/guildApply", 2));
  EXPECT_EQ(popupTexts(), "[T304]") << "asked already";
  tapPopupButton(kPopupTagOk);

  search("");
  ASSERT_EQ(rows()->getChildrenCount(), 2u) << "an empty name finds every guild";
  EXPECT_NE(textsIn(rows()->getChildByTag(1)).find("[ - T294(0 T295)]"), std::string::npos)
      << "a guild without rank points shows no rank";

  search("zzz");
  // Without a match the list holds a single message in place of the rows.
  EXPECT_EQ(textsIn(rows()), "[T35]");
}

TEST_F(GuildSearchTest, AGuildMemberSeesNoJoinButtons) {
  ASSERT_NE(openSearch(loginAs(kMasterAccount, kSampleGuild)), nullptr);
  search("");
  // The same empty search gives a player without a guild two rows. All three are checked, so the
  // player's guild makes no difference to single rows.
  ASSERT_EQ(rows()->getChildrenCount(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(joinButton(k), nullptr) << k;
}

TEST_F(GuildSearchTest, RefusalsOfTheSearchAndTheApplicationAreTheWindowsMessages) {
  ASSERT_NE(openSearch(loginAs(kMasterAccount, 0)), nullptr);
  window_->getNameBox()->setText("ABCDEFGHIJ");
  // The box itself cuts the text: of the ten letters set, the first eight remain.
  EXPECT_EQ(window_->getNameBox()->getText(), "ABCDEFGH") << "names have 8 letters at most";
  // A row has to be there before the loop below, which taps its join button for each refusal.
  search("Riv");

  struct Case {
    int state;
    const char* shown;
    bool refreshes;
  };
  // Both refusals show a message of the window instead of the server's "no". State 2 also makes
  // the client ask for /guildInfo again, state 5 does not.
  const Case cases[] = {{2, "[T305]", true}, {5, "[T306]", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    Json::Value refusal;
    refusal["RESULT"]["state"] = c.state;
    refusal["RESULT"]["err_msg"] = "no";
    server_.setReply("/guildApply", refusal);
    // Cleared for each case, or the /guildInfo request of the first would count for the second.
    server_.clearReceived();
    tap(joinButton(0));
    ASSERT_TRUE(answered("/guildApply"));
    EXPECT_EQ(popupTexts(), c.shown);
    EXPECT_EQ(!bodiesOf("/guildInfo").empty(), c.refreshes);
    tapPopupButton(kPopupTagOk);
  }

  for (int state : {1, 4}) {
    Json::Value refusal;
    refusal["RESULT"]["state"] = state;
    refusal["RESULT"]["err_msg"] = "no";
    server_.setReply("/guildSearch", refusal);
    search("Riv");
    // A refused search writes its message into the list itself, where the rows would be, and opens
    // no popup to close.
    EXPECT_EQ(textsIn(rows()), state == 1 ? "[T36]" : "[T37]");
  }
}

TEST_F(GuildSearchTest, TheCloseButtonGivesTheGuildWindowBack) {
  ASSERT_NE(openSearch(loginAs(kMasterAccount, 0)), nullptr);
  tap(window_->getMenu()->getChildByTag(Search::Button_Close));
  settle();
  EXPECT_EQ(currentLayer(), guild());
  // Opening the search switched the guild window's touches off, so closing has to switch them on
  // again.
  EXPECT_TRUE(guild()->isTouchEnabled());
}

}  // namespace
}  // namespace guildtest
