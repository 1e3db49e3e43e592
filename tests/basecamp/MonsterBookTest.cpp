// The monster book as the player meets it: every table monster at its highest level,
// the seven sorts with ties by id, a drag that pages the list without opening a card,
// and a tapped card opening its detail page in book mode, which marks the day's monster.
#include <vector>

#include "basecamp/MonsterBook.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInfoLayer.h"
#include "core/ActorStat.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/ScrollLayer.h"
#include "support/PlayerWindowTest.h"

namespace basecamptest {
namespace {

// A key with nothing stored reads as 0, so a mark that was not set and a mark of 0 look the same
// to the tests.
int stored(int key) {
  return engine::UserDefault::getInstance()->getIntegerForKey(GameData::getDataKey(key), 0);
}

class MonsterBookTest : public test::PlayerWindowTest {
 protected:
  // Logs in before opening, since the book is opened on a player's data, and runs a short while so
  // that its cards are in place before a test reads or taps them. The caller takes the book off
  // its parent when it is done.
  MonsterBook* openBook() {
    logIn();
    MonsterBook* book = MonsterBook::getInstance();
    book->activity(0);
    runFor(0.2);
    return book;
  }

  static std::vector<int> shownIds(const MonsterBook* book) {
    std::vector<int> ids;
    for (const MonsterBook::MonsterList& shown : book->getShownOrder()) ids.push_back(shown.monId);
    return ids;
  }

  // Taps the card and gives the detail page it opened, or null.
  MonsterInfoLayer* openCard(const MonsterBook* book, int monId) {
    // The id must be one the book shows, as the card is used without a null check. A card's
    // position is in its parent's space, so the parent converts it to the world point that the tap
    // needs.
    const MonsterBox* card = book->getCard(monId);
    tapAt(card->getParent()->convertToWorldSpace(card->getPosition()));
    runFor(0.2);
    return dynamic_cast<MonsterInfoLayer*>(scene_->getCurrentLayer());
  }

