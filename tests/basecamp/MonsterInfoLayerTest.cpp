// The monster detail page: what it shows of an owned monster and of a table row, its
// evolution line (cut to three forms, and finite over a table that loops), its touches,
// the monster book's paging and the staging it plays first after an evolution.
#include "MonsterViewTest.h"
#include "basecamp/Basecamp_Directing.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoLayer.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "battle/SkillInfoPopup.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/storage/UserDefault.h"
#include "framework/MenuTopUi.h"

namespace basecamptest {
namespace {

// The order of the page's stat lines: index 0 is hit points, 1 attack and 2 speed, for the value
// and the bonus labels alike.
const eActorStat kRows[] = {eActorStat_Hp, eActorStat_Attack, eActorStat_Speed};

class DetailPageTest : public MonsterViewTest {
 protected:
  void SetUp() override {
    MonsterViewTest::SetUp();
    page_ = MonsterInfoLayer::getInstance();
  }

  // monSetting has to come first, because activity opens the page with whatever was loaded. One
  // frame is then run so that the page is on the scene when the test looks.
  void open() {
    page_->activity(3);
    engine::runFrames(1, kFrame);
  }

  // Joins the labels in child order, so a name and its enchant mark read as one text such as name
  // plus "(+2)". Children that are not labels are skipped.
  static std::string nameLineText(const MonsterInfoLayer* page) {
    std::string text;
    for (const engine::Node* child : page->getNameLine()->getChildren()) {
      if (const auto* label = dynamic_cast<const engine::Label*>(child)) text += label->getString();
    }
    return text;
  }

  // Anything that is not a monster card counts as not grey.
  static bool grey(const engine::Node* card) {
    const auto* box = dynamic_cast<const MonsterBox*>(card);
    return box && box->getGray();
  }

  // A plain pointer, still read after the page has closed, so the tests rely on the page outliving
  // its place on the scene.
  MonsterInfoLayer* page_ = nullptr;
};

TEST_F(DetailPageTest, AnOwnedMonsterShowsItsRecordRunesAndLine) {
  // Level 10, enchant 2, then the experience at the level's start, now and at its end, and last
  // the number of open rune cells. The bar follows from (150 - 100) / (300 - 100), which is 25
  // percent.
  hold(monsterRow(7, 102, 10, 2, 100, 150, 300, 5));
  // A second monster of the same table id, there to bring the owned count to 2.
  hold(monsterRow(8, 102, 1, 0, 0, 0, 10, 0));
  MenuTopUi::sharedDirector()->setVisible(true);
  ASSERT_TRUE(page_->monSetting(MonsterInfoLayer::Mode_Plain, 7, {}));
  open();
  TextManager* texts = TextManager::sharedDirector();
  const monData& row = DataSheet::getInstance()->m_monDataMap.at(102);
  EXPECT_EQ(scene_->getCurrentLayer(), page_);
  EXPECT_FALSE(owner_->isVisible()) << "a full window hides the one below";
  EXPECT_FALSE(MenuTopUi::sharedDirector()->isVisible());
  EXPECT_EQ(page_->getOwnedCountLabel()->getString(), "2 " + uiText(16));
  EXPECT_EQ(nameLineText(page_), row.getName() + "(+2)");
  EXPECT_EQ(page_->getCharacterLabel()->getString(),
            uiText(70) + " : " + texts->getMonsterTypeText(row.getMonCha()));
  EXPECT_EQ(page_->getLevelLabel()->getString(), "Lv.10(" + uiText(72) + " 30)");
  EXPECT_FLOAT_EQ(page_->getExperienceBar()->getPercentage(), 25.0f);
  EXPECT_EQ(page_->getNumberLabel()->getString(), "No.102");
  EXPECT_EQ(page_->getCostLabel()->getString(), "8");
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(page_->getStatLabel(i)->getString(),
              std::to_string(GameUtil::statCalc(7, kRows[i], false)));
    // The bonus has a label of its own beside the plain value, and a bonus of 0 gives an empty
    // text, not "(+0)".
    const int bonus = GameUtil::statCalcPlus(7, kRows[i]);
    EXPECT_EQ(page_->getBonusLabel(i)->getString(),
              bonus > 0 ? "(+" + std::to_string(bonus) + ")" : "");
  }
  ASSERT_NE(page_->getModel(), nullptr);
  EXPECT_EQ(page_->getModel()->getCurrentAnimation(0), "idle1");
  EXPECT_TRUE(page_->getSkillPanel()->isVisible());
  for (int slot = 0; slot < 4; ++slot) ASSERT_NE(page_->getSkillIcon(slot), nullptr) << slot;

