// The tower's boards, reward claim and key purchase, driven from the hub through real
// touches against the local game server.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "basecamp/Basecamp_Shop.h"
#include "core/GameData.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "framework/ScrollLayer.h"
#include "modes/Basecamp_Tower.h"
#include "modes/Basecamp_towerPopup.h"
#include "modes/TowerRewardLook.h"
#include "modes/TowerTest.h"
#include "network/NetworkManager.h"
#include "network/TowerRankInfo.h"
#include "support/PackagedAssets.h"

namespace hubtest {
namespace {

using Popup = Basecamp_towerPopup;

// Builds a row of TOWER_REWARD. The floor counts through both towers, so floors above 50 belong to
// the hard one.
Json::Value reward(int floor, int type, int item, int value, int grade) {
  Json::Value row;
  row["tower_no"] = floor;
  row["reward_type"] = type;
  row["reward_item"] = item;
  row["reward_value"] = value;
  row["reward_grade"] = grade;
  return row;
}

// The level is derived from the place, 32 for place 2, so it cannot be mistaken for the place in a
// row's text.
Json::Value rank(int place, int floor, const char* nickname) {
  Json::Value row;
  row["rank"] = place;
  row["tower_no"] = floor;
  row["lv"] = 30 + place;
  row["nickname"] = nickname;
  return row;
}

// Expected texts are read from the same table the screens use, so the tests check which text is
// chosen and not its wording.
std::string uiText(int id) { return TextManager::sharedDirector()->getText(TextKind_UI, id); }

// Fixture for the tower's boards, reward claim and key shop. It adds the pictures and the opening
// skeleton those screens load, and helpers that shape the server's tower list and read a board
// back. Call serveTower before openTower, since the tower takes its floors, rewards and ranking
// from that reply.
class TowerRewardTest : public TowerTest {
 protected:
  void SetUp() override {
    TowerTest::SetUp();
    assets_.writePicture("ui_tower_popup.png", 310, 300);
    assets_.writePicture("ui_tower_listbar.png", 288, 44);
    assets_.writePicture("icon_close.png", 30, 30);
    // The next floor's opening plays 1 s, then its second half 1 s.
    assets_.write("stage_open.json",
                  R"({"skeleton": {"width": 40, "height": 40}, "bones": [{"name": "root"}],
                      "skins": {"default": {}},
                      "animations": {
                        "animation1": {"bones": {"root": {"scale": [{"time": 1, "x": 2}]}}},
                        "animation2": {"bones": {"root": {"scale": [{"time": 1, "x": 1}]}}}}})");
    assets_.write("stage_open.atlas",
                  "effect.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\n"
                  "repeat: none\nglow\n  bounds: 0, 0, 40, 40\n");
    assets_.writePicture("effect.png", 64, 64);
  }

