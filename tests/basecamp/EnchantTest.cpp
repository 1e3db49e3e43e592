// The laboratory's enchant screen as the player meets it, against the local game server:
// prices and parts by enchant level, the monster chosen in the list with its values now
// and next, an enchant through the confirmation popup, a refused one checked again, the
// highest level explained instead of asked, and the laboratory sliding back afterwards.
#include <string>
#include <tuple>
#include <utility>

#include "EnchantReply.h"
#include "KeptMonsters.h"
#include "PlayerReply.h"
#include "LabScreenTest.h"
#include "basecamp/BasecampLabEnchant.h"
#include "basecamp/Basecamp_Lab.h"
#include "basecamp/MaterialInfoLayer.h"
#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "support/PackagedAssets.h"
#include "support/PlayerWindowTest.h"

namespace basecamptest {
namespace {

using Enchant = BasecampLabEnchant;

TEST(EnchantCost, PricesAndPartsFollowTheLevel) {
  struct Case {
    int level;
    int need;
    int price;
    int parts;
  };
  // Price per level 500; parts: one per `need` levels started, a need below 1 counts as 1.
  const Case cases[] = {
      {0, 3, 500, 1}, {2, 3, 1500, 1}, {3, 3, 2000, 2},  {5, 3, 3000, 2},
      {0, 0, 500, 1}, {4, 0, 2500, 5}, {4, -2, 2500, 5}, {9, 1, 5000, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " need " << c.need);
    EXPECT_EQ(Enchant::priceOf(c.level, 500), c.price);
    EXPECT_EQ(Enchant::partsNeeded(c.level, c.need), c.parts);
  }
  EXPECT_EQ(Enchant::nextLevel(2, 5), 3);
  EXPECT_EQ(Enchant::nextLevel(5, 5), 5) << "the highest level stays";
}

// The server keeps each part count a successful reply leaves, for a held part and a new one;
// a failed reply, or one before any login, changes nothing.
TEST(PlayerReplyParts, AReplysPartRowsAreThePlayersNewCounts) {
  auto part = [](int id, int count) {
    Json::Value row(Json::objectValue);
    row["part_id"] = id;
    row["part_cnt"] = count;
    return row;
  };
  Json::Value login(Json::objectValue);
  login["RESULT"]["state"] = 0;
  login["USR_PART"].append(part(1, 12));
  login["USR_PART"].append(part(2, 3));
  PlayerReply player;
  player.setSampleLogin(login);
  Json::Value changed(Json::objectValue);
  changed["RESULT"]["state"] = 0;
  changed["UPDATE_PART"].append(part(2, 1));
  changed["UPDATE_PART"].append(part(7, 4));
  player.remember(changed);
  EXPECT_EQ(player.member("USR_PART"), login["USR_PART"]) << "no login yet";

  player.answer("/login", login);
  player.remember(changed);
  Json::Value failed = changed;
  failed["RESULT"]["state"] = 5;
  failed["UPDATE_PART"][0] = part(1, 0);
  player.remember(failed);
  Json::Value expected(Json::arrayValue);
  expected.append(part(1, 12));
  expected.append(part(2, 1));
  expected.append(part(7, 4));
  EXPECT_EQ(player.member("USR_PART"), expected);
}

TEST(EnchantServerAnswer, ChargesGoldAndPartsByLevelAndRefusesWhatCannotBePaid) {
  Json::Value player(Json::objectValue);
  player["USR"]["gold"] = 52000;
  player["DATA_INFO"]["enhance_mon_price"] = 500;
  Json::Value parts = Json::Value(Json::arrayValue);
  for (const auto& [id, count] : {std::pair<int, int>{1, 12}, {2, 3}}) {
    Json::Value row(Json::objectValue);
    row["part_id"] = id;
    row["part_cnt"] = count;
    parts.append(row);
  }
  player["USR_PART"] = parts;
  const auto lookup = [&player](const std::string& name) { return player[name]; };
  Json::Value monsters(Json::arrayValue);
  for (const auto& [seq, monId, level] :
       {std::tuple<int, int, int>{7, 101, 2}, {8, 104, 0}, {9, 101, 5}}) {
    Json::Value row(Json::objectValue);
    row["seq"] = seq;
    row["mon_id"] = monId;
    row["enhance_lv"] = level;
    monsters.append(row);
  }
  KeptMonsters kept;
  kept.setSampleMonsters(monsters);
  Json::Value sample(Json::objectValue);
  sample["RESULT"]["state"] = 0;
  // 101 needs one of parts 1 and 2 per three levels; 104 only part 1, with a need of 0.
  Json::Value& rules = sample["ENCHANT_RULES"];
  rules["101"]["enchant_part_1"] = 1;
  rules["101"]["enchant_part_2"] = 2;
  rules["101"]["enchant_need"] = 3;
  rules["101"]["max_mon_lv"] = 5;
  rules["104"]["enchant_part_1"] = 1;
  rules["104"]["enchant_need"] = 0;
  rules["104"]["max_mon_lv"] = 5;
  EnchantReply server;
  auto enchant = [&](int seq, const Json::Value& reply) {
    Json::Value body(Json::objectValue);
    body["mon_seq"] = seq;
    const Json::Value answered = server.answer("/monsterEnhance", body, reply, kept, lookup);
    kept.observe("/monsterEnhance", answered);
    // The server keeps the player's gold and part counts as the reply leaves them.
    if (answered["USR"].isObject()) player["USR"] = answered["USR"];
    for (const Json::Value& changed : answered["UPDATE_PART"]) {
      for (Json::Value& row : player["USR_PART"]) {
        if (row["part_id"] == changed["part_id"]) row = changed;
      }
    }
    return answered;
  };
  auto partCount = [](const Json::Value& reply, int part) {
    for (const Json::Value& row : reply["UPDATE_PART"]) {
      if (row["part_id"] == part) return row["part_cnt"].asInt();
    }
    return -1;
  };

  // From level 2 to 3: 500 x 3 gold and ceil(3 / 3) = 1 of each part.
  Json::Value reply = enchant(7, sample);
  EXPECT_EQ(reply["RESULT"]["state"], 0);
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["enhance_lv"], 3);
  EXPECT_EQ(reply["ENHANCE_LIST"]["mon_seq"], 7);
  EXPECT_EQ(reply["USR"]["gold"], 52000 - 1500);
  EXPECT_EQ(partCount(reply, 1), 11);
  EXPECT_EQ(partCount(reply, 2), 2);
  EXPECT_FALSE(reply.isMember("ENCHANT_RULES")) << "the rules stay on the server";
  // From 3 to 4: two of each part, 2000 gold.
  reply = enchant(7, sample);
  EXPECT_EQ(reply["UPDATE_MONSTER"][0]["enhance_lv"], 4);
  EXPECT_EQ(reply["USR"]["gold"], 52000 - 1500 - 2000);
  EXPECT_EQ(partCount(reply, 2), 0);
  // A need of 0 counts as 1: from 0 to 1 one part 1, and no part 2 asked.
  reply = enchant(8, sample);
  EXPECT_EQ(partCount(reply, 1), 8);
  EXPECT_EQ(partCount(reply, 2), -1);

