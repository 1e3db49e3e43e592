// The arena's opponent screen as the player meets it: the hub, the arena window's fight
// button, the lists of the local game server's replies, a fight or a revenge confirmed
// in the team-choice popup and fought on auto to the arena result, the server checking
// the result; the refusals that start no battle; the swap to the defence-team editor.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "basecamp/BasecampBadge.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/Scene_Basecamp.h"
#include "basecamp/TeamSettingPopupLayer.h"
#include "battle/ArenaResultLayer.h"
#include "battle/Scene_Game.h"
#include "core/BattleType.h"
#include "core/GameData.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/ArenaTest.h"
#include "modes/Basecamp_Arena.h"
#include "modes/Basecamp_ArenaEnemyList.h"
#include "modes/Basecamp_ArenaTeamSetting.h"
#include "network/NetworkManager.h"

namespace modestest {
namespace {

using EnemyList = Basecamp_ArenaEnemyList;
constexpr long kBattleSeed = 7;
// The bound on the whole fight, far above the 10.0 allowed for the battle scene to appear.
constexpr double kBattleLimit = 900.0;
constexpr int kOpponent = 30003;       // the sample opponent list's one opponent
constexpr int kDefenceRecord = 40004;  // the sample defence record

// Builds a row for the search reply. Rows differ in account, nickname and a rating derived from
// the account, so 50005 gets 1005 and 20002 gets 1002.
Json::Value opponentRow(int account, const char* nickname) {
  Json::Value row(Json::objectValue);
  row["enemy_account"] = account;
  row["nickname"] = nickname;
  row["party_nm"] = "team";
  row["lv"] = 10;
  row["rating"] = 1000 + account % 100;
  return row;
}

class ArenaEnemyListTest : public ArenaTest {
 protected:
  // Opens the list through the arena window's fight button and keeps it in list_, which the other
  // helpers read, so this has to run first. The result is null when the screen that opened is not
  // the opponent list; callers assert on it.
  EnemyList* openList(int defenceLosses = 0, int remainSeconds = 86000) {
    list_ = dynamic_cast<EnemyList*>(
        openScreen(Basecamp_Arena::Button_Fight, defenceLosses, remainSeconds));
    return list_.get();
  }
  // A card's tag is its position in the shown list, counted from 0, not the account it stands for.
  engine::Node* card(int index) const {
    return list_->getScrollList()->getContentLayer()->getChildByTag(index);
  }
  std::vector<std::string> nicknames() const {
    std::vector<std::string> names;
    for (engine::Node* shown : list_->getScrollList()->getContentLayer()->getChildren()) {
      // The user data is an untyped pointer and the cast is unchecked, so this holds only while
      // every child of the content layer is a card carrying an ArenaBattleInfo.
      names.push_back(static_cast<ArenaBattleInfo*>(shown->getUserData())->nickname);
    }
    return names;
  }
  // Taps the fight child of the card, then the popup's select button.
  void confirmFight(int index) {
    engine::Node* shown = card(index);
    // A failed assertion leaves only this helper, not the test that called it; the test goes on to
    // its own checks.
    ASSERT_NE(shown, nullptr);
    tap(shown->getChildByTag(EnemyList::kFightTag));
    auto* popup =
        dynamic_cast<TeamSettingPopupLayer*>(CommonLayer::getRunningScene()->getCurrentLayer());
    ASSERT_NE(popup, nullptr) << "the team-choice popup";
    EXPECT_EQ(popup->getMode(), TeamSettingPopupLayer::Mode_Arena);
    tap(popup->getButton(TeamSettingPopupLayer::Button_Select));
  }
  void TearDown() override {
    // Drops the reference before the base class tears down, so that the fixture does not keep the
    // layer alive beyond it.
    list_ = nullptr;
    ArenaTest::TearDown();
  }

