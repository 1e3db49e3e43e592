// The monster summary popup: what it shows of an owned monster, a table row and
// battle stat blocks of both sides, where it stands, the skill explanation under a
// touch, and its closing report to the window it covered.
#include "MonsterViewTest.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "battle/SkillInfoPopup.h"
#include "core/CustomMonsterData.h"
#include "core/DataSheet.h"
#include "core/GameUtil.h"
#include "core/MonCreateData.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/director/FrameLoop.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "framework/LabelTTFScroll.h"
#include "framework/MenuTopUi.h"

namespace basecamptest {
namespace {

// Size of the box picture that SetUp writes. The position tests work out their margins from these
// two numbers, so they must match the picture.
constexpr int kBoxWidth = 180;
constexpr int kBoxHeight = 300;
const eActorStat kRows[] = {eActorStat_Hp, eActorStat_Attack, eActorStat_Speed};

// Each test fills the popup first through monSetting or monSettingID and only then, if at all,
// puts it on screen with activity. The labels can be read without the second step.
class SummaryPopupTest : public MonsterViewTest {
 protected:
  void SetUp() override {
    MonsterViewTest::SetUp();
    assets_.writePicture("monster_info_stats_mini.png", kBoxWidth, kBoxHeight);
    // The popup is a singleton that the fixture borrows and never deletes. Its picture is written
    // beforehand, so it is there whenever the popup loads it.
    popup_ = MonsterInfoMiniLayer::getInstance();
  }

  // Checks both columns of the three stat lines. A bonus of 300 must read "(+300)", while a bonus
  // of 0 must leave the label empty instead of "(+0)".
  void expectStats(const int (&shown)[3], const int (&bonus)[3]) const {
    for (int row = 0; row < 3; ++row) {
      EXPECT_EQ(popup_->getStatLabel(row)->getString(), std::to_string(shown[row])) << row;
      EXPECT_EQ(popup_->getBonusLabel(row)->getString(),
                bonus[row] > 0 ? "(+" + std::to_string(bonus[row]) + ")" : "")
          << row;
    }
  }

  // Counts the visible stars of one of the two rows: the back row stands for the last form of the
  // evolution line, the front row for the monster's own rarity.
  static int stars(const RarityStars& stars, bool back) {
    int shown = 0;
    for (int i = 0; i < RarityStars::kStarCount; ++i)
      shown += (back ? stars.back(i) : stars.front(i))->isVisible() ? 1 : 0;
    return shown;
  }