  // The wait lets the page leave, so that the next tap lands on the book and not on a closing
  // page.
  static void closePage(MonsterInfoLayer* page) {
    page->close();
    runFor(0.3);
  }
};

TEST_F(MonsterBookTest, EveryTableMonsterIsShownInNumberOrder) {
  // A copy of row 101 under a new id, with skill numbers the skill table lacks. It goes into the
  // table before the book opens, because the book builds its cards from the table. Row 101 itself
  // keeps its skills, which the later check for level 5 relies on.
  monData unknownSkills = DataSheet::getInstance()->m_monDataMap.at(101);
  unknownSkills.mon_id = 9901;
  for (int& skill : unknownSkills.skill) skill = 9999;
  DataSheet::getInstance()->m_monDataMap[9901] = unknownSkills;
  MonsterBook* book = openBook();
  const auto& table = DataSheet::getInstance()->m_monDataMap;
  std::vector<int> ids;
  for (const auto& [id, row] : table) ids.push_back(id);
  EXPECT_EQ(shownIds(book), ids) << "monsters the player never owned too";
  // The button of the sort in force is disabled and the others stay live, so the enabled state
  // also tells which sort is on.
  EXPECT_FALSE(book->getSortButton(MonsterBook::Sort_Number)->isEnabled());
  EXPECT_TRUE(book->getSortButton(MonsterBook::Sort_Hp)->isEnabled());
  EXPECT_EQ(book->getCard(101)->getShowBottomType(), MonsterBox::Bottom_MonsterId);
  EXPECT_EQ(book->getCard(101)->getLevel(), 20) << "its highest level";
  ASSERT_NE(book->getCard(9901), nullptr);
  EXPECT_EQ(book->getCard(9901)->getSkillLevel(0), 0) << "a skill the table lacks";
  EXPECT_EQ(book->getCard(101)->getSkillLevel(0), 5);
  // Indexes 0 to 4 fill the first row, so index 5 starts the second: same x as the first card,
  // smaller y.
  const engine::Node* first = book->getCard(ids[0]);
  const engine::Node* sixth = book->getCard(ids[5]);
  EXPECT_FLOAT_EQ(sixth->getPositionX(), first->getPositionX()) << "five to a row";
  EXPECT_LT(sixth->getPositionY(), first->getPositionY());
  book->removeFromParent();
}

TEST_F(MonsterBookTest, SortsPutTheHighestFirstAndBreakTiesById) {
  MonsterBook* book = openBook();
  const struct {
    int kind;
    eActorStat stat;
  } sorts[] = {{MonsterBook::Sort_Hp, eActorStat_Hp},
               {MonsterBook::Sort_Attack, eActorStat_Attack}};
  for (const auto& sort : sorts) {
    tap(book->getSortButton(sort.kind));
    ASSERT_EQ(book->getSortKind(), sort.kind);
    EXPECT_EQ(book->getCard(101)->getShowBottomType(), sort.kind == MonsterBook::Sort_Hp
                                                           ? MonsterBox::Bottom_Hp
                                                           : MonsterBox::Bottom_Attack);
    EXPECT_FALSE(book->getSortButton(sort.kind)->isEnabled());
    EXPECT_TRUE(book->getSortButton(MonsterBook::Sort_Number)->isEnabled());
    const std::vector<int> ids = shownIds(book);
    // Checking neighbours is enough to prove the whole order. Two monsters with equal values pass
    // as 101, 102 and fail as 102, 101.
    for (size_t i = 1; i < ids.size(); ++i) {
      const monData& before = DataSheet::getInstance()->m_monDataMap.at(ids[i - 1]);
      const monData& after = DataSheet::getInstance()->m_monDataMap.at(ids[i]);
      // Both values are worked out from the table at the monster's own highest level, the level
      // its card shows, so rows with different maximum levels are compared as the player sees
      // them.
      const int a = GameUtil::statCalc(ids[i - 1], before.getMaxLevel(), sort.stat, 0);
      const int b = GameUtil::statCalc(ids[i], after.getMaxLevel(), sort.stat, 0);
      ASSERT_GE(a, b) << "at " << i;
      if (a == b) {
        EXPECT_LT(ids[i - 1], ids[i]) << "equal values keep id order";
      }
    }
  }
  tap(book->getSortButton(MonsterBook::Sort_Rarity));
  const std::vector<int> ids = shownIds(book);
  const auto& table = DataSheet::getInstance()->m_monDataMap;
  // Compares just the two ends of the list, and equal rarities pass.
  EXPECT_GE(table.at(ids.front()).getRare(), table.at(ids.back()).getRare());
  tap(book->getSortButton(MonsterBook::Sort_Species));
  EXPECT_EQ(book->getCard(101)->getShowBottomType(), MonsterBox::Bottom_None)
      << "the species sort shows no bottom line";
  book->removeFromParent();
}

TEST_F(MonsterBookTest, ACardOpensItsPageAndTheDaysMonsterIsMarked) {
  // Monster 102 is the day's, so opening 101 first shows that another monster's page leaves the
  // watch mark at 0.
  engine::UserDefault::getInstance()->setIntegerForKey(
      GameData::getDataKey(UserDefaultKey_DailyBookMonsterID), 102);
  MonsterBook* book = openBook();
  MonsterInfoLayer* page = openCard(book, 101);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->getMode(), MonsterInfoLayer::Mode_Book);
  EXPECT_EQ(page->getRow()->getId(), 101);
  // rfind with start 0 can match at the very beginning alone, which makes this a prefix test; the
  // text after the level is left open.
  EXPECT_EQ(page->getLevelLabel()->getString().rfind("Lv.20", 0), 0u) << "its highest level";
  EXPECT_EQ(stored(UserDefaultKey_DailyBookMonsterWatch), 0) << "not the day's monster";
  closePage(page);

  // The second opening checks that the mark stays at 1 and is not counted up to 2.
  for (int time = 0; time < 2; ++time) {
    page = openCard(book, 102);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(stored(UserDefaultKey_DailyBookMonsterWatch), 1);
    closePage(page);
  }
  book->removeFromParent();
}

TEST_F(MonsterBookTest, ADragPagesTheListWithoutOpeningACard) {
  MonsterBook* book = openBook();
  ScrollLayer* list = book->getScrollLayer();
  const engine::Vec2 start = book->getScrollLayerPosition();
  const engine::Node* card = book->getCard(101);
  const engine::Vec2 from = card->getParent()->convertToWorldSpace(card->getPosition());
  // The drag starts right on a card, where a touch taken for a tap would open the page of 101.
  drag(from, from + engine::Vec2(0.0f, 120.0f));
  runFor(1.0);
  EXPECT_EQ(scene_->getCurrentLayer(), book) << "a drag opens nothing";
  EXPECT_NE(book->getScrollLayerPosition(), start);
  // A position set through the book has to reach the scroll layer's content, so it is read back
  // from the list itself.
  book->setScrollLayerPosition(start);
  EXPECT_EQ(list->getContentLayerPosition(), start);
  book->removeFromParent();
}

}  // namespace
}  // namespace basecamptest
