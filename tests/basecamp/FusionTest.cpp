// The laboratory's fusion screen as the player meets it, against the local game server:
// the refusals of a material in their order, the experience bar and values, a fusion
// through touches that raises the base and uses up its materials, the two warnings of a
// rare material and one wearing runes, a refused fusion checked again, and the server's
// own fusion answer.
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "KeptMonsters.h"
#include "LabReply.h"
#include "LabScreenTest.h"
#include "basecamp/BasecampLabFusion.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/PopupManager.h"

namespace basecamptest {
namespace {

using Fusion = BasecampLabFusion;

// Tests the rule apart from the screen. A candidate holds its locked flag, its team flag and its
// kind, then whether the base has a skill left to raise and whether it has a rune cell left to
// open.
TEST(FusionRules, ARefusalComesInItsOrder) {
  constexpr int kSkill = Fusion::Kind_Skill;
  constexpr int kRune = Fusion::Kind_Rune;
  constexpr int kExp = Fusion::Kind_Experience;
  struct Case {
    const char* name;
    Fusion::Candidate candidate;
    std::vector<int> chosen;
    int refusal;
  };
  // The first rows each break several rules at once and differ in the first one broken, which
  // fixes the order. A full base (266, 267) comes before the chosen materials, and a chosen skill
  // or rune material decides before the candidate's own kind: a skill candidate beside a chosen
  // rune material gets 265, not 264.
  const Case cases[] = {
      {"locked before anything", {true, true, kSkill, false, false}, {kSkill}, 239},
      {"on a team next", {false, true, kSkill, false, false}, {kSkill}, 114},
      {"a skill material with all skills at their highest",
       {false, false, kSkill, false, true},
       {kRune},
       266},
      {"a rune material with every cell open", {false, false, kRune, true, false}, {kSkill}, 267},
      {"a skill material already chosen", {false, false, kExp, true, true}, {kExp, kSkill}, 264},
      {"a rune material already chosen", {false, false, kSkill, true, true}, {kRune}, 265},
      {"a skill material joining others", {false, false, kSkill, true, true}, {kExp}, 264},
      {"a rune material joining others", {false, false, kRune, true, true}, {kExp, kExp}, 265},
      {"a skill material alone", {false, false, kSkill, true, false}, {}, 0},
      {"a rune material alone", {false, false, kRune, false, true}, {}, 0},
      {"experience among experience", {false, false, kExp, false, false}, {kExp, kExp}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Fusion::materialRefusal(c.candidate, c.chosen), c.refusal);
  }
  // Takes the monster's kind number from the data sheet: 7 raises a skill and 8 opens a rune cell,
  // while 5 counts as plain experience.
  EXPECT_EQ(Fusion::materialKind(7), kSkill);
  EXPECT_EQ(Fusion::materialKind(8), kRune);
  EXPECT_EQ(Fusion::materialKind(5), kExp);
}

TEST(FusionRules, TheBarIsWholeAndNeverPassesFull) {
  struct Case {
    int exp;
    int minExp;
    int maxExp;
    int gained;
    int percent;
  };
  // The share is (exp + gained - min) / (max - min), cut to a whole number: 520 + 50 in 500..600
  // gives 70, and 10 of 30 gives 33. A gain of 333 stops at 100. An empty or reversed range, as in
  // 700..700 and 900..700, counts as full, so nothing is divided by zero.
  const Case cases[] = {
      {520, 500, 600, 0, 20},  {520, 500, 600, 50, 70}, {520, 500, 600, 333, 100},
      {500, 500, 530, 10, 33}, {700, 700, 700, 0, 100}, {800, 900, 700, 0, 100},
      {0, 0, 3, 1, 33},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.exp << " in " << c.minExp << ".." << c.maxExp << " + " << c.gained);
    EXPECT_EQ(Fusion::barPercent(c.exp, c.minExp, c.maxExp, c.gained), c.percent);
  }
}

// Beside the sample player's six monsters (all on teams, seq 1 locked): seq 7 a 101 at
// level 5 (520 of 500..600 experience), 8 and 9 a 104 and a 107 (50 experience and 300
// gold each), 10 a 102 (rarity 3) and 11 a 110 wearing a rune, all on no team.
class FusionTest : public LabScreenTest {
 protected:
  Json::Value fusionLogin() const {
    Json::Value login = loginReply();
    Json::Value wearing = monsterRecord(11, 110, 3);
    // The equipped rune is what brings up the second warning; the other added monsters keep the
    // record's default.
    wearing["rune_equip"] = Json::Value(Json::arrayValue);
    wearing["rune_equip"].append(501);
    for (const Json::Value& row : {monsterRecord(7, 101, 5), monsterRecord(8, 104, 2),
                                   monsterRecord(9, 107, 2), monsterRecord(10, 102, 2), wearing}) {
      login["USR_MON"].append(row);
    }
    return login;
  }