  MonsterInfoMiniLayer* popup_ = nullptr;
};

TEST_F(SummaryPopupTest, AnOwnedMonsterShowsItsRecordAndExplainsASkillUntilTheTouchEnds) {
  // Seq 7, monster 102, level 10, enchant level 2. The 100, 150 and 300 are the start of the
  // level, the experience held and the end of the level.
  hold(monsterRow(7, 102, 10, 2, 100, 150, 300, 0));
  ASSERT_TRUE(popup_->monSetting(7));
  TextManager* texts = TextManager::sharedDirector();
  const monData& row = DataSheet::getInstance()->m_monDataMap.at(102);
  EXPECT_EQ(popup_->getNameLabel()->getLabel()->getString(), row.getName());
  EXPECT_EQ(popup_->getNumberLabel()->getString(), "No.102");
  EXPECT_EQ(popup_->getCharacterLabel()->getString(),
            uiText(70) + " : " + texts->getMonsterTypeText(row.getMonCha()));
  EXPECT_EQ(popup_->getSpeciesLabel()->getString(),
            uiText(66) + " : " + texts->getMonsterSpeciesText(row.getSpecies()));
  EXPECT_EQ(popup_->getLevelLabel()->getString(), "LV.10(" + uiText(72) + " 30)");
  // The bar measures progress inside the level, not from zero: (150 - 100) / (300 - 100) = 25
  // percent.
  EXPECT_FLOAT_EQ(popup_->getExperienceBar()->getPercentage(), 25.0f);
  EXPECT_EQ(popup_->getBadge()->getTextureName(), "attribute_mechanic.png");
  EXPECT_EQ(stars(popup_->getStars(), true), 4) << "the line ends in a four-star form";
  EXPECT_EQ(stars(popup_->getStars(), false), 3);
  EXPECT_EQ(popup_->getCostLabel()->getString(), "8");
  int shown[3];
  int bonus[3];
  for (int i = 0; i < 3; ++i) {
    // The main figure is the table value without enchant (last argument 0). What the owned record
    // adds is looked up by seq 7 and must appear only in the bonus.
    shown[i] = GameUtil::statCalc(102, 10, kRows[i], 0);
    bonus[i] = GameUtil::statCalcPlus(7, kRows[i]);
  }
  expectStats(shown, bonus);
  for (int slot = 0; slot < 4; ++slot) {
    ASSERT_NE(popup_->getSkillIcon(slot), nullptr) << slot;
    // The tag carries the skill level, and the four slots expect the levels 1 to 4. The icons
    // stand 40 apart, at x 30, 70, 110 and 150.
    EXPECT_EQ(popup_->getSkillIcon(slot)->getTag(), slot + 1) << "the owned skill's level";
    EXPECT_FLOAT_EQ(popup_->getSkillIcon(slot)->getPosition().x, 30.0f + 40.0f * slot);
  }

  // The first flag puts the box on the left and the second dims the scene behind it; the last test
  // of this file passes false for both.
  popup_->activity(true, true, 5);
  engine::runFrames(1, kFrame);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The box is centred vertically, and the same distance is then kept from the side of the screen.
  const float margin = (win.height - kBoxHeight) / 2.0f;
  EXPECT_EQ(popup_->getBox()->getPosition(), engine::Vec2(margin, margin));
  EXPECT_EQ(popup_->getBackdrop()->getOpacity(), MonsterInfoMiniLayer::kDimOpacity);
  EXPECT_EQ(scene_->getCurrentLayer(), popup_);
  EXPECT_EQ(popup_->getOwner(), owner_);
  EXPECT_TRUE(owner_->isVisible()) << "a popup leaves its owner in sight";
  EXPECT_FALSE(owner_->isTouchEnabled());
  // The top menu counts its disablers, so the popup must take back exactly the one it added. The
  // count is checked again after closing.
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 1);

  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  const engine::Sprite* first = popup_->getSkillIcon(0);
  // The touch is held over a frame, because the explanation lives only from touch-down to
  // touch-up. Ending it at the same spot must remove the explanation.
  touches->touchBegan(1, centreOf(first));
  engine::runFrames(1, kFrame);
  ASSERT_NE(popup_->getSkillPopup(), nullptr);
  // The icon keeps a pointer to its skill row as user data. The cast is unchecked, so it holds
  // only while the popup stores a skillData there.
  const auto* skill = static_cast<const skillData*>(first->getUserData());
  bool titled = false;
  // The title is searched for among the direct children, so moving it into a nested node would
  // fail the test. Level 1 is that of slot 0.
  for (const engine::Node* child : popup_->getSkillPopup()->getChildren()) {
    const auto* label = dynamic_cast<const engine::Label*>(child);
    titled |= label && label->getString() == SkillInfoPopup::titleOf(*skill, 1);
  }
  EXPECT_TRUE(titled);
  touches->touchEnded(1, centreOf(first));
  engine::runFrames(1, kFrame);
  EXPECT_EQ(popup_->getSkillPopup(), nullptr);