  // The board of an owned fighter: five open cells of sixteen.
  EXPECT_TRUE(page_->getRunePanel()->isVisible());
  EXPECT_FALSE(page_->getDescriptionPanel()->isVisible());
  ASSERT_EQ(page_->getRuneCells().size(), 16u);
  for (int cell = 0; cell < 16; ++cell) {
    EXPECT_EQ(page_->getRuneCells()[cell]->getTextureName(),
              cell < 5 ? "monster_info_rune_box_on.png" : "monster_info_rune_box_off.png");
    // The cells run row by row, four to a row, 20 apart. Cell 6 is column 2 of row 1, so it stands
    // at x = -32 + 40 = 8 and y = 18 - 20 = -2.
    EXPECT_EQ(page_->getRuneCells()[cell]->getPosition(),
              engine::Vec2(-32.0f + (cell % 4) * 20.0f, 18.0f - (cell / 4) * 20.0f));
  }

  // The line 101, 102, 103, the shown form in colour.
  EXPECT_EQ(page_->getEvolutionIds(), (std::vector<int>{101, 102, 103}));
  // Index 1 is the shown form 102, the one card left in colour. The cards stand 57 apart, at x 30,
  // 87 and 144.
  for (size_t i = 0; i < page_->getEvolutionCards().size(); ++i) {
    EXPECT_EQ(grey(page_->getEvolutionCards()[i]), i != 1) << i;
    EXPECT_EQ(page_->getEvolutionCards()[i]->getPosition(), engine::Vec2(30.0f + 57.0f * i, 23.0f));
  }
  EXPECT_TRUE(page_->getEvolutionArrow(0)->isVisible());
  EXPECT_TRUE(page_->getEvolutionArrow(1)->isVisible());
  ASSERT_EQ(page_->getPartPictures().size(), 2u);
  // The parts are centred as a group: with two of them, each stands 30 from the middle of their
  // panel.
  const float middle = page_->getPartPictures()[0]->getParent()->getContentSize().width / 2.0f;
  EXPECT_FLOAT_EQ(page_->getPartPictures()[0]->getPosition().x, middle - 30.0f);
  EXPECT_FLOAT_EQ(page_->getPartPictures()[1]->getPosition().x, middle + 30.0f);