  Fusion* openFusion(const Json::Value& login) {
    openLab(login);
    return dynamic_cast<Fusion*>(openTab(Basecamp_Lab::Tab_Fusion));
  }

  Fusion* screen() const { return dynamic_cast<Fusion*>(screen_.get()); }

  void report(int seq) {
    screen()->callback_twoFrameLayer(MonsterInvenLayer::Report_CardTapped, seq,
                                     MonsterInvenLayer::getInstance()->getCard(seq));
  }

  // The card must exist. A used-up monster has none, so its mark cannot be asked for.
  static int mark(int seq) {
    return MonsterInvenLayer::getInstance()->getCard(seq)->getShowSelect();
  }

  // Joins the experience still needed, the experience gained, the bar and the price into one text,
  // such as "30 50 70% 300". Without materials the price is empty, and the text then ends in a
  // space that the expected strings must carry.
  std::string values() const {
    Fusion* fusion = screen();
    return fusion->getNeededLabel()->getString() + " " + fusion->getGainedLabel()->getString() +
           " " + std::to_string(static_cast<int>(fusion->getBar()->getPercentage())) + "% " +
           fusion->getPriceLabel()->getString();
  }

  // Expects the popups in the given order and says yes to each; the last yes sends the request.
  // The assertions need a void function, and a failing one leaves only this helper, so the calling
  // test runs on.
  void fuseAndWait(const std::vector<int>& popupTexts) {
    const size_t before = received("/monsterFusion").size();
    tap(screen()->getFusionButton());
    runFor(0.3);
    for (int text : popupTexts) {
      ASSERT_EQ(popupKind(), PopupType_Fusion);
      // Under the popup's own title.
      EXPECT_EQ(popupMessage(), "T21T" + std::to_string(text));
      pressPopup(kPopupTagYes);
    }
    ASSERT_TRUE(waitForAnswer("/monsterFusion", before));
    // Gives the screen time to take in the answer and refresh before the caller reads it.
    runFor(1.0);
  }
};

TEST_F(FusionTest, AFusionThroughTouchesRaisesTheBaseAndUsesUpItsMaterials) {
  Fusion* fusion = openFusion(fusionLogin());
  ASSERT_NE(fusion, nullptr);
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  EXPECT_EQ(list->getInventoryType(), MonsterInvenLayer::Inven_Fusion);
  EXPECT_EQ(values(), "0 0 0% ");

  ASSERT_TRUE(tapListCard(7));
  EXPECT_EQ(fusion->getBaseSeq(), 7);
  EXPECT_EQ(mark(7), MonsterBox::Select_Leader);
  // At 520 in 500..600 the base needs 600 - 520 = 80 more and stands at 20 %.
  EXPECT_EQ(values(), "80 0 20% ");
  EXPECT_FALSE(fusion->getFusionButton()->isEnabled()) << "no material yet";
  ASSERT_TRUE(tapListCard(8));
  EXPECT_EQ(mark(8), MonsterBox::Select_Member);
  // Monster 8 brings 50 experience for 300 gold: 80 - 50 = 30 still needed, and 570 is 70 % of the
  // way.
  EXPECT_EQ(values(), "30 50 70% 300");
  ASSERT_TRUE(tapListCard(9));
  EXPECT_EQ(values(), "0 100 100% 600") << "nothing below 0, nothing above 100 %";
  EXPECT_EQ(fusion->getMaterials(), (std::vector<int>{8, 9}));
  // The picture of a placed material hangs in its slot under tag 1, so the tag tells a filled slot
  // from an empty one.
  EXPECT_NE(fusion->getSlot(1)->getChildByTag(1), nullptr);
  ASSERT_TRUE(fusion->getFusionButton()->isEnabled());

  fuseAndWait({Fusion::kConfirmText});
  const Json::Value body = received("/monsterFusion").back();
  EXPECT_EQ(body["mon_base_seq"], 7);
  ASSERT_EQ(body["mon_seq"].size(), 2u);
  EXPECT_EQ(body["mon_seq"][0], 8);
  EXPECT_EQ(body["mon_seq"][1], 9);
  // The materials are cleared but the base stays chosen, so the player can go on feeding it.
  EXPECT_TRUE(fusion->getMaterials().empty());
  EXPECT_EQ(fusion->getSlot(0)->getChildByTag(1), nullptr);
  EXPECT_EQ(fusion->getBaseSeq(), 7);
  EXPECT_EQ(mark(7), MonsterBox::Select_Leader);
  // 520 + 100 experience: level 6 of 600..700.
  EXPECT_EQ(fusion->getBaseCard()->getLevel(), 6);
  // The same text as before the fusion, but from new numbers: 620 in 600..700 again needs 80 and
  // stands at 20 %. The level check above tells the two apart.
  EXPECT_EQ(values(), "80 0 20% ");
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getGold(), 52000 - 600);
  EXPECT_EQ(list->getCard(8), nullptr);
  // The card is checked for one material and the stored monster for the other.
  EXPECT_EQ(MonsterManager::sharedDirector()->getMonster(9), nullptr);

