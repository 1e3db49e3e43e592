// The monster house's monster panel as the player meets it: cards tapped in the box
// list, the pages and their buttons, the arrow's slide, and locks and unlocks answered
// by the local game server from the kept player record, a refused one included.
#include <gtest/gtest.h>

#include <string>

#include "HouseTabTest.h"
#include "MonsterLockReply.h"
#include "basecamp/BasecampHomeMonsterBox.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterEvolutionLine.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/MonData.h"
#include "core/UserMonster.h"
#include "core/SkillData.h"
#include "core/TableLookup.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/MenuTopUi.h"
#include "framework/ScrollLayer.h"

namespace hubtest {
namespace {

using Panel = BasecampHomeMonsterBox;

// Calls the server's lock answer directly, with no panel: monsters 1 and 2 are held, 3 carries
// del_yn 1, and only 1 starts locked. A good answer returns the whole new lock list, not just the
// monster that changed.
TEST(MonsterLockServerAnswer, KeepsTheLockedListAndRefusesWhatItCannotLock) {
  Json::Value monsters(Json::arrayValue);
  // append returns a reference to the stored element, so the seq is set on the row already inside
  // the array.
  for (int seq : {1, 2}) monsters.append(Json::Value(Json::objectValue))["seq"] = seq;
  Json::Value gone(Json::objectValue);
  gone["seq"] = 3;
  gone["del_yn"] = 1;
  monsters.append(gone);
  Json::Value locks(Json::arrayValue);
  locks.append(Json::Value(Json::objectValue))["seq"] = 1;
  Json::Value sample(Json::objectValue);
  sample["RESULT"]["state"] = 0;
  auto lock = [&](const Json::Value& seq, const Json::Value& lockYn) {
    Json::Value body(Json::objectValue);
    body["mon_seq"] = seq;
    body["lock_yn"] = lockYn;
    return MonsterLockReply::answer("/monsterLock", body, sample, locks, monsters);
  };
  auto seqs = [](const Json::Value& reply) {
    std::vector<int> out;
    for (const Json::Value& row : reply["USR_MON_LOCK"]) out.push_back(row["seq"].asInt());
    return out;
  };
  // The calls do not build on each other, as each starts again from the list {1}. Locking 2 gives
  // {1, 2}, yet locking 1 right after gives {1}, without the 2.
  EXPECT_EQ(seqs(lock(2, 1)), (std::vector<int>{1, 2}));
  EXPECT_EQ(seqs(lock(1, 1)), (std::vector<int>{1})) << "locked once only";
  EXPECT_EQ(seqs(lock(1, 0)), (std::vector<int>{}));
  EXPECT_EQ(seqs(lock(2, 0)), (std::vector<int>{1}));

  struct Refusal {
    const char* why;
    Json::Value seq;
    Json::Value lockYn;
  };
  // Each row breaks one rule. The first three send a good lock_yn with a monster that cannot be
  // locked; the last three name monster 2, which locked fine above, so only lock_yn can be the
  // reason. The number 1 is accepted where the text "1" is not.
  const Refusal refusals[] = {{"not held", 9, 1},       {"sold", 3, 1},
                              {"no monster", 0, 1},     {"lock_yn 2", 2, 2},
                              {"lock_yn text", 2, "1"}, {"lock_yn missing", 2, Json::Value()}};
  for (const Refusal& refusal : refusals) {
    SCOPED_TRACE(refusal.why);
    const Json::Value reply = lock(refusal.seq, refusal.lockYn);
    EXPECT_EQ(reply["RESULT"]["state"], MonsterLockReply::kRefusedState);
    EXPECT_FALSE(reply["RESULT"]["err_msg"].asString().empty());
    // A refusal carries no list at all, which differs from the empty list that unlocking the last
    // monster gives.
    EXPECT_FALSE(reply.isMember("USR_MON_LOCK"));
  }
  // Three cases hand the sample back untouched: a sample that already reports a failure (state 4)
  // although the request is good, another path, and a lock request with an empty body.
  Json::Value failing = sample;
  failing["RESULT"]["state"] = 4;
  Json::Value body(Json::objectValue);
  body["mon_seq"] = 2;
  body["lock_yn"] = 1;
  EXPECT_EQ(MonsterLockReply::answer("/monsterLock", body, failing, locks, monsters), failing);
  EXPECT_EQ(MonsterLockReply::answer("/monsterSell", body, sample, locks, monsters), sample);
  EXPECT_EQ(MonsterLockReply::answer("/monsterLock", Json::Value(Json::objectValue), sample, locks,
                                     monsters),
            sample);
}

class HomeMonsterPanelTest : public HouseTabTest {
 protected:
  void SetUp() override {
    HouseTabTest::SetUp();
    assets_.writePicture("moninfo_btna.png", 56, 30);
    assets_.writePicture("box_moninfo_arrow.png", 30, 60);
    assets_.writePicture("box_moninfo_txtbg05.png", 200, 60);
  }
  // Null when the house did not open or when the tap left some other layer current, so tests
  // assert the result before using it.
  Panel* openPanel(const Json::Value& login = Json::Value()) {
    return dynamic_cast<Panel*>(openTab(Basecamp_Home::Tab_Monster, login));
  }
  static void press(Panel* panel, int button) {
    tap(panel->getButton(button));
    runFor(0.1);
  }
  // Searches from the newest request back, so after two lock presses it gives the second body.
  // With no such request it returns a null value, whose fields read as 0 through asInt, the same
  // as an unlock. Tests therefore assert replied first.
  Json::Value lastLockBody() const {
    const auto received = server_.received();
    for (auto it = received.rbegin(); it != received.rend(); ++it) {
      if (it->path == "/monsterLock") return it->data;
    }
    return Json::Value();
  }
  // Also checks that exactly one of the two lock pictures is visible, so every call guards against
  // both or neither being shown.
  static bool shownLocked(Panel* panel) {
    EXPECT_NE(panel->getLockedPicture()->isVisible(), panel->getUnlockedPicture()->isVisible());
    return panel->getLockedPicture()->isVisible();
  }
};

TEST_F(HomeMonsterPanelTest, ButtonsWaitForAMonsterThenLockAndUnlockThroughTheServer) {
  engine::RefPtr<Panel> panel(openPanel());
  ASSERT_TRUE(panel);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getInventoryType(), MonsterInvenLayer::Inven_Box);
  EXPECT_FALSE(MenuTopUi::sharedDirector()->isVisible());
  EXPECT_FALSE(shownLocked(panel.get()));