  engine::RefPtr<EnemyList> list_;
};

// One way into a fight: the losses and tab that lead to the card, the account the entry request
// must name, the paths of the entry and result requests, and whether the game data must mark the
// fight as a revenge.
struct FightCase {
  const char* name;
  int losses;
  int tab;
  int account;
  const char* entry;
  const char* result;
  bool revenge;
};

class ArenaFightTest : public ArenaEnemyListTest,
                       public ::testing::WithParamInterface<FightCase> {};

TEST_P(ArenaFightTest, IsEnteredFoughtOnAutoAndItsResultAcceptedByTheServer) {
  const FightCase& c = GetParam();
  // The sample defence record is a lost one, open for a revenge.
  Scene_Game::registerScenes();
  // Seed and auto mode are set before the fight is entered: the seed applies to the next battle,
  // and auto play lets it reach its end with no further taps.
  Scene_Game::setNextBattleSeed(kBattleSeed);
  GameData::sharedDirector()->setBattleAutoOn(true);
  ASSERT_NE(openList(c.losses), nullptr);
  // The list opens on the opponents' tab, so only another tab needs a tap. Switching to the
  // defence records sends /arenaCheck, and its reply is awaited before a card is used.
  if (c.tab != EnemyList::Tab_Opponents) {
    tap(list_->getListPanel()->getChildByTag(c.tab));
    ASSERT_TRUE(replied("/arenaCheck", 1));
    runFor(0.1);
  }
  EXPECT_EQ(list_->getTab(), c.tab);
  confirmFight(0);
  ASSERT_TRUE(replied(c.entry, 1));
  const std::vector<Json::Value> entries = bodiesOf(c.entry);
  ASSERT_EQ(entries.size(), 1u);
  // The request has to carry the account of the tapped card: 30003 for the opponent, 40004 for the
  // defence record.
  EXPECT_EQ(entries[0]["enemy_account"].asInt(), c.account);

  // Filled in by the polling lambda once the running scene is a battle; the later waits and checks
  // use the same pointer.
  Scene_Game* battle = nullptr;
  ASSERT_TRUE(engine::runUntil(
      [&battle] {
        battle = dynamic_cast<Scene_Game*>(CommonLayer::getRunningScene());
        return battle != nullptr;
      },
      10.0, hubtest::kFrame));
  const GameData* data = GameData::sharedDirector();
  EXPECT_EQ(data->battleType, eBattleType_Arena);
  EXPECT_EQ(data->arenaRevenge, c.revenge);
  EXPECT_EQ(data->arenaBattleEnemy.account, c.account);
  ASSERT_TRUE(
      engine::runUntil([battle] { return battle->isEnded(); }, kBattleLimit, hubtest::kFrame));
  // The end of the fight and the result layer are awaited separately, since isEnded() alone does
  // not show that the result was sent and answered.
  ASSERT_TRUE(pumpUntil(
      [battle] { return dynamic_cast<ArenaResultLayer*>(battle->getResultLayer()) != nullptr; }));
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0)
      << "the server accepted the result";
  const std::vector<Json::Value> results = bodiesOf(c.result);
  ASSERT_EQ(results.size(), 1u);
  // Either outcome passes; what counts is that the report agrees with the battle, 1 for a win and
  // 0 for anything else.
  EXPECT_EQ(results[0]["clear_yn"].asInt(),
            battle->getOutcome() == Scene_Game::kOutcomeWin ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    FromTheList, ArenaFightTest,
    ::testing::Values(FightCase{"Opponent", 0, EnemyList::Tab_Opponents, kOpponent,
                                "/arenaBattleEnt", "/arenaBattleResult", false},
                      FightCase{"Revenge", 2, EnemyList::Tab_Defences, kDefenceRecord,
                                "/arenaRevengeEnt", "/arenaRevengeResult", true}),
    [](const ::testing::TestParamInfo<FightCase>& info) { return std::string(info.param.name); });

// One refused entry. The message serves twice: as the err_msg of a prepared reply when state is
// not 0, and as the exact popup text expected. entries is how many entry requests may reach the
// server, 0 when the client refuses by itself.
struct RefusalCase {
  const char* name;
  int remainSeconds;
  int state;  // of the entry reply; 0 keeps the sample
  const char* message;
  int entries;
  bool withdrawn;  // the server stops offering the opponent once the list is drawn
};

class ArenaRefusalTest : public ArenaEnemyListTest,
                         public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ArenaRefusalTest, ShowsItsMessageAndStartsNoBattle) {
  const RefusalCase& c = GetParam();
  if (c.state != 0) {
    Json::Value refused(Json::objectValue);
    refused["RESULT"]["state"] = c.state;
    refused["RESULT"]["err_msg"] = c.message;
    server_.setReply("/arenaBattleEnt", refused);
  }
  ASSERT_NE(openList(0, c.remainSeconds), nullptr);
  // This has to follow openList: the card must already be drawn for confirmFight to tap it. The
  // emptied search reply then makes the local server refuse the entry in its own words, as state
  // is 0 and no refusal was prepared.
  if (c.withdrawn) {
    Json::Value search = server_.sampleReply("/arenaBattleSearch");
    search["ARENA_BATTLE_ENEMY"] = Json::Value(Json::arrayValue);
    server_.setReply("/arenaBattleSearch", search);
  }
  confirmFight(0);
  // With no request expected there is no reply to wait for; the run below then gives a wrongly
  // sent one time to show up in the count.
  if (c.entries > 0) {
    ASSERT_TRUE(replied("/arenaBattleEnt", c.entries));
  }
  runFor(0.5);
  EXPECT_EQ(countOf("/arenaBattleEnt"), c.entries);
  EXPECT_EQ(popupText(), c.message);
  EXPECT_EQ(dynamic_cast<Scene_Game*>(CommonLayer::getRunningScene()), nullptr);
  EXPECT_TRUE(list_->isRunning()) << "the player stays on the list";
}

INSTANTIATE_TEST_SUITE_P(
    OfAnEntry, ArenaRefusalTest,
    ::testing::Values(RefusalCase{"SeasonOverByTheLocalClock", 0, 0, "T86", 0, false},
                      RefusalCase{"SeasonOverByTheServer", 86000, 1, "T86", 1, false},
                      RefusalCase{"ServerReason", 86000, 7, "too many fights today", 1, false},
                      RefusalCase{"OpponentNoLongerOffered", 86000, 0, "no such opponent", 1,
                                  true}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) { return std::string(info.param.name); });

// The search reply holds accounts 50005, 30003, 20002 and 50005 again; the list must show 20002,
// 30003 and 50005, sorted and with the repeat dropped. All replies are replaced before the list is
// opened.
TEST_F(ArenaEnemyListTest, TheListsShowOneCardPerAccountInAccountOrderAndTheRecordWithoutFights) {
  Json::Value search = server_.sampleReply("/arenaBattleSearch");
  Json::Value rows(Json::arrayValue);
  rows.append(opponentRow(50005, "Late"));
  rows.append(search["ARENA_BATTLE_ENEMY"][0]);
  rows.append(opponentRow(20002, "Early"));
  rows.append(opponentRow(50005, "Late again"));
  search["ARENA_BATTLE_ENEMY"] = rows;
  server_.setReply("/arenaBattleSearch", search);
  // The player's own row without a fight this season.
  Json::Value rank = server_.sampleReply("/arenaRank");
  // With no wins and no losses the win rate would divide by zero; the record must show 0% instead.
  rank["ARENA_RANK"][1]["win"] = 0;
  rank["ARENA_RANK"][1]["lose"] = 0;
  server_.setReply("/arenaRank", rank);

  Json::Value check = server_.sampleReply("/arenaCheck");
  // State 0 takes away the revenge that the sample record otherwise offers, as the revenge fight
  // above uses it.
  check["ARENA_DEFENCE"][0]["battle_state"] = 0;
  server_.setReply("/arenaCheck", check);

  ASSERT_NE(openList(3), nullptr);
  std::vector<int> accounts;
  for (engine::Node* shown : list_->getScrollList()->getContentLayer()->getChildren()) {
    accounts.push_back(static_cast<ArenaBattleInfo*>(shown->getUserData())->account);
    EXPECT_NE(shown->getChildByTag(EnemyList::kFightTag), nullptr);
  }
  EXPECT_EQ(accounts, (std::vector<int>{20002, kOpponent, 50005}));
  std::string record;
  collectTexts(list_->getInfoLayer(), record);
  EXPECT_NE(record.find("0%"), std::string::npos) << record;
  EXPECT_EQ(list_->getBadge()->getText(), "3");

  // Tapping a card beside its fight icon does nothing.
  const engine::Node* first = card(0);
  // The point is in the card's own coordinates and is converted to world space for the dispatcher.
  // A popup would have become the current layer.
  engine::TouchDispatcher::getInstance()->tap(first->convertToWorldSpace({20.0f, 60.0f}));
  runFor(0.1);
  EXPECT_EQ(CommonLayer::getRunningScene()->getCurrentLayer(), list_.get());

  // The defence records ask for the unseen losses once per switch to their tab.
  engine::Node* panel = list_->getListPanel();
  tap(panel->getChildByTag(EnemyList::Tab_Defences));
  ASSERT_TRUE(replied("/arenaCheck", 1));
  // A second tap on the tab already shown must not ask again, so the count stays at 1. Leaving for
  // the attacks and coming back is a new switch and brings it to 2.
  tap(panel->getChildByTag(EnemyList::Tab_Defences));
  runFor(0.2);
  EXPECT_EQ(countOf("/arenaCheck"), 1);
  // A defence record already revenged: no revenge button.
  EXPECT_EQ(nicknames(), (std::vector<std::string>{"Night Owl"}));
  EXPECT_EQ(card(0)->getChildByTag(EnemyList::kFightTag), nullptr);
  tap(panel->getChildByTag(EnemyList::Tab_Attacks));
  EXPECT_EQ(nicknames(), (std::vector<std::string>{"Top Tamer"}));
  EXPECT_EQ(card(0)->getChildByTag(EnemyList::kFightTag), nullptr);
  tap(panel->getChildByTag(EnemyList::Tab_Defences));
  ASSERT_TRUE(replied("/arenaCheck", 2));
}

TEST_F(ArenaEnemyListTest, TheTeamButtonSwapsInTheEditorAndASaveSwapsBack) {
  ASSERT_NE(openList(), nullptr);
  tap(list_->getTeamButton());
  runFor(0.6);
  ASSERT_TRUE(list_->isEditorOpen());
  Basecamp_ArenaTeamSetting* editor = list_->getEditor();
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->getKind(), Basecamp_ArenaTeamSetting::Kind_Arena);
  // The monster list is a single shared instance that is moved, not created: it hangs under the
  // right panel while the editor is open and must have no parent once it closes.
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getParent(), list_->getRightPanel());
  EXPECT_FALSE(list_->getInfoLayer()->isVisible());
  EXPECT_FALSE(list_->getListPanel()->isVisible());

  // The list's close corner swaps back without a save.
  list_->callback_twoFrameLayer(MonsterInvenLayer::Report_Close, 0, nullptr);
  runFor(0.6);
  EXPECT_FALSE(list_->isEditorOpen());
  EXPECT_EQ(list_->getEditor(), nullptr);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getParent(), nullptr);
  EXPECT_TRUE(list_->getInfoLayer()->isVisible());
  // No save has been sent so far, so the one reply awaited below can only belong to the complete
  // button.
  EXPECT_EQ(countOf("/arenaTeam"), 0);

  // A save accepted by the server swaps back too.
  tap(list_->getTeamButton());
  runFor(0.6);
  // The first editor was dropped on closing, so the pointer is fetched again after the second
  // opening.
  ASSERT_NE(list_->getEditor(), nullptr);
  tap(list_->getEditor()->getCompleteButton());
  ASSERT_TRUE(replied("/arenaTeam", 1));
  runFor(0.6);
  EXPECT_FALSE(list_->isEditorOpen());
  EXPECT_EQ(list_->getTeamHolder()->getChildrenCount(), 6u) << "the caption and five slots";
}

}  // namespace
}  // namespace modestest