  // Tapping the base in its slot clears it.
  MonsterBox* base = fusion->getBaseCard();
  // The card's position is given in its parent's space, so the parent converts it to the world
  // point that the touch needs.
  tapAt(base->getParent()->convertToWorldSpace(base->getPosition()));
  runFor(0.1);
  EXPECT_EQ(fusion->getBaseSeq(), 0);
  EXPECT_EQ(mark(7), MonsterBox::Select_None);
}

TEST_F(FusionTest, MaterialsAreTestedAgainstTheBaseAndEachOther) {
  Json::Value login = fusionLogin();
  Json::Value skillsAtTop = monsterRecord(12, 101, 4);
  // Skill level 5 is the highest here, so base 12 has nothing a skill material could raise.
  skillsAtTop["skill_active_1_lv"] = 5;
  Json::Value cellsOpen = monsterRecord(13, 101, 4);
  cellsOpen["rune_slot"] = Json::Value(Json::arrayValue);
  // Sets all 16 cells open, which leaves a rune material nothing to open on base 13.
  for (int cell = 0; cell < 16; ++cell) cellsOpen["rune_slot"].append(true);
  login["USR_MON"].append(skillsAtTop);
  login["USR_MON"].append(cellsOpen);
  ASSERT_TRUE(openFusion(login));
  // 107 raises a skill level and 110 opens a rune cell.
  DataSheet::getInstance()->m_monDataMap[107].mon_cha = 7;
  // The kinds must be changed before the first report, as the screen sorts each material by them
  // when it is tapped.
  DataSheet::getInstance()->m_monDataMap[110].mon_cha = 8;
  Fusion* fusion = screen();

  // Each step goes on from the base and materials the one before it left, so the order of the
  // table is part of the test.
  struct Step {
    const char* name;
    int seq;
    int base;
    std::vector<int> materials;
    int popupText;  // 0: none
  };
  // With no base, an unmarked card becomes the base whatever its kind, while a marked material
  // still taps out. Materials outlive their base, so a new base is tested against those waiting:
  // 12 is turned down with 266 while 9 waits, and 10 is then accepted. In those refusals the base
  // stays 0 and the material is kept.
  const Step steps[] = {
      {"the first card becomes the base", 7, 7, {}, 0},
      {"the locked one", 1, 7, {}, 239},
      {"one on a team", 2, 7, {}, 114},
      {"a skill material", 9, 7, {9}, 0},
      {"nothing joins a skill material", 8, 7, {9}, 264},
      {"a marked material taps out", 9, 7, {}, 0},
      {"an experience material", 8, 7, {8}, 0},
      {"a rune material joins nothing", 11, 7, {8}, 265},
      {"the base taps out, the materials stay", 7, 0, {8}, 0},
      {"a marked material taps out with no base", 8, 0, {}, 0},
      {"a skill material with no base becomes the base", 9, 9, {}, 0},
      {"cleared again", 9, 0, {}, 0},
      {"the skill material waits", 7, 7, {}, 0},
      {"taken", 9, 7, {9}, 0},
      {"base out", 7, 0, {9}, 0},
      {"a base with every skill at its top cannot take it", 12, 0, {9}, 266},
      {"a fitting base", 10, 10, {9}, 0},
      {"the skill material out", 9, 10, {}, 0},
      {"a rune material", 11, 10, {11}, 0},
      {"base out once more", 10, 0, {11}, 0},
      {"a base with every cell open cannot take it", 13, 0, {11}, 267},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    report(step.seq);
    EXPECT_EQ(fusion->getBaseSeq(), step.base);
    EXPECT_EQ(fusion->getMaterials(), step.materials);
    if (step.popupText != 0) {
      EXPECT_EQ(popupMessage(), "T" + std::to_string(step.popupText));
    } else {
      EXPECT_EQ(popupKind(), -1);
    }
    // Clears the refusal, so the next step's check for no popup is not met by an old one.
    closePopups();
  }
}