  struct Refusal {
    const char* name;
    int seq;
    int gold;
    const char* message;
  };
  const Refusal refusals[] = {
      {"parts run out", 7, 52000, "not enough parts"},
      {"gold short of the price", 8, 999, "not enough gold"},
      {"the highest level", 9, 52000, "highest level"},
      {"a seq not held", 10, 52000, "no such monster"},
      {"no seq", 0, 52000, "no such monster"},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    player["USR"]["gold"] = r.gold;
    reply = enchant(r.seq, sample);
    EXPECT_EQ(reply["RESULT"]["state"], EnchantReply::kRefusedState);
    EXPECT_EQ(reply["RESULT"]["err_msg"], r.message);
  }
  EXPECT_EQ(kept.record(7)["enhance_lv"], 4) << "a refusal changes nothing";
  Json::Value failing = sample;
  failing["RESULT"]["state"] = 5;
  EXPECT_EQ(enchant(7, failing)["RESULT"]["state"], 5) << "a reply made to fail stands";
  EXPECT_EQ(server.answer("/monsterSell", Json::Value(), sample, kept, lookup), sample);
  EXPECT_EQ(server.answer("/monsterEnhance", Json::Value(), sample, kept, lookup)["RESULT"],
            sample["RESULT"]);
}

constexpr int kMonsterId = 101;  // seq 1 of the sample player, enchant level 0
constexpr int kSeq = 1;

class EnchantTest : public LabScreenTest {
 protected:
  // The player logged in, the laboratory open and the monster row's enchant rules.
  void openLab(int maxLevel, int need, int part0, int part1) {
    LabScreenTest::openLab();
    monData& row = DataSheet::getInstance()->m_monDataMap[kMonsterId];
    row.max_mon_lv = maxLevel;
    row.enchant_need = need;
    row.enchant_part[0] = part0;
    row.enchant_part[1] = part1;
    for (int part : {1, 2}) {
      PartData& partRow = DataSheet::getInstance()->m_partDataMap[part];
      partRow.part_id = part;
      partRow.part = "part_" + std::to_string(part);
    }
  }

