// The top bar as the player sees it: the player record read from a reply, its refill
// countdowns running on from the record's receipt on the test clock, the frames of
// every layout type, and its buttons pressed through the touch dispatcher.
#include <string>

#include "RunningSceneTest.h"
#include "basecamp/Basecamp_Shop.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/base/RefPtr.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/ProgressTimer.h"
#include "framework/CommonPopup.h"
#include "framework/HighLightLayer.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"
#include "modes/UserInfoLayer.h"
#include "network/NetworkParser.h"

namespace frameworktest {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A record with values chosen for easy sums: 150 between 100 and 200 is half the experience bar,
// 10 of 20 half the stamina. Stamina comes back every 300 s and battle points every 3600 s. Tests
// change single fields of a copy.
Json::Value playerRecord() {
  Json::Value usr;
  usr["session_id"] = "session";
  usr["nickname"] = "Mira";
  usr["lv"] = 7;
  usr["min_exp"] = 100;
  usr["exp"] = 150;
  usr["max_exp"] = 200;
  usr["stamina"] = 10;
  usr["max_stamina"] = 20;
  usr["stamina_remain_sec"] = 100;  // 200 s into a period
  usr["battle_pt"] = 2;
  usr["max_battle_pt"] = 5;
  usr["battle_pt_remain_sec"] = 1;
  usr["gem"] = 30;
  usr["gold"] = 400;
  usr["social_pt"] = 12;
  usr["g_point"] = 3;
  return usr;
}

class TopBarTest : public RunningSceneTest {
 protected:
  void SetUp() override {
    RunningSceneTest::SetUp();
    // The bar is one shared object that outlives a test's scene, so it has to be attached again to
    // each new one.
    bar_ = MenuTopUi::sharedDirector();
    bar_->addTo(scene_, MenuTopUi::kZOrder, 0);
  }
  // Takes the same way as the user part of a server reply; the bar is not told anything directly.
  void receive(const Json::Value& usr) { NetworkParser::getInstance()->setData_usr(usr); }
  // Puts visibility and text into one string, so a single comparison also catches a countdown that
  // is hidden but wrong.
  std::string countdown(int tag) const {
    const engine::Label* label = bar_->getGaugeCountdownLabel(tag);
    return label->isVisible() ? label->getString() : "hidden " + label->getString();
  }
  static CommonPopup* currentPopup() { return PopupManager::sharedDirector()->currentPopup(); }
  // Goes through a real touch on the button's centre, so a popup that is covered or blocked would
  // not react.
  static void pressPopupButton(int tag) {
    tapCentreOf(currentPopup()->getMenu()->getChildByTag(tag));
  }

