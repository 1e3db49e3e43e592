// Selling in the monster house as a player sells: monsters and runes tapped in the two
// lists and in the sale slots, the twelve-item limit, locked monsters refused, team
// members and fitted runes ignored, the total, the request's body as the local game
// server got it, everything cleared once the server sold, and a refused sale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubTest.h"
#include "MonsterListFixture.h"
#include "RuneListFixture.h"
#include "basecamp/BasecampHomeSell.h"
#include "basecamp/Basecamp_Home.h"
#include "basecamp/MonsterInfoMiniLayer.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/RuneBox.h"
#include "basecamp/RuneInvenLayer.h"
#include "core/GameData.h"
#include "core/MonsterManager.h"
#include "core/TextManager.h"
#include "core/UserRune.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/CommonScene.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"

namespace hubtest {
namespace {

using Hub = Scene_Basecamp;
using Seqs = std::vector<int>;
constexpr int kFirstFree = 11;  // free monsters 11 to 22; 22 is locked
constexpr int kLocked = 22;
constexpr int kFittedRune = 72;

// The sample player with twelve more monsters (sell price 100 + seq) and three more
// runes: 72 fitted to a monster, 73 and 74 free (sell price 10 x seq).
Json::Value sellerLogin(Json::Value login) {
  const Json::Value model = login["USR_MON"][0];
  for (int seq = kFirstFree; seq <= kLocked; ++seq) {
    Json::Value monster = model;
    monster["seq"] = seq;
    monster["sell_mon_price"] = 100 + seq;
    login["USR_MON"].append(monster);
  }
  Json::Value lock;
  lock["seq"] = kLocked;
  login["USR_MON_LOCK"].append(lock);
  for (int seq = kFittedRune; seq <= 74; ++seq) {
    login["USR_RUNE"].append(
        basecamptest::runeRow({seq, 1, 2, 10001, seq == kFittedRune ? 1 : 0, 0, 10 * seq, 100}));
  }
  return login;
}

class SellingTest : public HubTest {
 protected:
  void SetUp() override {
    basecamptest::packageListPictures(assets_);
    basecamptest::packageRunePictures(assets_);
    HubTest::SetUp();
  }
  void TearDown() override {
    sell_ = nullptr;
    if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
    if (RuneInvenLayer::pSingleton) RuneInvenLayer::pSingleton->removeFromParent();
    HubTest::TearDown();
  }
  static CommonLayer* current() {
    CommonScene* scene = CommonLayer::getRunningScene();
    return scene ? scene->getCurrentLayer() : nullptr;
  }
  void openSale() {
    enterHub(sellerLogin(loginReply()));
    tap(building(Hub::Button_MonsterHouse));
    runFor(0.5);
    auto* house = dynamic_cast<Basecamp_Home*>(current());
    ASSERT_NE(house, nullptr);
    tap(house->getTab(Basecamp_Home::Tab_Sell));
    runFor(0.6);
    sell_ = engine::RefPtr<BasecampHomeSell>(dynamic_cast<BasecampHomeSell*>(current()));
    ASSERT_TRUE(sell_);
    goldBefore_ = GameData::sharedDirector()->userInfo.gold;
  }
  static void tapAt(const engine::Vec2& world) {
    engine::TouchDispatcher::getInstance()->tap(world);
    runFor(0.1);
  }
  static void tapCentreOf(const engine::Node* node) {
    ASSERT_NE(node, nullptr);
    tapAt(node->getParent()->convertToWorldSpace(node->getPosition()));
  }
  static void tapMonster(int seq) { tapCentreOf(MonsterInvenLayer::getInstance()->getCard(seq)); }
  static void tapRune(int seq) { tapCentreOf(RuneInvenLayer::getInstance()->getBox(seq)); }
  // The second tab of the shown list's panel: the rune tab on the monster list; the
  // first: the monster tab on the rune list.
  static void tapListTab(engine::Node* panel, float x) {
    tapAt(panel->convertToWorldSpace(engine::Vec2(x, panel->getContentSize().height - 20.0f)));
  }
  static void showRunes() { tapListTab(MonsterInvenLayer::getInstance()->getPanel(), 110.0f); }
  static void showMonsters() { tapListTab(RuneInvenLayer::getInstance()->getPanel(), 40.0f); }
  std::vector<int> slotTags() const {
    std::vector<int> tags;
    for (int i = 0; i < BasecampHomeSell::kSlotCount; ++i)
      tags.push_back(sell_->getSlot(i)->getTag());
    return tags;
  }
  // Sells through the button and its question; the body the server got.
  Json::Value sellAndWait() {
    const int before = countOf("/monsterSell");
    tap(sell_->getSellButton());
    runFor(0.5);
    EXPECT_EQ(PopupManager::sharedDirector()->currentPopup()->getKind(), PopupType_YesNo18);
    answerPopup(kPopupTagYes);
    EXPECT_TRUE(pumpUntil([this, before] {
      return countOf("/monsterSell") == before + 1 &&
             engine::HttpClient::getInstance()->pendingCount() == 0;
    }));
    runFor(0.1);
    return server_.received().back().data;
  }
  // Every label text under a node, one after another.
  static std::string textsOf(const engine::Node* node) {
    std::string texts;
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) texts += label->getString();
    for (const engine::Node* child : node->getChildren()) texts += textsOf(child);
    return texts;
  }
  static void closePopup() {
    PopupManager::sharedDirector()->popPopup(false);
    runFor(0.5);
  }
  static Seqs seqsOf(const Json::Value& list) {
    Seqs seqs;
    for (const Json::Value& seq : list) seqs.push_back(seq.asInt());
    return seqs;
  }