  // The enchant tab pressed, the screen slid in and the monster tapped in the list.
  Enchant* openEnchantWithMonster() {
    auto* screen = dynamic_cast<Enchant*>(openTab(Basecamp_Lab::Tab_Enchant));
    if (!screen || !tapListCard(kSeq)) return nullptr;
    return screen;
  }

  static std::string textOf(const engine::Label* label) { return label ? label->getString() : "-"; }

  void pressEnchant() {
    tap(dynamic_cast<Enchant*>(screen_.get())->getEnchantButton());
    runFor(0.3);
  }
};

TEST_F(EnchantTest, AnEnchantThroughThePopupShowsTheNewValuesAndTheLabComesBack) {
  openLab(5, 3, 1, 2);
  Enchant* screen = openEnchantWithMonster();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getInventoryType(), MonsterInvenLayer::Inven_Enchant);
  EXPECT_EQ(screen->getSeq(), kSeq);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getCard(kSeq)->getShowSelect(), 2);
  const int hp = screen->getCard()->getHp(false);
  EXPECT_EQ(textOf(screen->getValueLabel(1, 0)), std::to_string(screen->getCard()->getAtk(false)));
  EXPECT_EQ(textOf(screen->getValueLabel(0, 0)), std::to_string(hp));
  EXPECT_EQ(textOf(screen->getBonusLabel(0, 0)), "-") << "no enchant yet";
  EXPECT_EQ(textOf(screen->getBonusLabel(0, 1)), "+50");
  EXPECT_EQ(textOf(screen->getBonusLabel(1, 1)), "+10");
  EXPECT_EQ(screen->getPriceLabel()->getString(), "500");
  // The sample player holds 12 of part 1 and 4 of part 2.
  EXPECT_EQ(textOf(screen->getPartLabel(0)), "12/1");
  EXPECT_EQ(textOf(screen->getPartLabel(1)), "4/1");
  ASSERT_TRUE(screen->getEnchantButton()->isEnabled());

  // A tap on a part names it; the next touch closes it.
  tap(screen->getPartSlot(0));
  runFor(kFrame);
  ASSERT_TRUE(screen->getPartInfo());
  EXPECT_EQ(screen->getPartInfo()->getParent(), scene_.get());
  EXPECT_EQ(scene_->getCurrentLayer(), screen);
  tapAt({100, 600});
  runFor(kFrame);
  EXPECT_FALSE(screen->getPartInfo());

  pressEnchant();
  ASSERT_EQ(popupKind(), PopupType_Enchant);
  const size_t before = received("/monsterEnhance").size();
  pressPopup(kPopupTagYes);
  EXPECT_FALSE(screen->getEnchantButton()->isEnabled());
  ASSERT_TRUE(waitForAnswer("/monsterEnhance", before));
  EXPECT_EQ(received("/monsterEnhance").back()["mon_seq"], kSeq);
  runFor(1.0);
  EXPECT_EQ(screen->getCard()->getEnchantLevel(), 1);
  EXPECT_EQ(textOf(screen->getValueLabel(0, 0)), std::to_string(hp));
  EXPECT_EQ(textOf(screen->getBonusLabel(0, 0)), "+50");
  EXPECT_EQ(textOf(screen->getBonusLabel(1, 0)), "+10");
  EXPECT_EQ(textOf(screen->getBonusLabel(0, 1)), "+100");
  EXPECT_EQ(textOf(screen->getValueLabel(1, 1)), std::to_string(screen->getCard()->getAtk(false)));
  EXPECT_EQ(screen->getPriceLabel()->getString(), "1000");
  // The server took the price and one of each part.
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getGold(), 52000 - 500);
  EXPECT_EQ(textOf(screen->getPartLabel(0)), "11/1");
  EXPECT_EQ(textOf(screen->getPartLabel(1)), "3/1");
  EXPECT_TRUE(screen->getEnchantButton()->isEnabled());

  // The next enchant starts from there.
  pressEnchant();
  pressPopup(kPopupTagYes);
  ASSERT_TRUE(waitForAnswer("/monsterEnhance", before + 1));
  runFor(1.0);
  EXPECT_EQ(screen->getCard()->getEnchantLevel(), 2);
  EXPECT_EQ(textOf(screen->getBonusLabel(0, 0)), "+100");
  EXPECT_EQ(screen->getPriceLabel()->getString(), "1500");

  // Leaving: the laboratory slides back and takes the touch again.
  screen->callback_twoFrameLayer(MonsterInvenLayer::Report_Close, 0, nullptr);
  runFor(0.6);
  EXPECT_EQ(screen->getParent(), nullptr);
  EXPECT_EQ(MonsterInvenLayer::getInstance()->getParent(), nullptr);
  EXPECT_EQ(scene_->getCurrentLayer(), lab_.get());
  EXPECT_TRUE(lab_->isTouchEnabled());
  EXPECT_TRUE(lab_->getCloseButton()->isVisible());
  EXPECT_FLOAT_EQ(lab_->getTabPanel()->getPositionX(), 0.0f);
}

