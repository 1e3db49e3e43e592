// The laboratory's evolution screen as the player meets it, against the local game
// server: an evolution through touches that is staged and leaves the evolved monster in
// the list, the slots that take a material by placeholder or by id, the automatic
// materials, the level and cost checks before asking, a refused evolution checked again,
// and the server's own evolution answer.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "KeptMonsters.h"
#include "LabReply.h"
#include "LabScreenTest.h"
#include "basecamp/BasecampLabEvolution.h"
#include "basecamp/Basecamp_Directing.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/PopupManager.h"
#include "network/NetworkManager.h"
#include "network/NetworkParser.h"

namespace basecamptest {
namespace {

using Evolution = BasecampLabEvolution;

// The cases pin the edges of the rule. Slots 5001, 5002, 5003 and 5006 act as placeholders and go
// by the monster's kind: kinds 1 and 4 fit, kinds 0 and 5 do not. Slot 5007 lies past them and is
// a plain id, so it refuses 101 and takes 5007. A slot with a plain id ignores the kind, which is
// why 104 with kind 5 still fits slot 104.
TEST(EvolutionSlots, APlaceholderTakesAnyBattlerAndOtherSlotsTheirOwnId) {
  struct Case {
    int slotId;
    int monId;
    int monCha;
    bool takes;
  };
  const Case cases[] = {
      {5001, 101, 1, true},  {5006, 104, 4, true},  {5003, 110, 5, false},
      {5002, 107, 0, false}, {101, 101, 1, true},   {101, 104, 1, false},
      {5007, 101, 1, false}, {5007, 5007, 0, true}, {104, 104, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slotId << " monster " << c.monId);
    EXPECT_EQ(Evolution::slotAccepts(c.slotId, c.monId, c.monCha), c.takes);
  }
}

// Beside the sample player's six monsters (all on teams, seq 1 locked): seq 7 a 101 at
// its highest level 20, 8 a 101 at level 1, 9 a 104, 10 a 102 and 11 a 103, on no team.
class EvolutionTest : public LabScreenTest {
 protected:
  // Returns the login by value, so a test can append further monsters or change the player before
  // the lab is opened with it.
  Json::Value evolutionLogin() const {
    Json::Value login = loginReply();
    for (const Json::Value& row :
         {monsterRecord(7, 101, 20), monsterRecord(8, 101, 1), monsterRecord(9, 104, 3),
          monsterRecord(10, 102, 2), monsterRecord(11, 103, 2)}) {
      login["USR_MON"].append(row);
    }
    return login;
  }

  // The cast gives null when the opened tab is not the evolution screen, so callers assert the
  // result before using it.
  Evolution* openEvolution(const Json::Value& login) {
    openLab(login);
    return dynamic_cast<Evolution*>(openTab(Basecamp_Lab::Tab_Evolution));
  }

  Evolution* screen() const { return dynamic_cast<Evolution*>(screen_.get()); }

  // The short run gives the touch and the popup it opens time to be handled before the caller
  // reads the popup.
  void tapEvolve() {
    tap(screen()->getEvolveButton());
    runFor(0.3);
  }

  // The card of a seq as the list reports it.
  void report(int seq) {
    // Calls the screen's callback directly instead of touching the list, so a step checks the
    // screen's answer with no touch or frame in between.
    screen()->callback_twoFrameLayer(MonsterInvenLayer::Report_CardTapped, seq,
                                     MonsterInvenLayer::getInstance()->getCard(seq));
  }