  test::PackagedAssets assets_;
  engine::RefPtr<BasecampHomeSell> sell_;
  int goldBefore_ = 0;
};

TEST_F(SellingTest, TwelveItemsSellInOneRequestAndEverythingClears) {
  openSale();
  EXPECT_FALSE(sell_->getSellButton()->isEnabled()) << "nothing selected yet";
  int total = 0;
  for (int seq = kFirstFree; seq < kFirstFree + 10; ++seq) {
    tapMonster(seq);
    total += 100 + seq;
  }
  showRunes();
  ASSERT_EQ(sell_->getShownList(), BasecampHomeSell::Shown_Runes);
  tapRune(73);
  tapRune(74);
  total += 730 + 740;
  EXPECT_EQ(sell_->getSelectedCount(), 12);
  std::vector<int> filled(10, BasecampHomeSell::Slot_Monster);
  filled.insert(filled.end(), 2, BasecampHomeSell::Slot_Rune);
  EXPECT_EQ(slotTags(), filled);
  EXPECT_TRUE(RuneInvenLayer::getInstance()->getBox(74)->isShowSellSelect());
  EXPECT_EQ(sell_->getPriceLabel()->getString(), std::to_string(total));

  // A thirteenth item changes nothing and says nothing.
  tapRune(71);
  showMonsters();
  tapMonster(kFirstFree + 10);
  EXPECT_EQ(sell_->getSelectedCount(), 12);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getCard(kFirstFree + 10)->getShowSelect(),
            MonsterBox::Select_None);

  const Json::Value body = sellAndWait();
  EXPECT_EQ(seqsOf(body["mon_list"]), (Seqs{11, 12, 13, 14, 15, 16, 17, 18, 19, 20}));
  EXPECT_EQ(seqsOf(body["rune_list"]), (Seqs{73, 74}));
  EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, goldBefore_ + total);
  EXPECT_EQ(sell_->getSelectedCount(), 0);
  EXPECT_EQ(slotTags(), std::vector<int>(12, BasecampHomeSell::Slot_Empty));
  for (int i = 0; i < BasecampHomeSell::kSlotCount; ++i)
    EXPECT_TRUE(sell_->getSlot(i)->getChildren().empty()) << "slot " << i;
  EXPECT_EQ(sell_->getPriceLabel()->getString(), "");
  EXPECT_FALSE(sell_->getSellButton()->isEnabled());
  // The sold items are gone from the game state and from both lists.
  EXPECT_EQ(MonsterManager::sharedDirector()->getMonster(11), nullptr);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getShownSeqs(), (Seqs{kFirstFree + 10, kLocked}));
  EXPECT_EQ(GameData::sharedDirector()->getUserRune(73)->del_yn, 1);
  EXPECT_EQ(RuneInvenLayer::getInstance()->getShownSeqs(), (Seqs{kFittedRune, 71}));
  EXPECT_TRUE(MonsterInvenLayer::getInstance()->isTouchEnabled()) << "the shown list has touch";
}

