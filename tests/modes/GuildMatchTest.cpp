// The guild match window: a guild battle entered from an opponent's attack button and
// fought on auto to its result (checked by the local game server), the attack checks
// in their order, refused entries, the match box and the four lists.
#include <gtest/gtest.h>

#include "GuildTest.h"
#include "ReplyState.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "battle/ArenaResultLayer.h"
#include "battle/BattleResultHash.h"
#include "battle/Scene_Game.h"
#include "core/BattleType.h"
#include "core/CountdownClock.h"
#include "core/GameData.h"
#include "engine/base/Clock.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/Basecamp_ArenaTeamSetting.h"
#include "modes/Basecamp_guild.h"
#include "modes/Basecamp_guild_battle.h"
#include "network/NetworkManager.h"

namespace guildtest {
namespace {

using Match = Basecamp_guild_battle;
using hubtest::kFrame;

constexpr int kRival = 50005;  // the sample opponent
// Upper bound for an automatic battle; one that does not end by then fails the test instead of
// running on.
constexpr double kBattleLimit = 900.0;

// Builds one row of guildMatchResult. A row that carries the player's own account is also what
// makes the match window treat the player as having attacked.
Json::Value resultRow(int account, const char* nickname, const char* enemy, int enemyYn,
                      int points) {
  Json::Value row(Json::objectValue);
  row["account"] = account;
  row["nickname"] = nickname;
  row["enemy_nickname"] = enemy;
  row["enemy_yn"] = enemyYn;
  row["match_point"] = points;
  return row;
}

// Adds the match window to the guild fixture. The row helpers read match_, so it has to point at
// the window on screen, also after a battle has replaced the scene.
class GuildMatchTest : public GuildTest {
 protected:
  void SetUp() override {
    // The base set-up runs first, and the pictures are written before any window is built, because
    // the sizes of the buttons come from them and the taps depend on those sizes.
    GuildTest::SetUp();
    // Pictures as drawn, so that rows, buttons and tabs are hit where they are.
    assets_.writePicture("inventory_panel_2.png", 330, 340);
    assets_.writePicture("tab_on.png", 64, 30);
    assets_.writePicture("tab_off.png", 64, 30);
    assets_.writePicture("arena_team_panel.png", 310, 86);
    assets_.writePicture("arena_icon_battle.png", 50, 50);
    assets_.writePicture("arena_revenge.png", 50, 36);
    assets_.writePicture("arena_team_setting.png", 60, 24);
    assets_.writePicture("arena_team_back.png", 250, 70);
    assets_.writePicture("guildwar_barbase.png", 200, 16);
    assets_.writePicture("guildwar_dotedline.png", 310, 28);
    assets_.writePicture("teamsetting_pop_up_board.png", 420, 300);
    assets_.writePicture("icon_close.png", 40, 40);
    assets_.writePicture("common_button.png", 120, 40);
    // With checking on, the battle's report has to satisfy the server, which is why the result
    // hash gets its key before any test fights.
    server_.checkBattleResults(true);
    BattleResultHash::setKey("test-key-012");
  }

  // Opens the guild window and its match through the server.
  Match* openMatch() {
    if (!openGuild()) return nullptr;
    pressGuildButton(Basecamp_guild::Button_GuildMatch);
    match_ = dynamic_cast<Match*>(currentLayer());
    return match_.get();
  }

  // A fresh match window over the guild window, drawn from the stored match.
  Match* redraw() {
    // Tests change the guild fields in GameData and then call this to see them drawn, without a
    // request that would overwrite them. Pointers to the earlier window or its rows must not be
    // used afterwards.
    if (match_) match_->removeFromParent();
    // The guild window lies under the match window and would otherwise compete with it for the
    // taps.
    guild()->setTouchEnabled(false);
    match_ = Match::create();
    if (!match_) return nullptr;
    match_->activity(0);
    settle();
    return match_.get();
  }

  // Rows are children of the scrolled content and carry their index as tag, 0 being the top one.
  engine::Node* row(int k) const {
    return match_->getScrollList()->getContentLayer()->getChildByTag(k);
  }
  size_t rowCount() const { return match_->getScrollList()->getContentLayer()->getChildrenCount(); }
  // The row must exist, since its button is looked up without a check; the tests make sure of a
  // row before tapping.
  void tapAttack(int k) { tap(row(k)->getChildByTag(Match::kAttackButtonTag)); }