  engine::Node* menu = nullptr;
  // The menu is found by its type and the button by its tag, so the tap goes through real touch
  // handling and not through a direct call of the callback.
  for (engine::Node* child : popup_->getBox()->getChildren()) {
    if (dynamic_cast<engine::Menu*>(child)) menu = child;
  }
  ASSERT_NE(menu, nullptr);
  engine::Node* closeButton = menu->getChildByTag(MonsterInfoMiniLayer::kCloseTag);
  ASSERT_NE(closeButton, nullptr);
  tapAt(centreOf(closeButton));
  EXPECT_EQ(owner_->reportedTags, std::vector<int>{MonsterInfoMiniLayer::kCloseTag});
  EXPECT_FALSE(popup_->isRunning());
  EXPECT_EQ(scene_->getCurrentLayer(), owner_);
  EXPECT_TRUE(owner_->isTouchEnabled());
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  EXPECT_EQ(playedEffects(), std::vector<std::string>{SoundManager::soundFileNameList[20]});
}

TEST_F(SummaryPopupTest, WhatNamesNoMonsterChangesNothing) {
  hold(monsterRow(7, 102, 10, 0, 0, 0, 0, 0));
  // A valid monster comes first, so that there is something a refused call could spoil.
  ASSERT_TRUE(popup_->monSettingID(104, 3, 0, 1, 1, 1, 1));
  MonCreateData unknown;
  unknown.monID = 4242;
  CustomMonsterData unknownSummary;
  unknownSummary.monID = 4242;
  // The seven calls run one after the other while this array is built, before the first result is
  // checked. The two checks at the end therefore cover all of them together.
  const struct {
    const char* what;
    bool shown;
  } cases[] = {
      {"seq 0", popup_->monSetting(0)},
      {"a negative seq", popup_->monSetting(-1)},
      {"a seq nobody holds", popup_->monSetting(8)},
      {"monster id 0", popup_->monSettingID(0, 1, 0, 1, 1, 1, 1)},
      {"an id without a row", popup_->monSettingID(4242, 1, 0, 1, 1, 1, 1)},
      {"a block without a row", popup_->monSetting(unknown)},
      {"a summary without a row", popup_->monSetting(unknownSummary)},
  };
  for (const auto& c : cases) EXPECT_FALSE(c.shown) << c.what;
  EXPECT_EQ(popup_->getRow()->getId(), 104);
  EXPECT_EQ(popup_->getNumberLabel()->getString(), "No.104");
}

TEST_F(SummaryPopupTest, ATableRowShowsItsEnchantBonusAndAFullBar) {
  // Arguments are the id, level 5, enchant level 3 and the four skill levels; the 2 in second
  // place is the tag expected of icon 1 below.
  ASSERT_TRUE(popup_->monSettingID(104, 5, 3, 1, 2, 1, 1));
  EXPECT_EQ(popup_->getSeq(), 0);
  EXPECT_FLOAT_EQ(popup_->getExperienceBar()->getPercentage(), 100.0f) << "its bounds are 0";
  int shown[3];
  int bonus[3];
  for (int i = 0; i < 3; ++i) {
    shown[i] = GameUtil::statCalc(104, 5, kRows[i], 0);
    bonus[i] = GameUtil::statCalc(104, 5, kRows[i], 3) - shown[i];
  }
  // Without this guard a bonus of 0 would expect empty labels, and the test would pass without
  // having seen an enchant bonus.
  ASSERT_GT(bonus[0], 0) << "the enchant level adds HP";
  expectStats(shown, bonus);
  EXPECT_EQ(popup_->getSkillIcon(1)->getTag(), 2);

  // The same row with enchant level 0 must also wipe the bonus texts left by the call before.
  ASSERT_TRUE(popup_->monSettingID(104, 5, 0, 1, 1, 1, 1));
  for (int row = 0; row < 3; ++row) EXPECT_EQ(popup_->getBonusLabel(row)->getString(), "") << row;

  // So does a monster at its maximum level, whose level has no span.
  hold(monsterRow(5, 101, 20, 0, 900, 900, 900, 0));
  ASSERT_TRUE(popup_->monSetting(5));
  EXPECT_FLOAT_EQ(popup_->getExperienceBar()->getPercentage(), 100.0f);
  // 40 lies below the start of 100 and would give (40 - 100) / (200 - 100) = -60 percent; the bar
  // must stop at 0.
  hold(monsterRow(6, 101, 3, 0, 100, 40, 200, 0));
  ASSERT_TRUE(popup_->monSetting(6));
  EXPECT_FLOAT_EQ(popup_->getExperienceBar()->getPercentage(), 0.0f) << "below the level's start";
}

TEST_F(SummaryPopupTest, BattleBlocksShowTheOpponentsValuesAndTheOwnDifferenceAsBonus) {
  // An opponent's fighter: its battle values with the leader's share, no bonus.
  MonCreateData opponent;
  // A negative seq marks a fighter the player does not own, so no owned record is looked up for
  // it.
  opponent.seq = -1;
  opponent.monID = 107;
  opponent.level = 12;
  opponent.enhanceLv = 4;
  opponent.maxHp = 3000;
  opponent.atk = 400;
  opponent.spd = 120;
  opponent.hpBonus = 300;
  opponent.atkBonus = 40;
  opponent.spdBonus = 0;
  opponent.skills[0] = {1008, 3};
  ASSERT_TRUE(popup_->monSetting(opponent));
  // Battle value and leader's share are added: 3000 + 300 = 3300 and 400 + 40 = 440. Speed has no
  // share and stays at 120.
  expectStats({3300, 440, 120}, {0, 0, 0});
  EXPECT_EQ(popup_->getLevelLabel()->getString(), "LV.12(" + uiText(72) + " 20)");
  EXPECT_FLOAT_EQ(popup_->getExperienceBar()->getPercentage(), 100.0f);
  ASSERT_NE(popup_->getSkillIcon(0), nullptr);
  EXPECT_EQ(static_cast<const skillData*>(popup_->getSkillIcon(0)->getUserData())->skill_id, 1008)
      << "the block's skills, not the row's";
  EXPECT_EQ(popup_->getSkillIcon(0)->getTag(), 3);
  EXPECT_EQ(popup_->getSkillIcon(1), nullptr) << "the block names no second skill";

  // One of the player's own fighters: the table base, the rest of the battle value as
  // the bonus, enchant and experience from the owned record.
  hold(monsterRow(9, 102, 10, 2, 100, 200, 300, 0));
  MonCreateData own;
  own.seq = 9;
  own.monID = 102;
  own.level = 10;
  // 250 HP above the table value plus the leader's share of 50 set below make the expected bonus
  // of 300. Attack gets 30 and speed nothing.
  own.maxHp = GameUtil::statCalc(102, 10, eActorStat_Hp, 0) + 250;
  own.atk = GameUtil::statCalc(102, 10, eActorStat_Attack, 0) + 30;
  own.spd = GameUtil::statCalc(102, 10, eActorStat_Speed, 0);
  own.hpBonus = 50;
  ASSERT_TRUE(popup_->monSetting(own));
  expectStats({GameUtil::statCalc(102, 10, eActorStat_Hp, 0),
               GameUtil::statCalc(102, 10, eActorStat_Attack, 0),
               GameUtil::statCalc(102, 10, eActorStat_Speed, 0)},
              {300, 30, 0});
  // The block carries no experience here, so the half-full bar can only come from record 9: (200 -
  // 100) / (300 - 100).
  EXPECT_FLOAT_EQ(popup_->getExperienceBar()->getPercentage(), 50.0f);

  // An arena opponent's summary is shown as its block.
  CustomMonsterData summary;
  summary.monID = 110;
  summary.level = 8;
  summary.hp = 2222;
  summary.atk = 333;
  summary.spd = 44;
  ASSERT_TRUE(popup_->monSetting(summary));
  // The summary has no seq of its own; the popup must end up with a negative one, as for the
  // opponent above.
  EXPECT_LT(popup_->getSeq(), 0);
  expectStats({2222, 333, 44}, {0, 0, 0});
}

TEST_F(SummaryPopupTest, OnTheRightWithoutDimmingAndClosedByTheBackKey) {
  ASSERT_TRUE(popup_->monSettingID(101, 1, 0, 1, 1, 1, 1));
  popup_->activity(false, false, 5);
  engine::runFrames(1, kFrame);
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  const float margin = (win.height - kBoxHeight) / 2.0f;
  // The position is the box's lower left corner, so its width comes off as well as the margin.
  EXPECT_EQ(popup_->getBox()->getPosition(), engine::Vec2(win.width - margin - kBoxWidth, margin));
  EXPECT_EQ(popup_->getBackdrop()->getOpacity(), 0);
  // The back key must end in the same state as the button: one report with the close tag, and the
  // top menu released.
  pressBack();
  EXPECT_EQ(owner_->reportedTags, std::vector<int>{MonsterInfoMiniLayer::kCloseTag});
  EXPECT_FALSE(popup_->isRunning());
  EXPECT_EQ(MenuTopUi::sharedDirector()->getTouchDisableCount(), 0);
  EXPECT_TRUE(playedEffects().empty()) << "only the button plays its sound";
}

}  // namespace
}  // namespace basecamptest
