// The monster card: what it shows of an owned monster, a table monster and the two
// placeholders, its bottom lines, marks and grey tint, an evolution redrawn in place
// and a copy.
#include <vector>

#include "BasecampTest.h"
#include "basecamp/MonsterBox.h"
#include "core/GameData.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"

namespace basecamptest {
namespace {

// The grey a card puts on its parts, and the white that means no tint.
const engine::Color3B kGray(100, 100, 100);
const engine::Color3B kWhite(255, 255, 255);

class MonsterBoxTest : public BasecampTest {
 protected:
  // The scene holds the card as a child and the returned pointer holds it too, so a test can use
  // it for as long as it keeps the pointer.
  engine::RefPtr<MonsterBox> card() {
    engine::RefPtr<MonsterBox> made = MonsterBox::create();
    scene_->addChild(made.get());
    return made;
  }
};

TEST_F(MonsterBoxTest, AnOwnedMonsterShowsItsPortraitFrameLevelAndEnchant) {
  // The numbers are the seq, the table id, the level and the enchant: 12 comes back as the number
  // label and 3 as "+3".
  hold(7, 104, 12, 3);
  auto box = card();
  box->setMonster(7);
  EXPECT_EQ(box->getSeq(), 7);
  EXPECT_EQ(box->getPortrait()->getTextureName(), "icon_mon_ember.png");
  EXPECT_EQ(box->getAttributeFrame()->getTextureName(), "thumb_fire.png");
  // The card takes its size from the portrait, so layouts that place cards by content size depend
  // on the portrait picture.
  EXPECT_EQ(box->getContentSize(), box->getPortrait()->getContentSize());
  EXPECT_TRUE(box->getNumberLabel()->isVisible());
  EXPECT_EQ(box->getNumberLabel()->getString(), "12");
  EXPECT_EQ(box->getLevelDecoration()->getTextureName(), "thumbparts_01.png");
  EXPECT_EQ(box->getEnchantLabel()->getString(), "+3");
  EXPECT_TRUE(box->getEnchantLabel()->isVisible());
  EXPECT_FALSE(box->getStarRow()->isVisible());
  EXPECT_FALSE(box->getLockMark()->isVisible()) << "the owner sets the lock";
  // The bounding box is centred on the card's position.
  box->setPosition(100, 50);
  const engine::Rect bounds = box->getBoundingBox();
  EXPECT_FLOAT_EQ(bounds.getMidX(), 100);
  EXPECT_FLOAT_EQ(bounds.getMidY(), 50);
}

TEST_F(MonsterBoxTest, SeqsThatAreNoMonsterChangeNothingAndAnEmptySlotShowsItsText) {
  hold(7, 104, 12, 3);
  auto box = card();
  // A real monster goes in first, so that a refused seq can be told from one that cleared the
  // card: after 0, -1 and 99 the seq is still 7.
  box->setMonster(7);
  box->setMonster(0);
  box->setMonster(-1);
  box->setMonster(99);  // not held
  EXPECT_EQ(box->getSeq(), 7);

  // The empty slot has a seq of its own that setMonster accepts although no record stands behind
  // it. The three show calls that follow ask for a value, an enchant and a team mark, and the
  // placeholder must keep all of them off.
  box->setMonster(MonsterBox::kEmptySlotSeq);
  box->setShowBottomType(MonsterBox::Bottom_Hp);
  box->setShowEnchant(true);
  box->setShowEquip(true);
  EXPECT_EQ(box->getPortrait()->getTextureName(), "thumb_blank.png");
  ASSERT_NE(box->getSlotText(), nullptr);
  EXPECT_EQ(box->getSlotText()->getString(), "T15");
  EXPECT_EQ(box->getNumberLabel()->getString(), "");
  EXPECT_FALSE(box->getLevelDecoration()->isVisible());
  EXPECT_FALSE(box->getEnchantLabel()->isVisible());
  EXPECT_FALSE(box->getTeamMark()->isVisible());

  box->setMonster(MonsterBox::kAddSlotSeq);
  // The same card goes from one placeholder to the other, so the text of the empty slot has to be
  // taken away and not just covered.
  EXPECT_EQ(box->getSlotText(), nullptr);
  ASSERT_EQ(box->getPortrait()->getChildrenCount(), 2u) << "the add picture and the lock mark";
  // The cast is unchecked and relies on the order of the children: the add picture first, the lock
  // mark after it.
  EXPECT_EQ(static_cast<engine::Sprite*>(box->getPortrait()->getChildren()[0])->getTextureName(),
            "inventory_button_add.png");
}

TEST_F(MonsterBoxTest, AtItsMaximumLevelTheCardShowsTheMaxPictureAndNoNumber) {
  // Level 20 is the highest for monster 101. The picture takes the place of the number, so the
  // label is hidden here, while at level 12 of a monster with room to grow both are shown.
  hold(7, 101, 20);
  auto box = card();
  box->setMonster(7);
  EXPECT_EQ(box->getLevelDecoration()->getTextureName(), "lvmax.png");
  EXPECT_TRUE(box->getLevelDecoration()->isVisible());
  EXPECT_FALSE(box->getNumberLabel()->isVisible());
}

TEST_F(MonsterBoxTest, ARaritySymbolShowsAStarAndItsDigitAndNeverALevel) {
  auto box = card();
  // Id 5003 has no player record, so the seq stays 0, and its last digit is the one drawn beside
  // the star. The level 10 passed with it must not appear anywhere.
  box->setMonsterID(5003, 10, 0, 0, 0, 0, 0);
  EXPECT_EQ(box->getSeq(), 0);
  EXPECT_EQ(box->getPortrait()->getTextureName(), "thumb_q.png");
  bool star = false;
  std::string digit;
  // The star and the digit are looked up by type and picture name, so their order among the
  // portrait's children does not matter. Once found, the star stays found through the remaining
  // children.
  for (engine::Node* child : box->getPortrait()->getChildren()) {
    if (auto* sprite = dynamic_cast<engine::Sprite*>(child)) {
      star = star || sprite->getTextureName() == "rare_star.png";
    }
    if (auto* label = dynamic_cast<engine::LabelAtlas*>(child)) digit = label->getString();
  }
  EXPECT_TRUE(star);
  EXPECT_EQ(digit, "3");
  // Choosing a bottom line applies its visibility again, so each of these kinds could bring the
  // hidden number or level picture back.
  for (int kind : {1, 2, 6}) {
    box->setShowBottomType(kind);
    EXPECT_FALSE(box->getNumberLabel()->isVisible()) << kind;
    EXPECT_FALSE(box->getLevelDecoration()->isVisible()) << kind;
  }
  // A table id without a row is refused; 10000 is the question card.
  box->setMonsterID(777, 1, 0, 0, 0, 0, 0);
  // A refused id leaves the card as it was, here still 5003, in the same way as setMonster treats
  // a seq that is not held.
  EXPECT_EQ(box->getMonsterId(), 5003);
  box->setMonsterID(MonsterBox::kNoMonsterId, 1, 0, 0, 0, 0, 0);
  EXPECT_EQ(box->getPortrait()->getTextureName(), "thumb_q.png");
}

TEST_F(MonsterBoxTest, EachBottomLineShowsItsValue) {
  hold(7, 102, 12, 2);
  auto box = card();
  box->setMonster(7);
  const struct {
    int kind;
    std::string number;  // empty: the label hidden or emptied
    bool decoration;
    bool stars;
  } cases[] = {
      {MonsterBox::Bottom_None, "", false, false},
      {MonsterBox::Bottom_Level, "12", true, false},
      {MonsterBox::Bottom_Hp, std::to_string(box->getHp(true)), false, false},
      {MonsterBox::Bottom_Attack, std::to_string(box->getAtk(true)), false, false},
      {MonsterBox::Bottom_Speed, std::to_string(box->getSpd(true)), false, false},
      {MonsterBox::Bottom_Stars, "", false, true},
      {MonsterBox::Bottom_MonsterId, "102", false, false},
  };
  // The expected values are read from the card before the loop, and all kinds are tried on one
  // card, so whatever a kind leaves behind would show up in the next row.
  for (const auto& c : cases) {
    box->setShowBottomType(c.kind);
    const engine::LabelAtlas* number = box->getNumberLabel();
    // A hidden label counts as empty whatever text it still holds, so a kind may either hide the
    // number or clear it.
    EXPECT_EQ(number->isVisible() ? number->getString() : "", c.number) << c.kind;
    EXPECT_EQ(box->getLevelDecoration()->isVisible(), c.decoration) << c.kind;
    EXPECT_EQ(box->getStarRow()->isVisible(), c.stars) << c.kind;
  }
  // Monster 102 has three stars, one child each, and the row keeps them even while another bottom
  // line hides it.
  EXPECT_EQ(box->getStarRow()->getChildrenCount(), 3u);
  // Guards the table above: if the values were 0, the rows would match without proving much.
  EXPECT_GT(box->getHp(true), 0);
}

TEST_F(MonsterBoxTest, GreyTintsTheCardButNeverTheTeamMarkOrTheGlow) {
  hold(7, 102, 12, 2);
  // The team mark depends on two things, the card being asked to show it and the monster standing
  // in a deck. This puts seq 7 into the first deck.
  GameData::sharedDirector()->partyInfo.decks[0].monsters[0] = 7;
  auto box = card();
  box->setMonster(7);
  box->setShowEquip(true);
  box->setShowSelect(MonsterBox::Select_Leader);
  // Grey comes after the select glow on purpose. The glow is a child of the portrait and already
  // there when the tint is applied, so it would turn grey if the tint simply went to all children.
  box->setGray(true);
  EXPECT_TRUE(box->getTeamMark()->isVisible());
  EXPECT_EQ(box->getTeamMark()->getCurrentAnimation(), "animation_en") << "in the device language";
  // The stars are checked through the first star, because that picture is what carries the visible
  // colour.
  const std::vector<const engine::Node*> tinted = {box->getPortrait(),
                                                   box->getAttributeFrame(),
                                                   box->getLevelDecoration(),
                                                   box->getLockMark(),
                                                   box->getNumberLabel(),
                                                   box->getEnchantLabel(),
                                                   box->getStarRow()->getChildren()[0]};
  for (const engine::Node* node : tinted) {
    EXPECT_EQ(node->getColor(), kGray);
  }
  EXPECT_EQ(box->getTeamMark()->getColor(), kWhite);
  const auto* glow =
      static_cast<engine::Sprite*>(box->getPortrait()->getChildByTag(MonsterBox::kGlowTag));
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->getTextureName(), "leader_choose_out_glow.png");
  EXPECT_EQ(glow->getColor(), kWhite);
  // A replaced level picture keeps the grey.
  box->setShowBottomType(MonsterBox::Bottom_Level);
  EXPECT_EQ(box->getLevelDecoration()->getColor(), kGray);
  box->setGray(false);
  EXPECT_EQ(box->getPortrait()->getColor(), kWhite);