  // Null means that something else is on top. The tests use it both ways: to require the popup and
  // to prove that it stayed closed.
  static TeamSettingPopupLayer* teamPopup() {
    return dynamic_cast<TeamSettingPopupLayer*>(currentLayer());
  }

  engine::RefPtr<Match> match_;
};

TEST_F(GuildMatchTest, AGuildBattleIsFoughtOnAutoToItsResultAndTheMatchOpensAgain) {
  prepareBattle();
  GameData* data = GameData::sharedDirector();
  Match* match = openMatch();
  ASSERT_NE(match, nullptr);
  EXPECT_EQ(match->getTab(), Match::Tab_Opponents);
  ASSERT_EQ(rowCount(), 1u);
  // The row names only the opponent until someone has fought it; after the battle the same row
  // reads "Rival One vs Sample Keeper".
  EXPECT_EQ(textsIn(row(0)), "[Lv.22][Rival One]") << "nobody has fought the opponent yet";
  EXPECT_FALSE(match->hasAttacked());

  tapAttack(0);
  TeamSettingPopupLayer* team = teamPopup();
  ASSERT_NE(team, nullptr);
  EXPECT_EQ(team->getMode(), TeamSettingPopupLayer::Mode_Guild);
  // The popup has to come to rest first, or the tap could miss the button at its final place.
  settle();
  tap(team->getButton(TeamSettingPopupLayer::Button_Select));
  ASSERT_TRUE(answered("/guildMatchEnt"));
  EXPECT_EQ(bodiesOf("/guildMatchEnt").at(0)["enemy_account"], kRival);
  EXPECT_EQ(data->battleType, eBattleType_GuildBattle);

  Scene_Game* battle = battleOnAuto();
  ASSERT_NE(battle, nullptr);
  // The entry copies the chosen opponent into guildMatchEnemy, which the battle then uses, so the
  // account and the first monster are checked in the running battle.
  EXPECT_EQ(data->guildMatchEnemy.enemy_account, kRival) << "the battle fights the chosen record";
  EXPECT_EQ(data->guildMatchEnemy.monsters[0].monID, 108);
  ASSERT_TRUE(data->battleAutoOn);
  ASSERT_TRUE(engine::runUntil([battle] { return battle->isEnded(); }, kBattleLimit, kFrame));
  ArenaResultLayer* result = nullptr;
  // The result layer may appear some frames after the battle reports its end, so the frames go on
  // until the cast succeeds. The lambda captures by reference in order to hand the layer out.
  ASSERT_TRUE(pumpUntil([&] {
    result = dynamic_cast<ArenaResultLayer*>(battle->getResultLayer());
    return result != nullptr;
  }));
  ASSERT_TRUE(answered("/guildMatchResult"));
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0)
      << "the server accepted the guild battle's result";
  const Json::Value reported = bodiesOf("/guildMatchResult").at(0);
  // The battle may be won or lost. The test takes the outcome from the report and requires the
  // result screen, the result row and the points to agree with it.
  const bool won = reported["clear_yn"].asInt() == 1;
  EXPECT_EQ(result->getType(), won ? ArenaResultLayer::kGuildWin : ArenaResultLayer::kGuildLose);

  // Back in the hub, the guild window asks for the match again and slides it in.
  ASSERT_TRUE(engine::runUntil([result] { return result->isSequenceDone(); }, 10.0, kFrame));
  // Cleared before the return to the hub, so the counts below cover only what follows: one
  // /guildMatchInfo and, after the refused second attack, no /guildMatchEnt.
  server_.clearReceived();
  tap(result->getButton());
  Match* again = nullptr;
  ASSERT_TRUE(pumpUntil([&] {
    again = dynamic_cast<Match*>(currentLayer());
    return again != nullptr;
  }));
  settle();
  // row and rowCount read match_, which still refers to the window from before the battle until it
  // is set here.
  match_ = again;
  EXPECT_EQ(countOf("/guildMatchInfo"), 1);
  EXPECT_TRUE(again->hasAttacked());
  EXPECT_EQ(textsIn(row(0)), "[Lv.22][Rival One vs Sample Keeper]");
  const std::string own = textsIn(again->getListPanel());
  EXPECT_NE(own.find("[Rival One]"), std::string::npos) << own;
  again->drawList(Match::Tab_Results);
  ASSERT_EQ(rowCount(), 1u);
  // A win is worth 3 points plus the reported mon_cnt, a loss nothing: with mon_cnt 4 the row must
  // end in T88(+7), after a loss in T89(0).
  const int points = won ? 3 + reported["mon_cnt"].asInt() : 0;
  EXPECT_EQ(textsIn(row(0)),
            won ? "[Sample Keeper][vs][Rival One][T88(+" + std::to_string(points) + ")]"
                : std::string("[Sample Keeper][vs][Rival One][T89(0)]"));