TEST_F(FusionTest, ASixthMaterialIsIgnoredAndShortGoldTurnsThePriceRed) {
  Json::Value login = fusionLogin();
  // Six monsters of the same id, one more than the slots can take.
  for (int seq = 20; seq < 26; ++seq) login["USR_MON"].append(monsterRecord(seq, 104, 1));
  ASSERT_TRUE(openFusion(login));
  Fusion* fusion = screen();
  report(7);
  for (int seq = 20; seq < 26; ++seq) report(seq);
  // The slots fill in tap order, and the sixth, 25, leaves them as they were.
  EXPECT_EQ(fusion->getMaterials(), (std::vector<int>{20, 21, 22, 23, 24}));
  EXPECT_EQ(popupKind(), -1) << "ignored without a message";
  EXPECT_EQ(mark(25), MonsterBox::Select_None);
  // Five materials at 300 gold each.
  EXPECT_EQ(fusion->getPriceLabel()->getString(), "1500");
  EXPECT_TRUE(fusion->getFusionButton()->isEnabled());
  // One gold short of 1500. The field is written directly, so updateButton has to be called for
  // the screen to notice.
  GameData::sharedDirector()->userInfo.gold = 1499;
  fusion->updateButton();
  EXPECT_FALSE(fusion->getFusionButton()->isEnabled());
  EXPECT_EQ(fusion->getPriceLabel()->getColor(), engine::Color3B(255, 0, 0));
  // A material in its slot taps out.
  tap(fusion->getSlot(2));
  runFor(0.1);
  // Taking out the third material closes the gap and keeps the order of the rest. Four cost 1200,
  // which 1499 covers, so the price turns white and the button comes back without another call to
  // updateButton.
  EXPECT_EQ(fusion->getMaterials(), (std::vector<int>{20, 21, 23, 24}));
  EXPECT_EQ(fusion->getPriceLabel()->getColor(), engine::Color3B(255, 255, 255));
  EXPECT_TRUE(fusion->getFusionButton()->isEnabled());
}