  MenuTopUi* bar_ = nullptr;
};

TEST_F(TopBarTest, TheRecordFillsTheBarAndItsCountdownsRunOnFromItsReceipt) {
  receive(playerRecord());
  EXPECT_EQ(bar_->getNicknameLabel()->getString(), "Mira");
  EXPECT_EQ(bar_->getRankLabel()->getString(), "Rank.7");
  EXPECT_FLOAT_EQ(bar_->getExpBar()->getPercentage(), 50.0f);
  EXPECT_EQ(bar_->getCounterLabel(MenuTopUi::Frame_Gem)->getString(), "30");
  EXPECT_EQ(bar_->getCounterLabel(MenuTopUi::Frame_Gold)->getString(), "400");
  EXPECT_EQ(bar_->getCounterLabel(MenuTopUi::Frame_Social)->getString(), "12");
  EXPECT_EQ(bar_->getCounterLabel(MenuTopUi::Frame_GuildPt)->getString(), "3");
  EXPECT_EQ(bar_->getGaugeValueLabel(MenuTopUi::Frame_Stamina)->getString(), "10 / 20");
  EXPECT_FLOAT_EQ(bar_->getGaugeBar(MenuTopUi::Frame_Stamina)->getPercentage(), 50.0f);
  EXPECT_EQ(countdown(MenuTopUi::Frame_Stamina), "01:40");
  EXPECT_EQ(countdown(MenuTopUi::Frame_BattlePt), "00:01") << "3599 s into the hour";

  // Two seconds on, by the bar's own refresh: a battle point came, a new hour runs.
  engine::runFor(2.5, kFrame);
  EXPECT_EQ(countdown(MenuTopUi::Frame_Stamina), "01:38");
  EXPECT_EQ(countdown(MenuTopUi::Frame_BattlePt), "59:59");
  EXPECT_EQ(bar_->getGaugeValueLabel(MenuTopUi::Frame_BattlePt)->getString(), "3 / 5");

  // 99.5 s have now passed, so one second is left. The next step crosses 100 and the point is
  // added without a new record.
  engine::runFor(97.0, kFrame);
  EXPECT_EQ(countdown(MenuTopUi::Frame_Stamina), "00:01") << "299 s into the period";
  engine::runFor(1.0, kFrame);
  EXPECT_EQ(bar_->getGaugeValueLabel(MenuTopUi::Frame_Stamina)->getString(), "11 / 20");
}

// The text shows the true numbers, 35 / 20 included, while the bar is held between 0 and 100. A
// maximum of 0 must give an empty bar, not a division by zero. In all three cases nothing refills,
// so the countdown hides.
TEST_F(TopBarTest, GaugesReadFullEmptyOrClampedAtTheirEdges) {
  const struct {
    int stamina;
    int maximum;
    int remain;
    const char* value;
    float percent;
    const char* countdown;
  } cases[] = {
      {20, 20, 0, "20 / 20", 100.0f, "hidden 00:00"},  // at the maximum
      {0, 0, 0, "0 / 0", 0.0f, "hidden 00:00"},        // no maximum
      {35, 20, 0, "35 / 20", 100.0f, "hidden 00:00"},  // a bonus above the maximum
  };
  for (const auto& c : cases) {
    Json::Value usr = playerRecord();
    usr["stamina"] = c.stamina;
    usr["max_stamina"] = c.maximum;
    usr["stamina_remain_sec"] = c.remain;
    receive(usr);
    EXPECT_EQ(bar_->getGaugeValueLabel(MenuTopUi::Frame_Stamina)->getString(), c.value);
    EXPECT_FLOAT_EQ(bar_->getGaugeBar(MenuTopUi::Frame_Stamina)->getPercentage(), c.percent)
        << c.value;
    EXPECT_EQ(countdown(MenuTopUi::Frame_Stamina), c.countdown) << c.value;
  }
}

// Each row of the table lists the x of frames 0 to 6 for one type. The types are applied in turn
// to the same bar, so type 4 also proves that frames sent off screen by type 3 come back.
TEST_F(TopBarTest, EachLayoutTypePutsItsFramesInPlace) {
  receive(playerRecord());
  const float off = MenuTopUi::kOffScreenX;
  const struct {
    int type;
    float x[MenuTopUi::kFrameCount];
  } layouts[] = {
      {0, {13, 235, 340, 445, 550, off, off}}, {1, {off, 235, 340, 445, 550, off, off}},
      {2, {off, off, 50, 200, off, off, off}}, {3, {off, off, off, off, off, 200, off}},
      {4, {13, 235, 340, 445, 550, off, off}}, {5, {off, off, off, off, off, off, 550}},
  };
  for (const auto& layout : layouts) {
    bar_->changeType(layout.type);
    for (int tag = 0; tag < MenuTopUi::kFrameCount; ++tag) {
      EXPECT_FLOAT_EQ(bar_->getFrame(tag)->getPositionX(), layout.x[tag])
          << layout.type << " " << tag;
      // A plus button sits 7 points in from its frame's right edge and must follow it, off screen
      // too. Tag 0 is left out because its button is placed differently, and frames without a
      // button are skipped.
      if (engine::MenuItemSprite* plus = tag == 0 ? nullptr : bar_->getButton(tag)) {
        EXPECT_FLOAT_EQ(plus->getPositionX(),
                        layout.x[tag] + bar_->getFrame(tag)->getContentSize().width - 7)
            << layout.type << " " << tag;
      }
    }
    // Type 4 has the same places as type 0 and differs in its buttons: only the profile's, tag 0,
    // stays enabled.
    for (int tag : {0, 1, 2, 5}) {
      EXPECT_EQ(bar_->getButton(tag)->isEnabled(), layout.type != 4 || tag == 0)
          << layout.type << " " << tag;
    }
  }
}

TEST_F(TopBarTest, TheTutorialLayoutSpotlightsTheProfileWhichOpensTheBoard) {
  receive(playerRecord());
  bar_->changeType(MenuTopUi::kTutorialType);
  ASSERT_NE(bar_->getSpotlight(), nullptr);
  // The spotlight hangs on the scene and not on the bar, so the bar has to drop its pointer when
  // the light goes, as checked after the tap.
  EXPECT_EQ(bar_->getSpotlight()->getParent(), scene_);
  tapCentreOf(bar_->getButton(MenuTopUi::Frame_Stamina));
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty()) << "only the profile reacts";