  // With no card chosen both buttons must do nothing. The half second leaves time for a wrongly
  // sent request to arrive before the count is checked.
  press(panel.get(), Panel::Button_Detail);
  press(panel.get(), Panel::Button_Lock);
  runFor(0.5);
  EXPECT_EQ(countOf("/monsterLock"), 0);
  EXPECT_EQ(current(), panel.get()) << "no detail screen without a monster";

  tapListCard(2);
  ASSERT_EQ(panel->getShownSeq(), 2);
  MonsterBox* chosen = MonsterInvenLayer::getInstance()->getCard(2);
  EXPECT_EQ(chosen->getShowSelect(), 1);
  EXPECT_FALSE(shownLocked(panel.get()));
  EXPECT_EQ(panel->getFigure()->getCurrentAnimation(), "idle1");

  // Monster 2 starts unlocked, so the first press must ask for 1 and the second for 0. Requests
  // add up over the loop, hence the wait for one reply and then for two.
  for (int lockYn : {1, 0}) {
    SCOPED_TRACE(lockYn);
    press(panel.get(), Panel::Button_Lock);
    ASSERT_TRUE(replied("/monsterLock", lockYn == 1 ? 1 : 2));
    runFor(0.1);
    const Json::Value body = lastLockBody();
    EXPECT_EQ(body["mon_seq"].asInt(), 2);
    EXPECT_EQ(body["lock_yn"].asInt(), lockYn);
    const bool locked = lockYn == 1;
    // One reply has to reach four places: the panel's pictures, the info card, the shown monster's
    // own record and the game's list of locked monsters.
    EXPECT_EQ(shownLocked(panel.get()), locked);
    EXPECT_EQ(panel->getInfoCard()->getShowLock(), locked);
    EXPECT_EQ(panel->getShownMonster()->locked, locked);
    // The login's lock on monster 1 stays in the kept list.
    EXPECT_EQ(GameData::sharedDirector()->lockedMonsters,
              locked ? (std::vector<int>{1, 2}) : (std::vector<int>{1}));
    // Both must accept touches again after the reply; the loop's second press depends on it.
    EXPECT_TRUE(panel->getButton(Panel::Button_Lock)->isEnabled());
    EXPECT_TRUE(panel->isTouchEnabled());
  }