TEST_F(FusionTest, ARareMaterialAndOneWearingRunesAskTwice) {
  struct Case {
    const char* name;
    std::vector<int> materials;
    std::vector<int> popups;
  };
  // A warning takes the place of the plain question rather than following it. With both kinds of
  // material, the rare warning comes first and the rune warning after its yes.
  const Case cases[] = {
      {"plain materials", {8}, {Fusion::kConfirmText}},
      {"a rare one", {10}, {Fusion::kRareWarningText}},
      {"one wearing runes", {11}, {Fusion::kRuneWarningText}},
      {"both", {10, 11}, {Fusion::kRareWarningText, Fusion::kRuneWarningText}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fused material is gone, so each case opens the lab again with a fresh login.
    Fusion* fusion = openFusion(fusionLogin());
    ASSERT_NE(fusion, nullptr);
    report(7);
    for (int seq : c.materials) report(seq);
    ASSERT_EQ(fusion->getMaterials(), c.materials);
    // The order of the popups is checked inside the helper, and the request goes out after the
    // last one.
    fuseAndWait(c.popups);
    EXPECT_EQ(received("/monsterFusion").back()["mon_seq"].size(), c.materials.size());
    closePopups();
    fusion->removeFromParent();
    lab_->removeFromParent();
    // The fixture must drop its pointer along with the removed screen, or the next case would
    // begin with a screen that is no longer shown.
    screen_ = nullptr;
  }
}

TEST_F(FusionTest, ARefusedFusionShowsTheServersMessageAndChecksAgain) {
  Fusion* fusion = openFusion(fusionLogin());
  ASSERT_NE(fusion, nullptr);
  Json::Value refused;
  refused["RESULT"]["state"] = 3;
  refused["RESULT"]["err_msg"] = "not now";
  // Set before the fusion is started, so that this reply is sent in place of the server's own
  // answer.
  server_.setReply("/monsterFusion", refused);
  report(7);
  report(8);
  fuseAndWait({Fusion::kConfirmText});
  EXPECT_EQ(popupMessage(), "not now");
  closePopups();
  EXPECT_EQ(fusion->getBaseSeq(), 7);
  EXPECT_EQ(fusion->getMaterials(), std::vector<int>{8});
  // The refused fusion changed nothing: the base is still at 520, and the 50 experience of
  // material 8 is still only a preview.
  EXPECT_EQ(values(), "30 50 70% 300");
  EXPECT_TRUE(fusion->getFusionButton()->isEnabled()) << "the checks ran again";
}

TEST_F(FusionTest, TheEffectShowsWhetherASkillRoseOrARuneCellOpened) {
  struct Case {
    const char* name;
    int monId;
    const char* animation;
    int skillLevel;
    int openCells;
  };
  // 104 gives experience, 107 raises a skill, 113 opens a rune cell.
  const Case cases[] = {
      {"experience", 104, "normal", 1, 0},
      {"a skill level", 107, "normal_skillup", 2, 0},
      {"a rune cell", 113, "normal_runeslot", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value login = fusionLogin();
    login["USR_MON"].append(monsterRecord(30, c.monId, 2));
    // Works on a copy of the server's sample reply and adds the special materials to its rules.
    // Changing the kinds in the game's data sheet does not reach the server, so both sides have to
    // be told that 107 raises a skill and 113 opens a cell.
    Json::Value sample = server_.sampleReply("/monsterFusion");
    sample["FUSION_RULES"]["skill_materials"].append(107);
    sample["FUSION_RULES"]["rune_materials"].append(113);
    server_.setReply("/monsterFusion", sample);
    Fusion* fusion = openFusion(login);
    ASSERT_NE(fusion, nullptr);
    // Matches the rules given to the server above. Without this the screen would treat 107 and 113
    // by the kinds in its own data.
    DataSheet::getInstance()->m_monDataMap[107].mon_cha = 7;
    DataSheet::getInstance()->m_monDataMap[113].mon_cha = 8;
    report(7);
    report(30);
    ASSERT_EQ(fusion->getMaterials(), std::vector<int>{30});
    // Goes through the steps by hand instead of using fuseAndWait, whose extra second of running
    // would take the test past the start of the effect.
    const size_t before = received("/monsterFusion").size();
    tap(fusion->getFusionButton());
    runFor(0.3);
    pressPopup(kPopupTagYes);
    ASSERT_TRUE(waitForAnswer("/monsterFusion", before));
    // Read as soon as the answer is in, while the effect is still playing; its animation name is
    // what tells the three outcomes apart.
    ASSERT_EQ(fusion->getEffectContent()->getChildrenCount(), 1u);
    auto* effect =
        dynamic_cast<engine::SkeletonAnimation*>(fusion->getEffectContent()->getChildren()[0]);
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->getCurrentAnimation(0), c.animation);
    runFor(3.0);
    EXPECT_EQ(fusion->getEffectContent()->getChildrenCount(), 0u) << "gone once played";
    // Read after the run, from the stored monster; the skill level is then compared with the card
    // as well, which has to be refreshed after the fusion.
    const UserMonster* base = MonsterManager::sharedDirector()->getMonster(7);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->skills[0].level, c.skillLevel);
    // Counts the open cells instead of testing a fixed one, so the test does not depend on which
    // cell the server opens.
    EXPECT_EQ(std::count(std::begin(base->rune_slot), std::end(base->rune_slot), true),
              c.openCells);
    EXPECT_EQ(fusion->getBaseCard()->getSkillLevel(0), c.skillLevel);
    fusion->removeFromParent();
    lab_->removeFromParent();
    screen_ = nullptr;
  }
}