TEST_F(SellingTest, LockedMonstersAreRefusedTeamMembersAndFittedRunesIgnored) {
  openSale();
  // Team members do not show in the sale list; a card of one is ignored all the same.
  MonsterInvenLayer* monsters = MonsterInvenLayer::getInstance();
  EXPECT_EQ(monsters->getShownSeqs().size(), 12u);
  ASSERT_TRUE(monsters->getCard(2)->isTeamMember());
  sell_->selectMonster(monsters->getCard(2));
  EXPECT_EQ(sell_->getSelectedCount(), 0);

  tapMonster(kLocked);
  CommonPopup* refusal = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->getKind(), PopupType_Message);
  EXPECT_NE(textsOf(refusal).find(
                TextManager::sharedDirector()->getText(TextKind_UI, BasecampHomeSell::kLockedText)),
            std::string::npos);
  EXPECT_EQ(sell_->getSelectedCount(), 0);
  closePopup();

  showRunes();
  tapRune(kFittedRune);
  EXPECT_EQ(sell_->getSelectedCount(), 0);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
  EXPECT_FALSE(sell_->getSellButton()->isEnabled());
}

TEST_F(SellingTest, ASlotTappedTakesItsItemOutAndTheNextItemFillsTheFirstFreeSlot) {
  openSale();
  tapMonster(11);
  tapMonster(12);
  showRunes();
  tapRune(73);
  EXPECT_EQ(sell_->getPriceLabel()->getString(), std::to_string(111 + 112 + 730));
  tap(sell_->getSlot(0));
  runFor(0.1);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getCard(11)->getShowSelect(),
            MonsterBox::Select_None);
  tap(sell_->getSlot(2));
  runFor(0.1);
  EXPECT_FALSE(RuneInvenLayer::getInstance()->getBox(73)->isShowSellSelect());
  EXPECT_EQ(slotTags()[0], BasecampHomeSell::Slot_Empty);
  EXPECT_EQ(slotTags()[2], BasecampHomeSell::Slot_Empty);
  EXPECT_EQ(sell_->getPriceLabel()->getString(), "112");
  tapRune(74);
  EXPECT_EQ(slotTags()[0], BasecampHomeSell::Slot_Rune);
  // The same list card again takes it out; with nothing left the button is off.
  tapRune(74);
  showMonsters();
  tapMonster(12);
  EXPECT_EQ(slotTags(), std::vector<int>(12, BasecampHomeSell::Slot_Empty));
  EXPECT_EQ(sell_->getPriceLabel()->getString(), "0");
  EXPECT_FALSE(sell_->getSellButton()->isEnabled());
}

TEST_F(SellingTest, TheRuneListsCornerClosesTheSaleAndTheHouseComesBack) {
  openSale();
  showRunes();
  tapRune(73);
  RuneInvenLayer* runes = RuneInvenLayer::getInstance();
  engine::Node* panel = runes->getPanel();
  const engine::Size size = panel->getContentSize();
  tapAt(panel->convertToWorldSpace(engine::Vec2(size.width - 20.0f, size.height - 20.0f)));
  runFor(0.6);
  EXPECT_EQ(sell_->getParent(), nullptr);
  EXPECT_NE(dynamic_cast<Basecamp_Home*>(current()), nullptr);
  // Gone for good, the window leaves the lists shown, unmarked and without its tabs.
  const size_t tabsWithSale = panel->getChildrenCount();
  sell_ = nullptr;
  EXPECT_EQ(panel->getChildrenCount(), tabsWithSale - 2);
  EXPECT_TRUE(runes->isVisible());
  EXPECT_FALSE(runes->getBox(73)->isShowSellSelect());
}