  // The sample player's teams are filled, so the cost cases clear them first. Pages and decks are
  // separate stores, and both must be zeroed or a leftover team would count in a case that means
  // to test another one.
  static void emptyTeams() {
    PartyInfo& parties = GameData::sharedDirector()->partyInfo;
    for (PartyData& page : parties.pages)
      std::fill(std::begin(page.monsters), std::end(page.monsters), 0);
    for (PartyData2& deck : parties.decks)
      std::fill(std::begin(deck.monsters), std::end(deck.monsters), 0);
  }
};

TEST_F(EvolutionTest, AnEvolutionThroughTouchesIsStagedAndEndsWithTheEvolvedMonsterInTheList) {
  Evolution* evolution = openEvolution(evolutionLogin());
  ASSERT_NE(evolution, nullptr);
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  EXPECT_EQ(list->getInventoryType(), MonsterInvenLayer::Inven_EvolutionBase);

  // With no base chosen, the first tap picks the base and turns the list over to materials.
  // Monster 7 is at level 20, the highest for a 101.
  ASSERT_TRUE(tapListCard(7));
  ASSERT_EQ(evolution->getBaseSeq(), 7);
  EXPECT_EQ(list->getInventoryType(), MonsterInvenLayer::Inven_EvolutionMaterial);
  // The base and its one material are both a 101 here, so this value would be the same whichever
  // of the two it came from.
  EXPECT_EQ(list->getSubValue(), 101);
  EXPECT_EQ(list->getCard(7)->getShowSelect(), MonsterBox::Select_Leader);
  ASSERT_EQ(evolution->getSlots().size(), 1u);
  EXPECT_EQ(evolution->getSlots()[0].pattern->getMonsterId(), 101);
  EXPECT_EQ(evolution->getEvolvedCard()->getMonsterId(), 102);
  EXPECT_EQ(evolution->getPriceLabel()->getString(), "1000");
  EXPECT_FALSE(evolution->getEvolveButton()->isEnabled()) << "the material is missing";

  ASSERT_TRUE(tapListCard(8));
  EXPECT_EQ(evolution->getSlots()[0].seq, 8);
  EXPECT_EQ(list->getCard(8)->getShowSelect(), MonsterBox::Select_Member);
  ASSERT_TRUE(evolution->getEvolveButton()->isEnabled());

  tapEvolve();
  ASSERT_EQ(popupKind(), PopupType_Evolution);
  // Counted before the popup is answered, so that the wait below can tell the new request from
  // earlier ones.
  const size_t before = received("/monsterUpgrade").size();
  pressPopup(kPopupTagYes);
  ASSERT_TRUE(waitForAnswer("/monsterUpgrade", before));
  const Json::Value body = received("/monsterUpgrade").back();
  // The request names the evolved form by monster id, but the base and the materials by their
  // seqs. The server compares evo_id with its rule for the base, so sending 101 here would be
  // refused.
  EXPECT_EQ(body["evo_id"], 102);
  EXPECT_EQ(body["mon_base_seq"], 7);
  ASSERT_EQ(body["mon_seq"].size(), 1u);
  EXPECT_EQ(body["mon_seq"][0], 8);

  // The detail page shows the evolved base, and the staging plays over it.
  runFor(kFrame);
  // The page is already open beneath the staging: it shows monster 7 in its after-evolution mode
  // while the staging is still the scene's current layer.
  MonsterInfoLayer* page = MonsterInfoLayer::getInstance();
  EXPECT_EQ(page->getMode(), MonsterInfoLayer::Mode_AfterEvolution);
  EXPECT_EQ(page->getSeq(), 7);
  auto* staging = dynamic_cast<Basecamp_Directing*>(scene_->getCurrentLayer());
  ASSERT_NE(staging, nullptr);
  EXPECT_EQ(staging->getMaterials().size(), 1u);
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getGold(), 52000 - 1000);
  tapAt({480, 320});  // skips the staging
  runFor(0.5);
  // Once the staging is gone the page has become the current layer, and it has to be closed before
  // the evolution screen is reached again.
  ASSERT_EQ(scene_->getCurrentLayer(), page);
  tap(page->getCloseItem());
  runFor(0.5);