  // A second card takes the mark; the login's locked monster shows locked.
  tapListCard(1);
  EXPECT_EQ(panel->getShownSeq(), 1);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getCard(1)->getShowSelect(), 1);
  EXPECT_TRUE(shownLocked(panel.get()));
  EXPECT_TRUE(panel->getInfoCard()->getShowLock());
}

TEST_F(HomeMonsterPanelTest, ARefusedLockShowsTheServersMessageAndKeepsTheMarks) {
  Json::Value refused;
  // Set before the panel opens, so the first lock request already meets the refusal.
  refused["RESULT"]["state"] = 3;
  refused["RESULT"]["err_msg"] = "locking is resting";
  server_.setReply("/monsterLock", refused);
  engine::RefPtr<Panel> panel(openPanel());
  ASSERT_TRUE(panel);
  tapListCard(1);
  press(panel.get(), Panel::Button_Lock);
  ASSERT_TRUE(replied("/monsterLock"));
  runFor(0.5);
  // Monster 1 is locked by the login, so the press asks for an unlock. The refusal must leave it
  // locked in the pictures, the card and the kept list.
  EXPECT_EQ(lastLockBody()["lock_yn"].asInt(), 0);
  EXPECT_NE(popupText().find("locking is resting"), std::string::npos);
  EXPECT_TRUE(shownLocked(panel.get())) << "still locked";
  EXPECT_TRUE(panel->getInfoCard()->getShowLock());
  EXPECT_TRUE(panel->getButton(Panel::Button_Lock)->isEnabled());
  EXPECT_EQ(GameData::sharedDirector()->lockedMonsters, (std::vector<int>{1}));
}

TEST_F(HomeMonsterPanelTest, ThePagesShowTheChosenMonsterAndItsSkills) {
  // Seq 6 (monster 102): its first skill at the highest level, its second of grade 3,
  // its passive missing from the skill table.
  Json::Value login = loginReply();
  for (Json::Value& monster : login["USR_MON"]) {
    if (monster["seq"].asInt() == 6) monster["skill_active_1_lv"] = 5;
  }
  // A reference into the shared table, not a copy, so the change below is what the panel reads
  // when it opens. Later checks take their expected values from the same row.
  monData& row = DataSheet::getInstance()->m_monDataMap.at(102);
  row.skill[2] = 9999;
  engine::RefPtr<Panel> panel(openPanel(login));
  ASSERT_TRUE(panel);
  tapListCard(6);
  ASSERT_EQ(panel->getShownSeq(), 6);

  // The information page: level, cost, number, stars and the seven ratings.
  engine::Node* info = panel->getPage(Panel::Page_Info);
  EXPECT_TRUE(info->isVisible());
  const std::string texts = textsUnder(info);
  // textsUnder joins labels with nothing between them, so the level and the highest level are
  // looked for as separate pieces.
  EXPECT_NE(texts.find("Lv:5("), std::string::npos) << texts;
  EXPECT_NE(texts.find(std::to_string(row.getMaxLevel()) + ")"), std::string::npos);
  EXPECT_NE(texts.find("No.102"), std::string::npos);
  EXPECT_NE(texts.find(":" + std::to_string(row.getCost())), std::string::npos);
  int backStars = 0;
  int frontStars = 0;
  // Only direct children that are sprites count. The back stars show the rarity of the last form
  // in the evolution line, the front stars the monster's own, so the two counts may differ.
  for (const engine::Node* child : info->getChildren()) {
    const auto* star = dynamic_cast<const engine::Sprite*>(child);
    if (!star) continue;
    backStars += star->getTextureName() == "rare_star_back.png";
    frontStars += star->getTextureName() == "rare_star.png";
  }
  EXPECT_EQ(backStars, MonsterEvolutionLine::lastForm(row).getRare());
  EXPECT_EQ(frontStars, row.getRare());
  ScrollLayer* ratings = panel->getRatingScroll();
  ASSERT_NE(ratings, nullptr);
  // Seven ratings give 14 children, two for each, and a height of 98, or 14 for each.
  EXPECT_EQ(ratings->getContentLayer()->getChildrenCount(), 14u);
  EXPECT_FLOAT_EQ(ratings->getContentLayerSize().height, 98.0f);

  // The skill page: the buttons swap the pages.
  press(panel.get(), Panel::Button_Skill);
  engine::Node* skills = panel->getPage(Panel::Page_Skill);
  EXPECT_TRUE(skills->isVisible());
  EXPECT_FALSE(info->isVisible());
  EXPECT_FALSE(panel->getButton(Panel::Button_Skill)->isEnabled());
  EXPECT_TRUE(panel->getButton(Panel::Button_Info)->isEnabled());
  // Nodes with user data are taken as the skill icons. Places lie 67 apart: 125, 58, -9, -76. The
  // passive's -9 is missing and the leader stays at -76 instead of moving up.
  std::vector<float> iconHeights;
  for (const engine::Node* child : skills->getChildren()) {
    if (child->getUserData()) iconHeights.push_back(child->getPosition().y);
  }
  EXPECT_EQ(iconHeights, (std::vector<float>{125.0f, 58.0f, -76.0f}))
      << "the passive's place is empty";
  const std::string skillTexts = textsUnder(skills);
  const std::string first = findSkillRow(row.getSkill(0))->getName();
  const std::string second = findSkillRow(row.getSkill(1))->getName();
  const std::string leader = findSkillRow(row.getSkill(3))->getName();
  // The login's level 5 shows as MAX. For the second skill the name must be found while the name
  // followed by "(LV" is not, which proves the level is left out rather than the whole skill.
  EXPECT_NE(skillTexts.find(first + "(LV.MAX)"), std::string::npos) << skillTexts;
  EXPECT_EQ(skillTexts.find(second + "(LV"), std::string::npos) << "grade 3 shows no level";
  EXPECT_NE(skillTexts.find(second), std::string::npos);
  EXPECT_NE(skillTexts.find(leader + "(LV.0)"), std::string::npos);
  press(panel.get(), Panel::Button_Info);
  EXPECT_TRUE(info->isVisible());
  EXPECT_FALSE(skills->isVisible());
}