TEST(FusionServerAnswer, FeedsTheBaseForTheMaterialsPriceAndRefusesWhatDoesNotHold) {
  Json::Value monsters(Json::arrayValue);
  // The base carries no fusion values of its own. The materials give 150 + 60 = 210 experience and
  // cost 300 + 200 = 500 gold.
  for (const auto& [seq, exp, price] :
       {std::tuple<int, int, int>{7, 0, 0}, {8, 150, 300}, {9, 60, 200}}) {
    Json::Value row(Json::objectValue);
    row["seq"] = seq;
    row["mon_id"] = 101;
    row["mon_lv"] = 5;
    row["mon_exp"] = 520;
    row["fusion_mon_exp"] = exp;
    row["fusion_mon_price"] = price;
    monsters.append(row);
  }
  KeptMonsters kept;
  kept.setSampleMonsters(monsters);
  Json::Value player(Json::objectValue);
  player["USR"]["gold"] = 700;
  // Holds the player by reference, so the gold replaced further down counts in the later calls.
  const auto lookup = [&player](const std::string& name) { return player[name]; };
  Json::Value sample(Json::objectValue);
  sample["RESULT"]["state"] = 0;
  LabReply server;
  auto fuse = [&](int base, const std::vector<int>& materials) {
    Json::Value body(Json::objectValue);
    body["mon_base_seq"] = base;
    body["mon_seq"] = Json::Value(Json::arrayValue);
    for (int seq : materials) body["mon_seq"].append(seq);
    const Json::Value reply = server.answer("/monsterFusion", body, sample, kept, lookup);
    // The server's answer is applied to the kept monsters, so the accepted fusion below changes
    // what the calls after it find.
    kept.observe("/monsterFusion", reply);
    return reply;
  };
  struct Refusal {
    const char* name;
    int base;
    std::vector<int> materials;
    const char* message;
  };
  // In the second row 8 is held and 50 is not, and the whole fusion is refused rather than carried
  // out with the materials that remain.
  const Refusal refusals[] = {
      {"a base not held", 50, {8}, "no such base monster"},
      {"a material not held", 7, {8, 50}, "no such material monster"},
      {"the base as a material", 7, {7}, "no such material monster"},
      {"no material", 7, {}, "no material"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    const Json::Value reply = fuse(r.base, r.materials);
    EXPECT_EQ(reply["RESULT"]["state"], LabReply::kRefusedState);
    EXPECT_EQ(reply["RESULT"]["err_msg"], r.message);
  }
  // The refusals left the monsters and the gold untouched, so both materials are still there to be
  // used.
  const Json::Value reply = fuse(7, {8, 9});
  ASSERT_EQ(reply["RESULT"]["state"], 0);
  EXPECT_EQ(reply["FUSION_LIST"]["seq"], 7);
  // 700 gold less the price of 500.
  EXPECT_EQ(reply["USR"]["gold"], 200);
  ASSERT_EQ(reply["UPDATE_MONSTER"].size(), 3u);
  // 520 + 210 experience: level 7 of 700..800.
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["mon_lv"], 7);
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["mon_exp"], 730);
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["mon_min_exp"], 700);
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["mon_max_exp"], 800);
  EXPECT_EQ(reply["UPDATE_MONSTER"][2]["del_yn"], true);
  EXPECT_TRUE(kept.record(9).isNull());
  EXPECT_EQ(kept.record(7)["mon_exp"], 730);

  Json::Value more(Json::objectValue);
  more["RESULT"]["state"] = 0;
  // Brings back monster 8 with its price of 300. The base and the material are then sound, and the
  // 200 gold left is the one thing that fails.
  more["INSERT_MONSTER"].append(monsters[1]);
  // New monsters are taken in from another request's reply as well, not just from a fusion's.
  kept.observe("/capsuleRare", more);
  player["USR"] = reply["USR"];
  EXPECT_EQ(fuse(7, {8})["RESULT"]["err_msg"], "not enough gold");
  EXPECT_EQ(server.answer("/monsterFusion", Json::Value(Json::objectValue), sample, kept, lookup),
            sample)
      << "a body without a base gets the sample";
}

}  // namespace
}  // namespace basecamptest