  tapCentreOf(bar_->getButton(MenuTopUi::Frame_User));
  EXPECT_EQ(bar_->getSpotlight(), nullptr);
  engine::RefPtr<UserInfoLayer> profile;  // held: it is looked at after it left
  for (engine::Node* child : scene_->getChildren()) {
    if (auto* board = dynamic_cast<UserInfoLayer*>(child)) profile = board;
  }
  ASSERT_TRUE(profile);
  EXPECT_EQ(bar_->getTouchDisableCount(), 1) << "a board keeps the bar untouchable";
  profile->close();
  // Closing is animated: the board leaves the scene, and gives the bar's counter back, only once
  // time has passed.
  engine::runFor(0.3, kFrame);
  EXPECT_EQ(profile->getParent(), nullptr);
  EXPECT_EQ(bar_->getTouchDisableCount(), 0);
}

// One story in three parts: full battle points give a plain message, stamina with too few gems
// leads by way of an offer to the shop, and stamina with enough gems sends the purchase.
TEST_F(TopBarTest, TheRechargesBuyWithGemsOrOfferTheShop) {
  Json::Value usr = playerRecord();
  usr["gem"] = 0;
  usr["battle_pt_remain_sec"] = 0;  // full
  receive(usr);

  tapCentreOf(bar_->getButton(MenuTopUi::Frame_BattlePt));
  ASSERT_NE(currentPopup(), nullptr);
  EXPECT_EQ(currentPopup()->getKind(), PopupType_Message) << "battle points are full";
  pressPopupButton(kPopupTagOk);
  EXPECT_TRUE(PopupManager::sharedDirector()->isPopupEmpty());

  // Without this entry there is no price to compare: level 1 costs 5, which 0 gems cannot pay and
  // 50 can.
  PriceData price;
  price.price_level = 1;
  price.price = 5;
  DataSheet::getInstance()->m_priceStaminaMap[1] = price;
  tapCentreOf(bar_->getButton(MenuTopUi::Frame_Stamina));
  ASSERT_EQ(currentPopup()->getKind(), PopupType_StaminaRecharge);
  EXPECT_EQ(bar_->getTouchDisableCount(), 2) << "the popup and the bar's own";
  // The popup gets time to finish opening before its button is pressed; the same wait stands
  // before the later presses.
  engine::runFor(0.3, kFrame);
  pressPopupButton(kPopupTagYes);
  ASSERT_NE(currentPopup(), nullptr);
  ASSERT_EQ(currentPopup()->getKind(), PopupType_YesNo29) << "too few gems";
  // The gems are checked before anything is sent, so the refusal costs no request.
  EXPECT_TRUE(sender_.sent.empty());
  engine::runFor(0.3, kFrame);
  pressPopupButton(kPopupTagYes);
  auto* shop = dynamic_cast<Basecamp_Shop*>(scene_->getChildByTag(100));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->getShopType(), Basecamp_Shop::Tab_Gem);
  EXPECT_EQ(bar_->getTouchDisableCount(), 1) << "the shop's, while it is open";
  shop->close();
  EXPECT_EQ(bar_->getTouchDisableCount(), 0);

  // Only the gems change, so the same tap and the same answer now end in a request instead of an
  // offer.
  usr["gem"] = 50;
  receive(usr);
  tapCentreOf(bar_->getButton(MenuTopUi::Frame_Stamina));
  engine::runFor(0.3, kFrame);
  pressPopupButton(kPopupTagYes);
  ASSERT_EQ(sender_.sent.size(), 1u);
  // This 50 is the request's number and has nothing to do with the 50 gems.
  EXPECT_EQ(sender_.sent[0].requestId, 50);
  EXPECT_EQ(sender_.sent[0].parameters["price_cd"].asString(), "price_stamina");
  EXPECT_EQ(GameData::sharedDirector()->lastGemSpendKind, 1);
}

// The popup is cleared without an answer, so no button callback lowers the bar's own share of the
// count of 2. The bar must give it up by itself within two frames of the new scene, or it would
// stay untouchable for good.
TEST_F(TopBarTest, TheBarsOwnPopupNeverKeepsItsCounterRaisedAcrossASceneChange) {
  tapCentreOf(bar_->getButton(MenuTopUi::Frame_Stamina));
  ASSERT_EQ(bar_->getTouchDisableCount(), 2);
  PopupManager::sharedDirector()->clearAllPopup();
  run(TestScene::create());
  engine::runFrames(2, kFrame);
  EXPECT_EQ(bar_->getTouchDisableCount(), 0);
}

}  // namespace
}  // namespace frameworktest