  // Closing hands the owner the close button and puts the top bar back.
  tapAt(centreOf(page_->getCloseItem()));
  EXPECT_FALSE(page_->isRunning());
  // Comparing the whole list also proves that the owner was told just once.
  EXPECT_EQ(owner_->reportedTags, std::vector<int>{MonsterInfoLayer::kCloseTag});
  EXPECT_EQ(scene_->getCurrentLayer(), owner_);
  EXPECT_TRUE(owner_->isVisible());
  EXPECT_TRUE(MenuTopUi::sharedDirector()->isVisible());
  EXPECT_EQ(page_->getModel(), nullptr) << "the model goes when the page leaves";
}

TEST_F(DetailPageTest, AMaterialTableRowShowsItsDescriptionAndNoEnchantMarks) {
  // This overload takes a table id, a level, an enchant and four skill levels in place of a seq.
  // The enchant is 0, so the name stands without a mark.
  ASSERT_TRUE(page_->monSetting(MonsterInfoLayer::Mode_Plain, 203, 8, 0, 1, 1, 1, 1, {}));
  open();
  const monData& row = DataSheet::getInstance()->m_monDataMap.at(203);
  EXPECT_EQ(page_->getSeq(), 0);
  EXPECT_FALSE(page_->getSkillPanel()->isVisible()) << "character 5 does not fight";
  EXPECT_FALSE(page_->getRunePanel()->isVisible());
  EXPECT_TRUE(page_->getDescriptionPanel()->isVisible());
  EXPECT_EQ(page_->getDescriptionLabel()->getString(), row.getMonDesc());
  EXPECT_EQ(nameLineText(page_), row.getName());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(page_->getBonusLabel(i)->getString(), "") << i;
  // A table row has no experience of its own, and its bar is drawn full.
  EXPECT_FLOAT_EQ(page_->getExperienceBar()->getPercentage(), 100.0f);
  // A monster without evolutions is a line of one, so there is nothing for the first arrow to
  // point at.
  EXPECT_EQ(page_->getEvolutionIds(), std::vector<int>{203});
  EXPECT_FALSE(page_->getEvolutionArrow(0)->isVisible());
  page_->close();
  engine::runFrames(1, kFrame);
}

TEST_F(DetailPageTest, AFourFormLineKeepsThreeAroundTheShownForm) {
  relinkEvolutions({{103, 201}});
  const struct {
    int shown;
    std::vector<int> line;
  } cases[] = {
      {101, {101, 102, 103}},
      {102, {102, 103, 201}},
      {201, {102, 103, 201}},
  };
  for (const auto& c : cases) {
    // The line is ready as soon as monSetting returns, so the page need not be opened. From 101
    // the first three forms are kept and 201 falls off; from 102 and from 201 the last three are
    // kept and 101 falls off.
    ASSERT_TRUE(page_->monSetting(MonsterInfoLayer::Mode_Plain, c.shown, 1, 0, 1, 1, 1, 1, {}));
    EXPECT_EQ(page_->getEvolutionIds(), c.line) << c.shown;
  }
}

TEST_F(DetailPageTest, ALoopingEvolutionTableEndsEveryWalk) {
  // Makes two kinds of loop: a ring 101, 102, 103 and back to 101, and 104 evolving into itself. A
  // walk that did not remember the forms it had met would not end on either.
  relinkEvolutions({{103, 101}, {104, 104}});
  const struct {
    int shown;
    // In a ring the line ends with the shown form. Going back from 102 gives 101, then 103, then
    // 102 again, where the walk stops, so the line reads 103, 101, 102.
    std::vector<int> line;
    // The stars of the last new form met going forward. From 102 that is 101 with two stars,
    // though 102 itself has more.
    int reachableStars;
  } cases[] = {
      {102, {103, 101, 102}, 2},  // 102 -> 103 -> 101 -> 102 ...: the last new form is 101
      {101, {102, 103, 101}, 4},  // 101 -> 102 -> 103 ...: 103
      {104, {104}, 2},            // its own evolution
  };
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  for (const auto& c : cases) {
    ASSERT_TRUE(page_->monSetting(MonsterInfoLayer::Mode_Plain, c.shown, 1, 0, 1, 1, 1, 1, {}));
    EXPECT_EQ(page_->getEvolutionIds(), c.line) << c.shown;
    ASSERT_TRUE(summary->monSettingID(c.shown, 1, 0, 1, 1, 1, 1));
    int back = 0;
    // The back stars mark the rarity that evolution can still reach, so the visible ones are
    // counted and compared with the last form's stars.
    for (int i = 0; i < RarityStars::kStarCount; ++i)
      back += summary->getStars().back(i)->isVisible() ? 1 : 0;
    EXPECT_EQ(back, c.reachableStars) << c.shown;
  }
}

TEST_F(DetailPageTest, TouchesExplainSkillsAndPartsAndOpenAnotherFormsSummary) {
  // Level 5 with no enchant and skill levels 5, 2, 1 and 1, so the first icon stands for a skill
  // at its maximum.
  ASSERT_TRUE(page_->monSetting(MonsterInfoLayer::Mode_Plain, 101, 5, 0, 5, 2, 1, 1, {}));
  open();
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  const engine::Sprite* icon = page_->getSkillIcon(0);
  // The popup lives as long as the finger is down. The touch is therefore begun and ended in
  // separate steps, with a frame after each, where a plain tap would have closed the popup before
  // it could be read.
  touches->touchBegan(1, centreOf(icon));
  engine::runFrames(1, kFrame);
  ASSERT_NE(page_->getInfoPopup(), nullptr);
  // The icon carries a pointer to its skill's table row as user data. The cast is unchecked and
  // relies on the page having set it.
  const auto* skill = static_cast<const skillData*>(icon->getUserData());
  bool maxed = false;
  for (const engine::Node* child : page_->getInfoPopup()->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(child);
    // The flag stays set once a label matches, so the title may be any child of the popup.
    maxed |= label && label->getString() == SkillInfoPopup::titleOf(*skill, 5);
  }
  EXPECT_TRUE(maxed) << "level 5 is the skill's maximum";
  touches->touchEnded(1, centreOf(icon));
  engine::runFrames(1, kFrame);
  EXPECT_EQ(page_->getInfoPopup(), nullptr);

  const engine::Sprite* part = page_->getPartPictures()[0];
  touches->touchBegan(2, centreOf(part));
  engine::runFrames(1, kFrame);
  ASSERT_NE(page_->getInfoPopup(), nullptr);
  // A part picture's tag is the part's id in the table, and the row holds a text number, not the
  // name itself.
  const char* partName = TextManager::sharedDirector()->getText(
      TextKind_Text, DataSheet::getInstance()->m_partDataMap.at(part->getTag()).part_nm);
  bool named = false;
  for (const engine::Node* child : page_->getInfoPopup()->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(child);
    named |= label && label->getString() == partName;
  }
  EXPECT_TRUE(named);
  touches->touchEnded(2, centreOf(part));
  engine::runFrames(1, kFrame);

  // The model answers a touch with a motion, which runs its chain back to idle1.
  touches->touchBegan(3, centreOf(page_->getModel()));
  engine::runFrames(1, kFrame);
  const std::string motion = page_->getModel()->getCurrentAnimation(0);
  // The page may answer with any of three motions, so the test accepts each of them and prints the
  // one it got.
  EXPECT_TRUE(motion == "idle2" || motion == "attack1a" || motion == "attack2a") << motion;
  // The finger is lifted first, then frames run until the motion has played out and the model
  // stands in idle1 again.
  touches->touchEnded(3, centreOf(page_->getModel()));
  EXPECT_TRUE(engine::runUntil(
      [this] { return page_->getModel()->getCurrentAnimation(0) == "idle1"; }, 30.0, kFrame));

  // Another form of the line opens its summary over the page.
  tapAt(centreOf(page_->getEvolutionCards()[2]));
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  ASSERT_TRUE(summary->isRunning());
  EXPECT_EQ(summary->getRow()->getId(), 103);
  // The page owns the summary, so the first back press closes the summary alone and the second one
  // closes the page.
  EXPECT_EQ(summary->getOwner(), page_);
  pressBack();
  EXPECT_EQ(scene_->getCurrentLayer(), page_);
  EXPECT_TRUE(page_->isVisible());
  pressBack();
  EXPECT_FALSE(page_->isRunning());
}

TEST_F(DetailPageTest, TheMonsterBookPagesThroughTheTableAndMarksTheDaysMonster) {
  engine::UserDefault* defaults = engine::UserDefault::getInstance();
  // Set before the page opens on 101, so that paging to 102, not opening the page, is what has to
  // set the watch mark.
  defaults->setIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), 102);
  ASSERT_TRUE(page_->monSetting(MonsterInfoLayer::Mode_Book, 101, 20, 0, 5, 5, 5, 1, {}));
  open();
  ASSERT_TRUE(page_->getPageArrow(0)->isVisible());
  ASSERT_TRUE(page_->getPageArrow(1)->isVisible());
  tapAt(centreOf(page_->getPageArrow(1)));
  EXPECT_EQ(page_->getRow()->getId(), 102);
  // Paging does not carry over the level 20 the page was opened with: 102 is shown at its own
  // highest level, 30.
  EXPECT_EQ(page_->getLevelLabel()->getString(), "Lv.30(" + uiText(72) + " 30)");
  // The tag of a skill icon holds the skill's level.
  EXPECT_EQ(page_->getSkillIcon(0)->getTag(), 5) << "every skill at its maximum";
  EXPECT_EQ(
      defaults->getIntegerForKey(GameData::getDataKey(UserDefaultKey_DailyBookMonsterWatch), 0), 1);
  tapAt(centreOf(page_->getPageArrow(0)));
  // The first tap goes back from 102 to 101. The second has no row to go to and must leave the
  // page open on 101.
  tapAt(centreOf(page_->getPageArrow(0)));
  EXPECT_EQ(page_->getRow()->getId(), 101) << "the first row has nothing before it";
  EXPECT_TRUE(page_->isRunning());
  page_->close();
  engine::runFrames(1, kFrame);
  // The single report comes from the close call, so none of the three arrow taps reached the owner
  // as a close.
  EXPECT_EQ(owner_->reportedTags.size(), 1u) << "paging closes nothing";
}

TEST_F(DetailPageTest, AfterAnEvolutionTheStagingPlaysFirstOverThePage) {
  // The record already holds the evolved form, 102 at level 1, as the page is set up after the
  // evolution has taken place.
  hold(monsterRow(7, 102, 1, 0, 0, 0, 10, 3));
  ASSERT_TRUE(page_->monSetting(MonsterInfoLayer::Mode_AfterEvolution, 7, {101, 102, 104}));
  open();
  // The staging lies over the page as the current layer, and the page is hidden beneath it until
  // the staging is over.
  auto* staging = dynamic_cast<Basecamp_Directing*>(scene_->getCurrentLayer());
  ASSERT_NE(staging, nullptr);
  EXPECT_FALSE(page_->isVisible());
  EXPECT_FALSE(page_->getPageArrow(0)->isVisible());
  // No touch is sent: the staging has to end by itself within the limit and hand the scene back to
  // the page.
  EXPECT_TRUE(engine::runUntil([this] { return scene_->getCurrentLayer() == page_; }, 8.0, kFrame));
  EXPECT_TRUE(page_->isVisible());
  page_->close();
  engine::runFrames(1, kFrame);
}

}  // namespace
}  // namespace basecamptest