  // A second attack in the same match is refused without a request.
  again->drawList(Match::Tab_Opponents);
  tapAttack(0);
  EXPECT_EQ(popupTexts(), "[T313]");
  tapPopupButton(kPopupTagOk);
  EXPECT_EQ(countOf("/guildMatchEnt"), 0);
}

TEST_F(GuildMatchTest, TheAttackChecksRunInTheirOrder) {
  ASSERT_NE(openMatch(), nullptr);
  GameData* data = GameData::sharedDirector();
  struct Case {
    const char* name;
    int status;
    int left;  // seconds left in the phase
    bool attacked;
    const char* message;  // empty: the team popup opens
  };
  // Cases with two reasons to refuse fix the order. Status 0 with time left gives T318 even after
  // an attack, status 1 with no time left gives T319 even after an attack, and T313 comes last.
  // Status 0 with its time run out lets the attack through.
  const Case cases[] = {
      {"before the match, time left", 0, 100, false, "[T318]"},
      {"before the match comes first", 0, 100, true, "[T318]"},
      {"running, time out", 1, -5, false, "[T319]"},
      {"running out comes before attacked", 1, -5, true, "[T319]"},
      {"running, already attacked", 1, 100, true, "[T313]"},
      {"before the match, waited out", 0, -5, false, ""},
      {"running, first attack", 1, 100, false, ""},
      {"settled season", 2, -5, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->guildSeason["status"] = c.status;
    data->guildSeason["remain_sec"] = c.left;
    // The time left is counted from the moment the season data arrived, so stamping it now makes
    // c.left the actual remainder; -5 is a phase that ended five seconds ago.
    data->guildSeasonRecvTime = CountdownClock::nowSeconds();
    // The list starts empty in each case, so an attack entered for one case cannot make the next
    // count as attacked.
    data->guildMatchResult = Json::Value(Json::arrayValue);
    if (c.attacked) {
      data->guildMatchResult.append(
          resultRow(data->userInfo.account, "Sample Keeper", "Rival One", 0, 4));
    }
    Match* match = redraw();
    ASSERT_NE(match, nullptr);
    tapAttack(0);
    // An empty message marks the cases in which nothing stands in the way and the team popup
    // opens.
    if (*c.message) {
      EXPECT_EQ(popupTexts(), c.message);
      tapPopupButton(kPopupTagOk);
      EXPECT_EQ(currentLayer(), match);
      continue;
    }
    TeamSettingPopupLayer* team = teamPopup();
    ASSERT_NE(team, nullptr) << "the team popup opens";
    // The window notes the opponent when the popup opens, before any request, so that the later
    // entry knows whom to name.
    EXPECT_EQ(match->getEnemyAccount(), kRival);
    settle();
    tap(team->getButton(TeamSettingPopupLayer::Button_Close));
    settle();
    EXPECT_EQ(currentLayer(), match) << "the popup closed back onto the window";
  }
  // A touch on the attack button that drags the list down and back is no attack.
  engine::Node* button = row(0)->getChildByTag(Match::kAttackButtonTag);
  // A node's position is relative to its parent, while touches are given in world coordinates,
  // hence the conversion through the parent.
  const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(1, at);
  runFor(0.05);
  // The finger moves 30 points down and is then back exactly where it began. Start and release
  // alone would look like a tap, so the window has to remember the drag in between; the short runs
  // give it frames to notice each step.
  touches->touchMoved(1, at + engine::Vec2(0, -30));
  runFor(0.05);
  touches->touchMoved(1, at);
  runFor(0.05);
  touches->touchEnded(1, at);
  settle();
  EXPECT_EQ(teamPopup(), nullptr);
  EXPECT_EQ(popupTexts(), "");
  // The log is not cleared during this test, so this also covers the cases above: opening the team
  // popup and closing it again enters no battle.
  EXPECT_EQ(countOf("/guildMatchEnt"), 0);
}

TEST_F(GuildMatchTest, ARefusedEntryShowsItsReasonAndStartsNoBattle) {
  Match* match = openMatch();
  ASSERT_NE(match, nullptr);
  struct Case {
    int state;
    const char* texts;
  };
  // States 1 to 4 each have a text of their own. State 7 stands for the states without one, where
  // the popup shows plain words instead.
  const Case cases[] = {
      {1, "[T312]"}, {2, "[T313]"}, {3, "[T314]"}, {4, "[T315]"}, {7, "[refused]"}};
  int entries = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    server_.setReply("/guildMatchEnt", ReplyState::stateOnly(c.state));
    tapAttack(0);
    TeamSettingPopupLayer* team = teamPopup();
    ASSERT_NE(team, nullptr);
    settle();
    tap(team->getButton(TeamSettingPopupLayer::Button_Select));
    // The server's log grows over the cases, so the expected count rises with it, from 1 for the
    // first refusal to 5 for the last.
    ASSERT_TRUE(answered("/guildMatchEnt", ++entries));
    EXPECT_EQ(popupTexts(), c.texts);
    tapPopupButton(kPopupTagOk);
    EXPECT_EQ(currentLayer(), match) << "no battle";
    // The opponent is taken over only with an accepted entry; after a refusal the account stays 0
    // and no opponent is left behind for a later battle.
    EXPECT_EQ(GameData::sharedDirector()->guildMatchEnemy.enemy_account, 0);
  }
}

TEST_F(GuildMatchTest, TheMatchBoxShowsTheScoreAndTheRecordWithoutDividingByZero) {
  ASSERT_NE(openMatch(), nullptr);
  GameData* data = GameData::sharedDirector();
  struct Case {
    const char* name;
    int own;
    int rival;
    float leaderX;  // on the 200-wide bar
    int wins, losses, draws;
    const char* rate;
  };
  // The rate is wins over all games, draws included, cut to a whole percentage: 1 win, 1 loss and
  // 1 draw give 33%, 2 wins alone 100%, and no games at all 0%. The marker stands at 10 when the
  // own guild leads, at 190 when it is behind and in the middle, 100, when level.
  const Case cases[] = {
      {"leading, no games", 9, 3, 10.0f, 0, 0, 0, "[T90][0%]"},
      {"behind, a third won", 1, 4, 190.0f, 1, 1, 1, "[T90][33%]"},
      {"level", 5, 5, 100.0f, 2, 0, 0, "[T90][100%]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->guildMatchInfo["match_point"] = c.own;
    data->guildMatchInfo["target_match_point"] = c.rival;
    data->myGuildRank["g_match_win"] = c.wins;
    data->myGuildRank["g_match_lose"] = c.losses;
    data->myGuildRank["g_match_draw"] = c.draws;
    Match* match = redraw();
    ASSERT_NE(match, nullptr);
    EXPECT_NE(textsIn(match->getInfoLayer()).find(c.rate), std::string::npos);
    const std::string box = textsIn(match->getMatchBox());
    EXPECT_NE(
        box.find("[" + std::to_string(c.own) + " Points][" + std::to_string(c.rival) + " Points]"),
        std::string::npos)
        << box;
    // The marker is the child with tag 0 of the bar's sprite, so its x is measured along the bar
    // and not across the box.
    engine::Node* leader = nullptr;
    for (engine::Node* child : match->getMatchBox()->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      if (sprite && sprite->getTextureName() == "guildwar_barbase.png")
        leader = sprite->getChildByTag(0);
    }
    ASSERT_NE(leader, nullptr);
    EXPECT_FLOAT_EQ(leader->getPositionX(), c.leaderX);
  }
  // The countdown never goes below zero and puts the days first.
  data->guildSeason["status"] = 1;
  // 90061 seconds are 86400 + 3600 + 60 + 1, so each part of the label shows a 1: one day and
  // 01:01:01.
  data->guildSeason["remain_sec"] = 90061;
  Match* match = redraw();
  ASSERT_NE(match, nullptr);
  // Stamped after the redraw, so the time that passes while the window settles is not taken off.
  // One frame is then enough for the label to be written anew.
  data->guildSeasonRecvTime = CountdownClock::nowSeconds();
  engine::runFrames(1, kFrame);
  EXPECT_EQ(match->getTimerLabel()->getString(), "T74 1T52 01:01:01");
  // Goes 50 seconds past the end, where an unguarded countdown would turn negative.
  engine::Clock::getInstance()->advance(90061 + 50);
  runFor(0.1);
  EXPECT_EQ(match->getTimerLabel()->getString(), "T74 0T52 00:00:00");
}

TEST_F(GuildMatchTest, WithoutAMatchTheBoxShowsOnlyItsPicture) {
  struct Case {
    int state;
    const char* picture;
  };
  const Case cases[] = {{1, "no_participation.png"}, {2, "unearned_win.png"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // The reply is set before the window opens, because the opening itself sends the request. A
    // reply with only a state brings no match data to draw.
    server_.setReply("/guildMatchInfo", ReplyState::stateOnly(c.state));
    Match* match = openMatch();
    ASSERT_NE(match, nullptr) << "the window opens without a match";
    std::vector<std::string> pictures;
    for (engine::Node* child : match->getMatchBox()->getChildren()) {
      auto* sprite = dynamic_cast<engine::Sprite*>(child);
      // The box's own frame pieces aside.
      if (sprite && sprite->getTextureName().rfind("box_moninfo", 0) != 0)
        pictures.push_back(sprite->getTextureName());
    }
    EXPECT_EQ(pictures, std::vector<std::string>{c.picture}) << "no score bar, no names";
    // There is no timer label at all without a match, so code that uses it has to allow for null.
    EXPECT_EQ(match->getTimerLabel(), nullptr);
    EXPECT_FALSE(match->hasAttacked());
    match->removeFromParent();
    match_ = nullptr;
  }
}

TEST_F(GuildMatchTest, EachTabListsItsRowsFromTheTopDown) {
  ASSERT_NE(openMatch(), nullptr);
  GameData* data = GameData::sharedDirector();
  const int me = data->userInfo.account;
  // The three rows cover the sign of the points: 5 is shown as T88(+5), while 0 and -2 both come
  // out as T89(0).
  data->guildMatchResult = Json::Value(Json::arrayValue);
  data->guildMatchResult.append(resultRow(me, "Sample Keeper", "Rival One", 0, 5));
  data->guildMatchResult.append(resultRow(30003, "Mate", "Rival Two", 1, 0));
  data->guildMatchResult.append(resultRow(30004, "Other", "Rival Three", 0, -2));
  Json::Value records(Json::arrayValue);
  // Outcomes 1 to 4 each have their word; 9 is unknown and must leave just the points, (+90).
  // Outcome 2 gets 0 points, which are shown without a plus sign.
  for (int outcome : {1, 2, 3, 4, 9}) {
    Json::Value record(Json::objectValue);
    record["g_nm"] = "Ours";
    record["target_g_nm"] = "Theirs";
    record["match_result"] = outcome;
    record["g_rank_point"] = outcome == 2 ? 0 : outcome * 10;
    records.append(record);
  }
  data->guildSeasonRecord = records;
  // Left empty on purpose, so the member tab shows that a list without rows still works and keeps
  // the least height.
  data->guildMemberRank = Json::Value(Json::arrayValue);
  // An opponent with two known monsters in slots 0 and 2, fought by a guild mate.
  GuildBattleInfo& rival = data->guildMatchEnemies[kRival];
  rival.account = 30003;
  rival.nickname = "Mate";
  // The slots are emptied first, so the cards that show are exactly the two set below.
  for (CustomMonsterData& monster : rival.monsters) monster.monID = 0;
  rival.monsters[0].monID = 108;
  rival.monsters[2].monID = 108;
  Match* match = redraw();
  ASSERT_NE(match, nullptr);

  std::vector<float> cardsAt;
  for (engine::Node* child : row(0)->getChildren()) {
    if (dynamic_cast<MonsterBox*>(child)) cardsAt.push_back(child->getPositionX());
  }
  // Cards keep the place of their slot: slots lie 47 points apart from 32 on, so slot 2 is at 32 +
  // 2 * 47 = 126 and the empty slot 1 leaves a gap.
  EXPECT_EQ(cardsAt, (std::vector<float>{32.0f, 126.0f})) << "only the valid slots show";
  EXPECT_EQ(textsIn(row(0)), "[Lv.22][Rival One vs Mate]");
  // The button keeps its tag but changes its picture once a guild mate has fought the opponent, so
  // taps find it either way.
  auto* revenge = dynamic_cast<engine::Sprite*>(row(0)->getChildByTag(Match::kAttackButtonTag));
  ASSERT_NE(revenge, nullptr);
  EXPECT_EQ(revenge->getTextureName(), "arena_revenge.png");

  struct TabCase {
    int tab;
    float rowHeight;
    std::vector<std::string> rows;
  };
  const TabCase tabs[] = {
      {Match::Tab_Results,
       30.0f,
       {"[Sample Keeper][vs][Rival One][T88(+5)]", "[Mate][vs][Rival Two][T89(0)]",
        "[Other][vs][Rival Three][T89(0)]"}},
      {Match::Tab_SeasonRecord,
       30.0f,
       {"[Ours][vs][Theirs][T88(+10)]", "[Ours][vs][Theirs][T89(0)]",
        "[Ours][vs][Theirs][T284(+30)]", "[Ours][vs][Theirs][T285(+40)]",
        "[Ours][vs][Theirs][(+90)]"}},
      {Match::Tab_MemberRank, 30.0f, {}},
  };
  for (const TabCase& c : tabs) {
    SCOPED_TRACE(c.tab);
    match->drawList(c.tab);
    EXPECT_EQ(match->getTab(), c.tab);
    ASSERT_EQ(rowCount(), c.rows.size());
    // The content is never lower than 242. Five rows need only 5 * 30 = 150, so 242 applies; with
    // nine rows, 270 would.
    const float height = std::max(242.0f, c.rows.size() * c.rowHeight);
    EXPECT_FLOAT_EQ(match->getScrollList()->getContentLayerSize().height, height);
    for (size_t k = 0; k < c.rows.size(); ++k) {
      EXPECT_EQ(textsIn(row(static_cast<int>(k))), c.rows[k]);
      // A row's y is its lower edge, counted down from the top of the content: at height 242 the
      // first row is at 212 and the fifth at 92. Short lists therefore hang from the top.
      EXPECT_FLOAT_EQ(row(static_cast<int>(k))->getPositionY(), height - (k + 1) * c.rowHeight);
    }
  }
  // Tab 7 is the opponents; the tab shown again keeps its rows.
  match->drawList(7);
  EXPECT_EQ(match->getTab(), Match::Tab_Opponents);
  engine::Node* first = row(0);
  match->drawList(Match::Tab_Opponents);
  // The same pointer before and after proves that the row was kept and not rebuilt with equal
  // contents.
  EXPECT_EQ(row(0), first);
}

TEST_F(GuildMatchTest, TheTeamIsEditedInPlaceAndSavedWithTheServer) {
  Match* match = openMatch();
  ASSERT_NE(match, nullptr);
  tap(match->getTeamButton());
  settle();
  ASSERT_TRUE(match->isTeamEditing());
  Basecamp_ArenaTeamSetting* editor = match->getEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->getKind(), Basecamp_ArenaTeamSetting::Kind_GuildMatch);
  // Tabs and rows take no touches while the editor is open.
  match->getListPanel()->setVisible(true);
  tap(match->getListPanel()->getChildByTag(Match::Tab_Results));
  EXPECT_EQ(match->getTab(), Match::Tab_Opponents);

  // Completing needs a team the editor accepts, so this is checked first; otherwise the missing
  // request below would be hard to explain.
  ASSERT_TRUE(editor->canComplete());
  tap(editor->getCompleteButton());
  ASSERT_TRUE(answered("/guildMatchTeam"));
  settle();
  EXPECT_FALSE(match->isTeamEditing());
  // The editor is gone once the save is answered, so the pointer taken above must not be used from
  // here on.
  EXPECT_EQ(match->getEditor(), nullptr);
  EXPECT_TRUE(match->getInfoLayer()->isVisible());
  const Json::Value saved = bodiesOf("/guildMatchTeam").at(0);
  EXPECT_EQ(saved["mon_leader"], 1);
  int cards = 0;
  // Only the monster cards are counted, as the panel may have other children. Five cards mean that
  // no member was lost on the way through the editor and the server.
  for (engine::Node* child : match->getTeamPanel()->getChildren()) {
    if (dynamic_cast<MonsterBox*>(child)) ++cards;
  }
  EXPECT_EQ(cards, 5) << "the team panel shows the saved team";
}

}  // namespace
}  // namespace guildtest