TEST_F(HomeMonsterPanelTest, TheArrowSlidesThePanelAndTheDetailButtonOpensTheDetailScreen) {
  // The reference keeps the panel alive after it closes, so its parent can still be asked for at
  // the end.
  engine::RefPtr<Panel> panel(openPanel());
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->isPanelOpen());
  EXPECT_TRUE(panel->getArrow()->isFlippedX());
  // Read before the first tap, as the second slide must bring the panel back to this very place.
  const float closedX = panel->getLeftPanel()->getPositionX();
  for (bool open : {true, false}) {
    SCOPED_TRACE(open);
    tap(panel->getArrow());
    runFor(0.3);
    EXPECT_EQ(panel->isPanelOpen(), open);
    EXPECT_EQ(panel->getArrow()->isFlippedX(), !open);
    // The arrow's first child is its glow, visible only while the panel is closed.
    EXPECT_EQ(panel->getArrow()->getChildren().front()->isVisible(), !open) << "the glow";
    if (open) {
      EXPECT_GT(panel->getLeftPanel()->getPositionX(), closedX);
    } else {
      EXPECT_FLOAT_EQ(panel->getLeftPanel()->getPositionX(), closedX);
    }
  }

  tapListCard(3);
  press(panel.get(), Panel::Button_Detail);
  runFor(0.5);
  auto* detail = dynamic_cast<MonsterInfoLayer*>(current());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->getSeq(), 3);
  EXPECT_EQ(detail->getMode(), MonsterInfoLayer::Mode_Plain);
  // Taking the detail screen away must make the panel current again, still open for the close
  // below.
  detail->removeFromParent();
  runFor(0.1);
  EXPECT_EQ(current(), panel.get());

  // Closing slides the house back in, the top bar still hidden.
  panel->close();
  // Two waits: after the first the panel and the shared list have left their parents, after the
  // second the house is current and takes touches.
  runFor(0.6);
  EXPECT_EQ(panel->getParent(), nullptr);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getParent(), nullptr);
  runFor(0.3);
  EXPECT_EQ(current(), house_.get());
  EXPECT_TRUE(house_->isTouchEnabled());
  EXPECT_FALSE(MenuTopUi::sharedDirector()->isVisible());
}

}  // namespace
}  // namespace hubtest