  // Back on the screen with no base: the list offers bases again, the evolved one among them.
  EXPECT_EQ(scene_->getCurrentLayer(), evolution);
  EXPECT_EQ(evolution->getBaseSeq(), 0);
  EXPECT_EQ(list->getInventoryType(), MonsterInvenLayer::Inven_EvolutionBase);
  ASSERT_NE(list->getCard(7), nullptr);
  EXPECT_EQ(list->getCard(7)->getMonsterId(), 102);
  // The seq survives the evolution, while the monster id becomes 102 and the level drops from 20
  // back to 1.
  EXPECT_EQ(list->getCard(7)->getLevel(), 1);
  EXPECT_EQ(list->getCard(7)->getShowSelect(), MonsterBox::Select_None);
  const std::vector<int>& shown = list->getShownSeqs();
  EXPECT_NE(std::find(shown.begin(), shown.end(), 7), shown.end());
  EXPECT_EQ(list->getCard(8), nullptr) << "the material was used up";
  // The list and the monster manager hold their monsters separately, so the used material must be
  // gone from both.
  EXPECT_EQ(MonsterManager::sharedDirector()->getMonster(8), nullptr);
}

TEST_F(EvolutionTest, SlotsTakeMaterialsByPlaceholderOrIdAndRefuseLockedOrTeamMonsters) {
  Json::Value login = evolutionLogin();
  login["USR_MON"].append(monsterRecord(12, 110, 4));
  login["USR_MON"].append(monsterRecord(13, 104, 4));
  ASSERT_TRUE(openEvolution(login));
  // 101 asks for any battler of rarity 2, a 104 and a 110 made to be used up.
  DataSheet::getInstance()->m_monDataMap[101].evoMonList = {5002, 104, 110};
  // Kind 5 keeps a 110 off the placeholder, so monster 12 can only go to the slot with its own id.
  DataSheet::getInstance()->m_monDataMap[110].mon_cha = 5;
  Evolution* evolution = screen();
  evolution->setEvolutionData(7);
  ASSERT_EQ(evolution->getSlots().size(), 3u);
  // Choosing the base already filled this slot, though nothing was tapped. The two 104s are not
  // placed that way, so slots 0 and 1 are still empty when the steps begin.
  EXPECT_EQ(evolution->getSlots()[2].seq, 12) << "placed when the base was chosen";

  // The steps share one screen, and each starts from the slots the one before it left, so they
  // cannot be reordered or dropped singly.
  struct Step {
    const char* name;
    int seq;
    std::vector<int> slots;  // the seqs on the slots afterwards
    int popupText;           // 0: no popup
  };
  // A tapped monster takes the first free slot that accepts it. Monster 9 lands on the placeholder
  // at index 0, so 13, also a 104, falls through to index 1. Monster 8 is a 101 and fits only the
  // placeholder, so it is ignored while 9 sits there and placed once 9 has been tapped off.
  const Step steps[] = {
      {"the locked monster on a team", 1, {0, 0, 12}, 239},
      {"a monster on a team", 2, {0, 0, 12}, 114},
      {"a 104 goes on the placeholder first", 9, {9, 0, 12}, 0},
      {"the next 104 on its own slot", 13, {9, 13, 12}, 0},
      {"no slot left for a 101", 8, {9, 13, 12}, 0},
      {"a placed one taps off", 9, {0, 13, 12}, 0},
      {"a 101 on the placeholder", 8, {8, 13, 12}, 0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    report(step.seq);
    std::vector<int> placed;
    for (const auto& slot : evolution->getSlots()) placed.push_back(slot.seq);
    EXPECT_EQ(placed, step.slots);
    if (step.popupText != 0) {
      EXPECT_EQ(popupMessage(), "T" + std::to_string(step.popupText));
    } else {
      // A popup kind of -1 means that no popup is open.
      EXPECT_EQ(popupKind(), -1);
    }
    // A popup left open here would be read as the answer to the next step.
    closePopups();
  }
  // The materials come in slot order, not in the order they were tapped: 13 was placed before 8,
  // yet 8 leads because it sits on the first slot.
  EXPECT_EQ(evolution->getChosenMaterials(), (std::vector<int>{8, 13, 12}));
  EXPECT_TRUE(evolution->getEvolveButton()->isEnabled());
  GameData::sharedDirector()->userInfo.gold = 999;
  // Writing the gold field does not tell the screen anything, so the button has to be asked to
  // check again. At 999 the price of 1000 is missed by one.
  evolution->updateButton();
  EXPECT_FALSE(evolution->getEvolveButton()->isEnabled()) << "gold short of 1000";

  // Tapping the base again clears it with its materials and offers bases again.
  GameData::sharedDirector()->userInfo.gold = 52000;
  // The same report that chooses a base clears it when its seq is the current base.
  report(7);
  EXPECT_EQ(evolution->getBaseSeq(), 0);
  EXPECT_TRUE(evolution->getSlots().empty());
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getInventoryType(),
            MonsterInvenLayer::Inven_EvolutionBase);
  for (int seq : {8, 12, 13})
    EXPECT_EQ(MonsterInvenLayer::getInstance()->getCard(seq)->getShowSelect(), 0) << seq;
}

TEST_F(EvolutionTest, TheLevelAndTheCostsOfEveryPageAndDeckAfterTheEvolutionAreChecked) {
  Json::Value login = evolutionLogin();
  login["USR"]["max_cost"] = 18;
  // Emptied so that nothing from the sample player's masteries shifts the limit; the assertion on
  // 18 below confirms it, and the sums in the cases depend on that number.
  login["USR_MASTERY_SET"] = Json::Value(Json::objectValue);
  ASSERT_TRUE(openEvolution(login));
  ASSERT_EQ(GameData::sharedDirector()->getMaxCostCalc(), 18);
  Evolution* evolution = screen();
  // Costs: 101 is 5 and evolves into 102 at 8; 104 is 5, 102 is 8, 103 is 11.
  struct Case {
    const char* name;
    int page;  // -1: none
    std::vector<int> pageSeqs;
    int deck;  // -1: none
    std::vector<int> deckSeqs;
    bool fits;
  };
  // The base counts with its evolved cost of 8. Seqs 7 and 10 make 8 + 8 = 16 and fit in 18;
  // adding 9 makes 21, though it would be exactly 18 before the evolution. Page 9 holds 11 + 8 =
  // 19 and fails even though the base stands in deck 0. Seq 99 is not held, which fails its page
  // whatever the sum. Deck 1 makes 5 + 8 = 13.
  const Case cases[] = {
      {"base on a page within the limit", 3, {7, 10, 0, 0}, -1, {}, true},
      {"the evolved form pushes its page over", 3, {7, 10, 9, 0}, -1, {}, false},
      {"the evolved form pushes the tower deck over", -1, {}, 2, {7, 0, 10, 9, 0}, false},
      {"another page already over", 9, {11, 10, 0, 0}, 0, {7, 0, 0, 0, 0}, false},
      {"a page with a monster no longer held", 0, {7, 99, 0, 0}, -1, {}, false},
      {"base in a deck within the limit", -1, {}, 1, {9, 7, 0, 0, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    emptyTeams();
    PartyInfo& parties = GameData::sharedDirector()->partyInfo;
    // The copy does not check the target's size, so a page row must list no more than the page's
    // places; the rows give four seqs for a page and five for a deck.
    if (c.page >= 0)
      std::copy(c.pageSeqs.begin(), c.pageSeqs.end(), parties.pages[c.page].monsters);
    if (c.deck >= 0)
      std::copy(c.deckSeqs.begin(), c.deckSeqs.end(), parties.decks[c.deck].monsters);
    evolution->setEvolutionData(7);
    ASSERT_EQ(evolution->getBaseSeq(), 7);
    EXPECT_EQ(evolution->checkAfterEvolutionCost(), c.fits);
    // Called directly because the button is disabled while the material is missing. The handler's
    // level and cost checks can then be tested without filling a slot.
    evolution->menuButtonClicked(nullptr);
    if (c.fits) {
      EXPECT_EQ(popupKind(), PopupType_Evolution);
    } else {
      EXPECT_EQ(popupMessage(), "T165");
    }
    closePopups();
    // A second call with the same seq clears the base. Without it, the call at the top of the next
    // case would clear the base instead of choosing it, and the assertion there would fail.
    evolution->setEvolutionData(7);
  }

  // A base on no team skips the cost test; a base below its highest level cannot evolve.
  emptyTeams();
  // Page 4 holds monster 11 twice, 11 + 11 = 22 and well over 18. The base is on no team, so the
  // evolution changes no team's cost and the question still comes.
  GameData::sharedDirector()->partyInfo.pages[4].monsters[0] = 11;
  GameData::sharedDirector()->partyInfo.pages[4].monsters[1] = 11;
  evolution->setEvolutionData(7);
  evolution->menuButtonClicked(nullptr);
  EXPECT_EQ(popupKind(), PopupType_Evolution);
  closePopups();
  // The first call clears base 7, the second chooses 8, which at level 1 is far below the 20 a 101
  // can reach.
  evolution->setEvolutionData(7);
  evolution->setEvolutionData(8);
  ASSERT_EQ(evolution->getBaseSeq(), 8);
  evolution->menuButtonClicked(nullptr);
  EXPECT_EQ(popupMessage(), "T164");
  closePopups();
  // The questions were closed without a yes, so no case may have sent a request.
  EXPECT_TRUE(received("/monsterUpgrade").empty());
}

TEST_F(EvolutionTest, ARefusedEvolutionShowsTheServersMessageAndChecksAgain) {
  Json::Value refused;
  refused["RESULT"]["state"] = 3;
  refused["RESULT"]["err_msg"] = "not now";
  Evolution* evolution = openEvolution(evolutionLogin());
  ASSERT_NE(evolution, nullptr);
  // The prepared reply replaces the server's own evolution answer, so it must be in place before
  // the popup is confirmed.
  server_.setReply("/monsterUpgrade", refused);
  ASSERT_TRUE(tapListCard(7));
  ASSERT_TRUE(tapListCard(8));
  tapEvolve();
  const size_t before = received("/monsterUpgrade").size();
  pressPopup(kPopupTagYes);
  // The button is off from the moment the request is sent until its answer is handled, which keeps
  // a second tap from sending the same evolution again.
  EXPECT_FALSE(evolution->getEvolveButton()->isEnabled());
  ASSERT_TRUE(waitForAnswer("/monsterUpgrade", before));
  runFor(kFrame);
  EXPECT_EQ(popupMessage(), "not now");
  closePopups();
  EXPECT_EQ(evolution->getBaseSeq(), 7);
  EXPECT_EQ(evolution->getChosenMaterials(), std::vector<int>{8});
  EXPECT_TRUE(evolution->getEvolveButton()->isEnabled()) << "the checks ran again";
  // The detail page belongs to an evolution that succeeded; without a parent it is on no layer.
  EXPECT_EQ(MonsterInfoLayer::getInstance()->getParent(), nullptr);
}

TEST_F(EvolutionTest, WhenTheBaseIsGoneTheResultIsTheLastMonsterTheReplyKept) {
  Evolution* evolution = openEvolution(evolutionLogin());
  ASSERT_NE(evolution, nullptr);
  ASSERT_TRUE(tapListCard(7));
  ASSERT_TRUE(tapListCard(8));
  // The callback below is made by hand with no request behind it, so the stored result is the one
  // left by opening the lab. It has to be 0 before the test can mean anything.
  ASSERT_EQ(NetworkManager::sharedDirector()->lastNetworkResult, 0);
  // A reply that replaced the base by a new monster 30 instead of evolving it in place,
  // read in the order the game reads its members.
  Json::Value gone = monsterRecord(7, 101, 20);
  gone["del_yn"] = true;
  Json::Value material = monsterRecord(8, 101, 1);
  material["del_yn"] = true;
  Json::Value rows(Json::arrayValue);
  // The new monster comes first and the two removed ones after it. Taking simply the last row
  // would give 8, which is gone; the last row that was kept is 30.
  rows.append(monsterRecord(30, 102, 1));
  rows.append(gone);
  rows.append(material);
  NetworkParser::getInstance()->setData_updateMonster(rows);
  Json::Value upgraded(Json::objectValue);
  upgraded["seq"] = 7;
  // Names seq 7 as the result, which the rows above have just removed, so the screen has to fall
  // back to the kept monster. Reading this before the rows would leave 7 still held.
  NetworkParser::getInstance()->setData_monsterUpgrade(upgraded);
  evolution->callback_network(Evolution::kEvolutionRequest, 0);
  runFor(kFrame);
  EXPECT_EQ(MonsterInfoLayer::getInstance()->getSeq(), 30);
  EXPECT_EQ(MonsterInfoLayer::getInstance()->getMode(), MonsterInfoLayer::Mode_AfterEvolution);
  tapAt({480, 320});
  runFor(0.5);
  tap(MonsterInfoLayer::getInstance()->getCloseItem());
  runFor(0.5);
  EXPECT_EQ(evolution->getBaseSeq(), 0);
}

TEST(EvolutionServerAnswer, EvolvesInPlaceForGoldAndRefusesWhatDoesNotHold) {
  Json::Value monsters(Json::arrayValue);
  for (const auto& [seq, monId, level] :
       {std::tuple<int, int, int>{7, 101, 20}, {8, 101, 1}, {9, 101, 12}}) {
    Json::Value row(Json::objectValue);
    row["seq"] = seq;
    row["mon_id"] = monId;
    row["mon_lv"] = level;
    // A value other than 1 or 0, so the check after the evolution can tell a kept enchant from a
    // reset one.
    row["enhance_lv"] = 2;
    monsters.append(row);
  }
  KeptMonsters kept;
  kept.setSampleMonsters(monsters);
  Json::Value player(Json::objectValue);
  player["USR"]["gold"] = 1500;
  // Captures the player by reference, so gold changed later in the test is seen by the next
  // answer. A name the player does not have gives a null value.
  const auto lookup = [&player](const std::string& name) { return player[name]; };
  Json::Value sample(Json::objectValue);
  sample["RESULT"]["state"] = 0;
  // The rules are keyed by the base's monster id and stand in the sample reply, where the server
  // reads them: a 101 at level 20 with one material becomes a 102 for 1000 gold.
  sample["EVOLUTION_RULES"]["101"]["evo_id"] = 102;
  sample["EVOLUTION_RULES"]["101"]["evo_gold"] = 1000;
  sample["EVOLUTION_RULES"]["101"]["max_mon_lv"] = 20;
  sample["EVOLUTION_RULES"]["101"]["evo_mon_count"] = 1;
  LabReply server;
  auto evolve = [&](int evoId, int base, std::vector<int> materials) {
    Json::Value body(Json::objectValue);
    body["evo_id"] = evoId;
    body["mon_base_seq"] = base;
    body["mon_seq"] = Json::Value(Json::arrayValue);
    for (int seq : materials) body["mon_seq"].append(seq);
    const Json::Value reply = server.answer("/monsterUpgrade", body, sample, kept, lookup);
    // Feeds the reply back, so an accepted evolution changes the monsters that later calls see.
    // The calls therefore depend on their order.
    kept.observe("/monsterUpgrade", reply);
    return reply;
  };

  struct Refusal {
    const char* name;
    int evoId;
    int base;
    std::vector<int> materials;
    const char* message;
  };
  // Each row breaks one condition and leaves the rest sound. Base 9 is at level 12 of 20, and
  // materials 8 and 9 are both a held 101 but make two where the rule asks for one. Repeating 8 is
  // refused as a missing material, before the count is looked at.
  const Refusal refusals[] = {
      {"a base not held", 102, 50, {8}, "no such base monster"},
      {"a material not held", 102, 7, {50}, "no such material monster"},
      {"the base as its own material", 102, 7, {7}, "no such material monster"},
      {"a material twice", 102, 7, {8, 8}, "no such material monster"},
      {"no material", 102, 7, {}, "no material"},
      {"another evolved form", 103, 7, {8}, "no such evolution"},
      {"a base below its highest level", 102, 9, {8}, "level too low"},
      {"too many materials", 102, 7, {8, 9}, "wrong materials"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const Json::Value reply = evolve(r.evoId, r.base, r.materials);
    EXPECT_EQ(reply["RESULT"]["state"], LabReply::kRefusedState);
    EXPECT_EQ(reply["RESULT"]["err_msg"], r.message);
  }

  // Uses the same base and material as the refusals, so it also shows that none of them spent a
  // monster or gold.
  const Json::Value reply = evolve(102, 7, {8});
  ASSERT_EQ(reply["RESULT"]["state"], 0);
  // The rules steer the server's answer and are not part of what the game receives.
  EXPECT_FALSE(reply.isMember("EVOLUTION_RULES"));
  EXPECT_EQ(reply["UPGRADE_LIST"]["seq"], 7);
  EXPECT_EQ(reply["USR"]["gold"], 500);
  // One row for the changed base, one for the used material, which is marked as deleted rather
  // than left out.
  ASSERT_EQ(reply["UPDATE_MONSTER"].size(), 2u);
  const Json::Value& base = reply["UPDATE_MONSTER"][0];
  EXPECT_EQ(base["seq"], 7);
  EXPECT_EQ(base["mon_id"], 102);
  EXPECT_EQ(base["mon_lv"], 1);
  EXPECT_EQ(base["enhance_lv"], 2) << "the enchant stays";
  EXPECT_EQ(reply["UPDATE_MONSTER"][1]["seq"], 8);
  EXPECT_EQ(reply["UPDATE_MONSTER"][1]["del_yn"], true);
  EXPECT_TRUE(kept.record(8).isNull());
  EXPECT_EQ(kept.record(7)["mon_id"], 102);

  // Gold short of the price: 500 left for an evolution of 1000.
  player["USR"] = reply["USR"];
  // Adds a fresh pair, 20 at level 20 and 21 at level 1, so that the gold is the one condition
  // that fails. Appending copies the row, which lets it be changed and appended again.
  kept.observe("/monsterUpgrade", [] {
    Json::Value more(Json::objectValue);
    more["RESULT"]["state"] = 0;
    Json::Value row(Json::objectValue);
    row["seq"] = 20;
    row["mon_id"] = 101;
    row["mon_lv"] = 20;
    more["INSERT_MONSTER"].append(row);
    row["seq"] = 21;
    row["mon_lv"] = 1;
    more["INSERT_MONSTER"].append(row);
    return more;
  }());
  EXPECT_EQ(evolve(102, 20, {21})["RESULT"]["err_msg"], "not enough gold");
  // A sample already set to fail is passed on with its own state, even for an empty body, so the
  // evolution checks do not cover up a failure a test asked for.
  Json::Value failing = sample;
  failing["RESULT"]["state"] = 5;
  EXPECT_EQ(server.answer("/monsterUpgrade", Json::Value(Json::objectValue), failing, kept,
                          lookup)["RESULT"]["state"],
            5);
}

}  // namespace
}  // namespace basecamptest