TEST_F(SellingTest, ALongPressOnASlotShowsTheMonstersSummaryAndKeepsItInTheSale) {
  openSale();
  tapMonster(13);
  engine::Sprite* slot = sell_->getSlot(0);
  const engine::Vec2 at = slot->getParent()->convertToWorldSpace(slot->getPosition());
  engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
  touches->touchBegan(1, at, 0.0f);
  runFor(1.0);
  touches->touchEnded(1, at);
  runFor(0.1);
  ASSERT_TRUE(MonsterInfoMiniLayer::pSingleton);
  EXPECT_TRUE(MonsterInfoMiniLayer::pSingleton->getParent());
  EXPECT_EQ(MonsterInfoMiniLayer::pSingleton->getSeq(), 13);
  EXPECT_EQ(sell_->getSelectedCount(), 1);
  // Until the summary closes, list taps change nothing.
  tapMonster(14);
  EXPECT_EQ(sell_->getSelectedCount(), 1);
  EXPECT_TRUE(MonsterInfoMiniLayer::pSingleton->keyBackClicked());
  runFor(0.5);
  EXPECT_FALSE(sell_->isLongTouch());
  tapMonster(14);
  EXPECT_EQ(sell_->getSelectedCount(), 2);
}

TEST_F(SellingTest, ASaleOfOneKindSendsTheOtherAsAnEmptyList) {
  openSale();
  showRunes();
  tapRune(74);
  Json::Value body = sellAndWait();
  EXPECT_TRUE(body["mon_list"].isArray());
  EXPECT_EQ(body["mon_list"].size(), 0u);
  EXPECT_EQ(seqsOf(body["rune_list"]), (Seqs{74}));
  // The rune list is still the one shown, and the monster list comes back by its tab.
  showMonsters();
  tapMonster(15);
  body = sellAndWait();
  EXPECT_EQ(seqsOf(body["mon_list"]), (Seqs{15}));
  EXPECT_TRUE(body["rune_list"].isArray());
  EXPECT_EQ(body["rune_list"].size(), 0u);
  EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, goldBefore_ + 740 + 115);
}

TEST_F(SellingTest, ARefusedSaleShowsTheServersMessageAndChecksTheSaleAgain) {
  openSale();
  tapMonster(11);
  sellAndWait();
  // A stale copy of the sold monster comes back into the game state: the server, which
  // sold it, refuses to sell it again.
  Json::Value stale = loginReply()["USR_MON"][0];
  UserMonster again;
  again.seq = 11;
  again.mon_id = stale["mon_id"].asInt();
  again.mon_lv = 1;
  again.sell_mon_price = 111;
  MonsterManager::sharedDirector()->setMonster(again);
  MonsterInvenLayer::getInstance()->setInventoryType(MonsterInvenLayer::Inven_Sale, 0, {});
  tapMonster(11);
  showRunes();
  tapRune(73);
  ASSERT_EQ(sell_->getSelectedCount(), 2);
  // Before the answer comes, a reply marks the rune gone.
  Json::Value rows(Json::arrayValue);
  rows.append(basecamptest::runeRow({73, 1, 2, 10001, 0, 1}));
  GameData::sharedDirector()->setUpdateRune(rows);

  const int gold = GameData::sharedDirector()->userInfo.gold;
  sellAndWait();
  CommonPopup* refusal = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(refusal, nullptr);
  EXPECT_EQ(refusal->getKind(), PopupType_Message);
  EXPECT_NE(textsOf(refusal).find("no such monster"), std::string::npos);
  closePopup();
  EXPECT_EQ(GameData::sharedDirector()->userInfo.gold, gold);
  // The monster the game state still holds stays in the sale; the gone rune leaves it.
  EXPECT_EQ(sell_->getSelectedCount(), 1);
  EXPECT_EQ(slotTags()[0], BasecampHomeSell::Slot_Monster);
  EXPECT_EQ(slotTags()[1], BasecampHomeSell::Slot_Empty);
  EXPECT_EQ(sell_->getPriceLabel()->getString(), "111");
  EXPECT_TRUE(sell_->getSellButton()->isEnabled());
}

}  // namespace
}  // namespace hubtest