  // A select kind other than the leader's takes the glow out of the portrait altogether, so the
  // tag finds no child.
  box->setShowSelect(7);
  EXPECT_EQ(box->getPortrait()->getChildByTag(MonsterBox::kGlowTag), nullptr);
  // Off the teams the mark stays hidden whatever is asked.
  GameData::sharedDirector()->partyInfo.decks[0].monsters[0] = 0;
  // updateData looks at the decks again. The card is still asked to show the mark, but its monster
  // is no longer in the first deck.
  box->updateData();
  EXPECT_FALSE(box->getTeamMark()->isVisible());
}

TEST_F(MonsterBoxTest, AnEvolvedMonsterKeepsItsCardWithNewPicturesAndStars) {
  hold(7, 101, 20);
  auto box = card();
  box->setMonster(7);
  box->setShowBottomType(MonsterBox::Bottom_Stars);
  EXPECT_EQ(box->getStarRow()->getChildrenCount(), 2u);
  // The new record has the same seq 7 but another table id, level and enchant. The card remembers
  // the seq, so updateData finds the evolved monster through it and redraws: two stars become
  // three and the enchant becomes "+1".
  UserMonster evolved = monster(7, 105, 1, 1);
  evolved.locked = true;
  hold(evolved);
  MonsterBox* before = box.get();
  box->updateData();
  EXPECT_EQ(box.get(), before);
  EXPECT_EQ(box->getMonsterId(), 105);
  EXPECT_EQ(box->getPortrait()->getTextureName(), "icon_mon_blaze.png");
  EXPECT_EQ(box->getAttributeFrame()->getTextureName(), "thumb_fire.png");
  EXPECT_EQ(box->getStarRow()->getChildrenCount(), 3u);
  EXPECT_TRUE(box->getStarRow()->isVisible()) << "the bottom line is applied again";
  EXPECT_TRUE(box->getLockMark()->isVisible()) << "the lock follows the record";
  EXPECT_EQ(box->getEnchantLabel()->getString(), "+1");
}

TEST_F(MonsterBoxTest, ACopyOfAGreyLeaderCardIsGreyAndGlowsWithItsLockHidden) {
  hold(7, 102, 12, 2);
  auto box = card();
  box->setMonster(7);
  box->setScale(0.85f);
  box->setShowBottomType(MonsterBox::Bottom_Attack);
  box->setShowSelect(MonsterBox::Select_Leader);
  box->setGray(true);
  // The lock is shown on the original, so a hidden lock on the copy proves that this one setting
  // is not carried over, unlike the scale, bottom line, select and grey.
  box->setShowLock(true);
  engine::RefPtr<MonsterBox> copy = box->copy();
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->getSeq(), 7);
  EXPECT_FLOAT_EQ(copy->getScale(), 0.85f);
  EXPECT_EQ(copy->getShowBottomType(), MonsterBox::Bottom_Attack);
  EXPECT_EQ(copy->getShowSelect(), MonsterBox::Select_Leader);
  EXPECT_TRUE(copy->getGray());
  EXPECT_EQ(copy->getPortrait()->getColor(), kGray);
  EXPECT_FALSE(copy->getLockMark()->isVisible());

  auto table = card();
  // This card has no record to look up, so its copy must take the table id and the level from the
  // card itself: 103 at level 9.
  table->setMonsterID(103, 9, 1, 1, 1, 1, 1);
  engine::RefPtr<MonsterBox> tableCopy = table->copy();
  EXPECT_EQ(tableCopy->getSeq(), 0);
  EXPECT_EQ(tableCopy->getMonsterId(), 103);
  EXPECT_EQ(tableCopy->getLevel(), 9);
}

}  // namespace
}  // namespace basecamptest