  // The tower list the server answers: the player on `floor`, cleared with its reward
  // waiting or not, with these rewards and ranking rows.
  void serveTower(int floor, bool rewardWaits, const Json::Value& rewards = Json::Value(),
                  const Json::Value& ranks = Json::Value()) {
    // Starts from the sample reply, so fields not named here keep working values. A reward waits
    // when the floor is cleared and reward_yn is 0. A null argument keeps the sample's rows,
    // whereas an empty array is not null and would replace them with none.
    Json::Value list = server_.sampleReply("/towerList");
    list["USR_TOWER"]["tower_no"] = floor;
    list["USR_TOWER"]["clear"] = rewardWaits;
    list["USR_TOWER"]["reward_yn"] = 0;
    if (!rewards.isNull()) list["TOWER_REWARD"] = rewards;
    if (!ranks.isNull()) list["TOWER_RANK"] = ranks;
    server_.setReply("/towerList", list);
  }
  static Popup* openBoard(Basecamp_Tower* tower, int button) {
    // The pause after the tap gives the board time to open. The result is null if it did not, so
    // callers check it.
    tap(tower->getMenuButton(button));
    runFor(0.3);
    return tower->getBoard();
  }
  static std::vector<std::string> rowTexts(const Popup* board, int tag) {
    std::vector<std::string> texts;
    // The board answers null past its last row, which ends the loop. A row without the wanted
    // label adds an empty string and is not skipped, so the positions in the result still match
    // the rows.
    for (int index = 0; const engine::Node* row = board->getRow(index); ++index) {
      const auto* label = dynamic_cast<const engine::Label*>(row->getChildByTag(tag));
      texts.push_back(label ? label->getString() : "");
    }
    return texts;
  }
  static float contentHeight(const Popup* board) {
    return board->getList().view()->getContentLayerSize().height;
  }
  // The opening effects standing over the section's floors.
  static int openingEffects(const Basecamp_Tower* tower) {
    int count = 0;
    for (engine::Node* child : tower->getSectionNode()->getChildren()) {
      // Looks at the direct children of the section node alone; effects inside a floor icon are
      // not counted.
      if (dynamic_cast<engine::SkeletonAnimation*>(child)) ++count;
    }
    return count;
  }
};

TEST_F(TowerRewardTest, RewardRowsShowTheirPictureAndText) {
  enterHub();
  using TowerRewardLook::Place;
  // Gold, gems and monsters carry their amount, while stamina and runes leave it out. Where the
  // kind, the grade or the table row is unknown, there is neither a picture nor a text, and the
  // lookup must come through without a crash. The id 999999 stands for a row the tables lack.
  const struct {
    const char* name;
    int type, item, value, grade;
    bool picture;
    std::string text;
  } cases[] = {
      {"gold", 1, 0, 500, 0, true, uiText(59) + " X 500"},
      {"gems", 2, 0, 20, 0, true, uiText(33) + " X 20"},
      {"stamina shows no amount", 7, 0, 30, 0, true, uiText(143)},
      {"rune: its grade, no amount", 6, 0, 1, 2, true,
       std::string(TextManager::sharedDirector()->getText(TextKind_Naming, 28)) + " " +
           uiText(125)},
      {"rune of an unknown grade", 6, 0, 1, 5, false, ""},
      {"monster", 4, 101, 1, 0, true,
       std::string(
           TextManager::sharedDirector()->getText(TextKind_Naming, findMonsterRow(101)->mon_nm)) +
           " X 1"},
      {"monster the table lacks", 4, 999999, 1, 0, false, ""},
      {"part the table lacks", 5, 999999, 1, 0, false, ""},
      {"unknown kind", 9, 0, 1, 0, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The reference is held for one pass of the loop and then let go, as the picture is never
    // added to a scene.
    engine::RefPtr<engine::Node> shown(
        TowerRewardLook::picture(c.type, c.item, c.grade, Place::List));
    EXPECT_EQ(shown.get() != nullptr, c.picture);
    EXPECT_EQ(TowerRewardLook::listText(c.type, c.item, c.value, c.grade), c.text);
  }
}

TEST_F(TowerRewardTest, TheRewardBoardListsOnlyTheShownTowersFloors) {
  Json::Value rewards(Json::arrayValue);
  // The amount is ten times the floor, so a text shows which floor it belongs to: 510 is floor 51.
  // The floors are sent out of order on purpose, so the boards have to sort them.
  for (int floor : {60, 3, 51, 50, 150}) rewards.append(reward(floor, 1, 0, floor * 10, 0));
  serveTower(12, false, rewards);
  enterHub();
  // Choice 9 opens the normal tower with floors up to 50, choice 10 the hard one above it. The
  // hard tower numbers its floors from 1 again: 51 - 50 = 1, 60 gives 10 and 150 gives 100. Floors
  // 50 and 51 test the border itself.
  const struct {
    int choice;
    std::vector<std::string> floors;
    std::vector<std::string> texts;
  } cases[] = {
      {9, {"3", "50"}, {uiText(59) + " X 30", uiText(59) + " X 500"}},
      {10,
       {"1", "10", "100"},
       {uiText(59) + " X 510", uiText(59) + " X 600", uiText(59) + " X 1500"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice == 10 ? "hard" : "normal");
    Basecamp_Tower* tower = openTower(c.choice);
    ASSERT_NE(tower, nullptr);
    Popup* board = openBoard(tower, Basecamp_Tower::Menu_Rewards);
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(tower->isTouchReady()) << "the board takes the touches";
    EXPECT_EQ(rowTexts(board, Popup::Row_Floor), c.floors);
    EXPECT_EQ(rowTexts(board, Popup::Row_Text), c.texts);

    tap(board->getMenu()->getChildByTag(Popup::Tag_Close));
    EXPECT_EQ(tower->getBoard(), nullptr);
    EXPECT_TRUE(tower->isTouchReady());
    tower->close();
    runFor(0.5);
  }
  // Two openings of the tower make two list requests. Opening the reward board added none, as its
  // rows came with the list.
  EXPECT_EQ(countOf("/towerList"), 2) << "the boards ask the server nothing";
}

TEST_F(TowerRewardTest, TheRankingKeepsItsLeastHeightAndNumbersEachTowersFloors) {
  Json::Value ranks(Json::arrayValue);
  ranks.append(rank(1, 120, "Summit"));
  ranks.append(rank(2, 50, "Gatekeeper"));
  ranks.append(rank(3, 7, "Climber"));
  serveTower(12, false, Json::Value(), ranks);
  enterHub();
  Basecamp_Tower* tower = openTower(9);
  ASSERT_NE(tower, nullptr);
  Popup* board = openBoard(tower, Basecamp_Tower::Menu_Ranking);
  ASSERT_NE(board, nullptr);
  // Three rows need less than the least height, so the content must be held at that height;
  // otherwise the first row would not stand at the top of the list.
  EXPECT_FLOAT_EQ(contentHeight(board), Popup::kRankingLeastHeight);
  EXPECT_EQ(rowTexts(board, Popup::Row_Place), (std::vector<std::string>{"1", "2", "3"}));
  // The ranking mixes both towers on one board. Floor 120 shows as 120 - 50 = 70, while 50 is
  // still a floor of the normal tower and keeps its number.
  EXPECT_EQ(rowTexts(board, Popup::Row_Floor), (std::vector<std::string>{"70", "50", "7"}));
  EXPECT_EQ(rowTexts(board, Popup::Row_Text),
            (std::vector<std::string>{"Summit", "Gatekeeper", "Climber"}));
  // The top row stands at the top of the list.
  EXPECT_FLOAT_EQ(board->getRow(0)->getPositionY(), Popup::kRankingLeastHeight - 5.0f);

  // A longer ranking grows by its rows.
  for (int place = 4; place <= 7; ++place) ranks.append(rank(place, place, "Another"));
  // The rows are replaced in GameData and the board is rebuilt from there by setBoardType, without
  // another trip to the server. The old rows must be cleared first, or the three would be listed
  // twice.
  GameData::sharedDirector()->towerRank.clear();
  for (const Json::Value& row : ranks) {
    TowerRankInfo info;
    info.set(row);
    GameData::sharedDirector()->towerRank.push_back(info);
  }
  board->setBoardType(false, Popup::Board_Ranking);
  // Seven rows exceed the least height, so from here the row count sets the height.
  EXPECT_FLOAT_EQ(contentHeight(board), 7 * Popup::kRowHeight);
  tap(board->getMenu()->getChildByTag(Popup::Tag_Close));
}

TEST_F(TowerRewardTest, AClaimOpensTheBoxAndTheNextFloorUnlessItClosedTheSection) {
  // Floor 3 has a next floor in its section of ten. Floor 10 is the last of its section, so no
  // icon is there to open.
  const struct {
    int floor;
    bool opensNext;
  } cases[] = {{3, true}, {10, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floor);
    serveTower(c.floor, true);
    enterHub();
    Basecamp_Tower* tower = openTower(9);
    ASSERT_NE(tower, nullptr);
    // Floors count from 1 and icons from 0 within a section: floor 3 is icon 2, floor 10 is icon
    // 9.
    const int index = (c.floor - 1) % 10;
    tap(tower->getFloorIcon(index));
    ASSERT_TRUE(
        pumpUntil([tower] { return tower->getChildByTag(Basecamp_Tower::kRewardEffectTag); }));
    EXPECT_EQ(server_.received().back().data["tower_no"], c.floor);
    // Touches are held back while the effect runs, so the floor cannot be claimed again, and they
    // return when it has gone.
    EXPECT_FALSE(tower->isTouchReady());
    EXPECT_EQ(tower->getFloorIcon(index)->getChildByTag(Basecamp_Tower::Icon_RewardBox), nullptr);
    // The sample claim gives 20 gems, with their amount under the picture.
    engine::Node* dim = tower->getChildByTag(Basecamp_Tower::kRewardEffectTag);
    bool amountShown = false;
    for (engine::Node* child : dim->getChildren()) {
      // The amount is drawn as a child of the reward picture and not of the dimmed layer, so the
      // search goes two levels down.
      for (engine::Node* inner : child->getChildren()) {
        auto* digits = dynamic_cast<engine::LabelAtlas*>(inner);
        if (digits && digits->getString() == "20") amountShown = true;
      }
    }
    EXPECT_TRUE(amountShown);

    runFor(Basecamp_Tower::kRewardEffectSeconds + 0.1);
    EXPECT_EQ(tower->getChildByTag(Basecamp_Tower::kRewardEffectTag), nullptr);
    EXPECT_TRUE(tower->isTouchReady());
    EXPECT_EQ(openingEffects(tower), c.opensNext ? 1 : 0);
    if (c.opensNext) {
      EXPECT_FALSE(
          tower->getFloorIcon(index + 1)->getChildByTag(Basecamp_Tower::Icon_Lock)->isVisible());
      // The two halves of the opening last 1 s each, and the extra 0.1 s leaves room for the
      // effect to be removed.
      runFor(2.1);
      EXPECT_EQ(openingEffects(tower), 0) << "both halves played, then it went";
    }
    tower->close();
    runFor(0.5);
  }
}

TEST_F(TowerRewardTest, ARefusedClaimPlaysNothingAndShowsTheServersReason) {
  serveTower(3, true);
  // The reply carries a failed state and a message but no reward, so an effect played here would
  // have nothing to show.
  Json::Value refused(Json::objectValue);
  refused["RESULT"]["state"] = 7;
  refused["RESULT"]["err_msg"] = "The tower is resting";
  server_.setReply("/towerReward", refused);
  enterHub();
  Basecamp_Tower* tower = openTower(9);
  ASSERT_NE(tower, nullptr);
  tap(tower->getFloorIcon(2));
  ASSERT_TRUE(pumpUntil([this] { return popupShows(PopupType_Message); }));
  EXPECT_EQ(tower->getChildByTag(Basecamp_Tower::kRewardEffectTag), nullptr);
  // The box stays on the floor after a refusal, so the reward can still be claimed later.
  EXPECT_NE(tower->getFloorIcon(2)->getChildByTag(Basecamp_Tower::Icon_RewardBox), nullptr);
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkErrMsg, "The tower is resting");
  answerPopup(kPopupTagOk);
  EXPECT_TRUE(tower->isTouchReady());
}

TEST_F(TowerRewardTest, AKeyIsBoughtWithGemsOrTheGemShopIsOffered) {
  const struct {
    const char* name;
    int gems, price, keys, maxKeys;
    bool sends;
    bool offersShop;
  } cases[] = {
      {"enough gems", 340, 20, 2, 5, true, false},
      {"too few gems", 15, 20, 2, 5, false, true},
      {"no price: the popup only tells", 340, 0, 2, 5, false, false},
      {"no maximum: an empty gauge", 340, 20, 0, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Json::Value login = loginReply();
    login["USR"]["gem"] = c.gems;
    login["USR"]["tower_key"] = c.keys;
    login["USR"]["max_tower_key"] = c.maxKeys;
    login["DATA_INFO"]["tower_key_price"] = c.price;
    enterHub(login);
    Basecamp_Tower* tower = openTower(9);
    ASSERT_NE(tower, nullptr);
    // Two keys of five fill the gauge to 40 percent; with no maximum it stays at zero.
    EXPECT_FLOAT_EQ(tower->getKeyGauge()->getPercentage(),
                    c.maxKeys > 0 ? 100.0f * c.keys / c.maxKeys : 0.0f);
    server_.clearReceived();

    tap(tower->getMenuButton(Basecamp_Tower::Menu_Keys));
    runFor(0.3);
    ASSERT_TRUE(popupShows(PopupType_TowerTokenRecharge));
    // With a price the popup asks yes or no; without one it has a single OK button, so the answer
    // differs.
    answerPopup(c.price > 0 ? kPopupTagYes : kPopupTagOk);
    if (c.sends) {
      ASSERT_TRUE(pumpUntil([this] { return countOf("/buyItem") == 1; }));
      EXPECT_EQ(server_.received().back().data["price_cd"], "price_tower_key");
      ASSERT_TRUE(pumpUntil(
          [&] { return GameData::sharedDirector()->userInfo.getTowerKey() == c.keys + 1; }));
      // The key count in the player's data changes first; the short pause lets the label on the
      // tower follow before it is read.
      runFor(0.1);
      EXPECT_EQ(GameData::sharedDirector()->userInfo.getGem(), c.gems - c.price);
      // With two of five keys the label turns to 3 / 5. In the case without a maximum it reads 1 /
      // 0, so a maximum of 0 does not stop the purchase.
      EXPECT_EQ(tower->getKeyCountLabel()->getString(),
                std::to_string(c.keys + 1) + " / " + std::to_string(c.maxKeys));
      EXPECT_EQ(GameData::sharedDirector()->lastGemSpendKind, 0) << "the spending was reported";
    } else {
      runFor(0.5);
      // The list was cleared before the popup opened, so an empty one proves that neither the
      // refusal for lack of gems nor the popup without a price reached the server.
      EXPECT_TRUE(requestPaths().empty());
    }
    EXPECT_EQ(popupShows(PopupType_YesNo29), c.offersShop);
    if (c.offersShop) {
      answerPopup(kPopupTagYes);
      auto* shop =
          dynamic_cast<Basecamp_Shop*>(hub_->getChildByTag(Basecamp_Shop::kRunningSceneTag));
      ASSERT_NE(shop, nullptr);
      EXPECT_EQ(shop->getShopType(), Basecamp_Shop::Tab_Gem);
      shop->close();
      runFor(0.5);
    }
    EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());
    tower->close();
    runFor(0.5);
  }
}

TEST_F(TowerRewardTest, AKeyTheServerRefusesChangesNothingAndShowsItsReason) {
  Json::Value login = loginReply();
  login["USR"]["gem"] = 15;
  login["USR"]["tower_key"] = 2;
  login["DATA_INFO"]["tower_key_price"] = 20;
  enterHub(login);
  Basecamp_Tower* tower = openTower(9);
  ASSERT_NE(tower, nullptr);
  // The screen believes in more gems than the server's record holds.
  GameData::sharedDirector()->userInfo.gem = 100;
  // The gems were raised from 15 to 100 on the screen's side, so its own check against the price
  // of 20 passes and the request is sent. The server still counts 15 and refuses.
  tap(tower->getMenuButton(Basecamp_Tower::Menu_Keys));
  runFor(0.3);
  answerPopup(kPopupTagYes);
  ASSERT_TRUE(pumpUntil([this] { return popupShows(PopupType_Message); }));
  EXPECT_EQ(countOf("/buyItem"), 1);
  EXPECT_EQ(NetworkManager::sharedDirector()->lastNetworkErrMsg, "not enough gems");
  // The keys are added on the server's acceptance and not when the request is sent, so after a
  // refusal both the data and the label still show two.
  EXPECT_EQ(GameData::sharedDirector()->userInfo.getTowerKey(), 2);
  EXPECT_EQ(tower->getKeyCountLabel()->getString(), "2 / 5");
  answerPopup(kPopupTagOk);
}

}  // namespace
}  // namespace hubtest