TEST_F(EnchantTest, ARefusedEnchantShowsTheServersMessageAndChecksAgain) {
  openLab(5, 3, 1, 2);
  Json::Value refused;
  refused["RESULT"]["state"] = 3;
  refused["RESULT"]["err_msg"] = "not now";
  server_.setReply("/monsterEnhance", refused);
  Enchant* screen = openEnchantWithMonster();
  ASSERT_NE(screen, nullptr);
  pressEnchant();
  const size_t before = received("/monsterEnhance").size();
  pressPopup(kPopupTagYes);
  ASSERT_TRUE(waitForAnswer("/monsterEnhance", before));
  runFor(1.0);
  EXPECT_EQ(popupMessage(), "not now");
  closePopups();
  EXPECT_EQ(screen->getCard()->getEnchantLevel(), 0);
  EXPECT_EQ(screen->getPriceLabel()->getString(), "500");
  EXPECT_TRUE(screen->getEnchantButton()->isEnabled()) << "the checks ran again";

  // Short of gold by then, the checks keep the button off.
  GameData::sharedDirector()->userInfo.gold = 100;
  pressEnchant();
  pressPopup(kPopupTagYes);
  ASSERT_TRUE(waitForAnswer("/monsterEnhance", before + 1));
  runFor(1.0);
  closePopups();
  EXPECT_FALSE(screen->getEnchantButton()->isEnabled());
}

TEST_F(EnchantTest, ShortPartsOrGoldDisableTheButtonAndTheHighestLevelExplains) {
  struct Case {
    const char* name;
    int maxLevel;
    int need;
    int part0;
    int part1;
    int gold;
    bool enabled;
    int slots;
  };
  const Case cases[] = {
      {"enough of both parts", 5, 0, 1, 2, 52000, true, 2},
      {"too little gold", 5, 0, 1, 2, 400, false, 2},
      {"no parts: gold alone decides", 5, 0, 0, 0, 52000, true, 0},
      {"one part in the second place", 5, 0, 0, 2, 52000, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openLab(c.maxLevel, c.need, c.part0, c.part1);
    GameData::sharedDirector()->userInfo.gold = c.gold;
    Enchant* screen = openEnchantWithMonster();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getEnchantButton()->isEnabled(), c.enabled);
    int slots = 0;
    for (int slot = 0; slot < 2; ++slot) slots += screen->getPartSlot(slot) ? 1 : 0;
    EXPECT_EQ(slots, c.slots);
    EXPECT_EQ(screen->getPriceLabel()->getColor() == engine::Color3B(255, 0, 0), c.gold < 500);
    screen->removeFromParent();
    lab_->removeFromParent();
    screen_ = nullptr;
  }
}

TEST_F(EnchantTest, PartsShortByLevelTurnRed) {
  openLab(20, 0, 2, 0);
  GameData::sharedDirector()->itemCounts[2] = 4;
  Enchant* screen = openEnchantWithMonster();
  ASSERT_NE(screen, nullptr);
  // Level 0 with a need of 0: one part for the first level.
  EXPECT_EQ(textOf(screen->getPartLabel(0)), "4/1");
  EXPECT_NE(screen->getPartLabel(0)->getColor(), engine::Color3B(255, 0, 0));
  GameData::sharedDirector()->itemCounts[2] = 0;
  screen->setEnchantData(kSeq);
  EXPECT_EQ(textOf(screen->getPartLabel(0)), "0/1");
  EXPECT_EQ(screen->getPartLabel(0)->getColor(), engine::Color3B(255, 0, 0));
  EXPECT_FALSE(screen->getEnchantButton()->isEnabled());
}

TEST_F(EnchantTest, AtTheHighestLevelThePressExplainsAndSendsNothing) {
  openLab(0, 3, 1, 2);
  // A monster already at its highest level is greyed out of the enchant list; shown
  // anyway, its press explains.
  auto* screen = dynamic_cast<Enchant*>(openTab(Basecamp_Lab::Tab_Enchant));
  ASSERT_NE(screen, nullptr);
  screen->setEnchantData(kSeq);
  EXPECT_EQ(textOf(screen->getBonusLabel(0, 1)), "-") << "the next column stays as it is";
  screen->getEnchantButton()->setEnabled(true);
  pressEnchant();
  EXPECT_EQ(popupKind(), PopupType_Message);
  EXPECT_EQ(popupMessage(), "T176");
  pressPopup(kPopupTagOk);
  runFor(0.5);
  EXPECT_TRUE(received("/monsterEnhance").empty());
}

}  // namespace
}  // namespace basecamptest
