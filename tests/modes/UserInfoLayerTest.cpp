// The player's own profile driven as a player against the local game server, which
// keeps the masteries over the run: locked slots, a mastery equipped and enchanted
// with its part cost, the enchant button by level and parts, and an equip refused when
// a team would cost more than the limit.
#include <json/value.h>

#include <string>

#include "ModesTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "engine/scene/Sprite.h"
#include "engine/director/FrameLoop.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "framework/ScrollLayer.h"
#include "modes/UserInfoLayer.h"

namespace modestest {
namespace {

constexpr int kBoardZ = 11;
constexpr int kOwnedMastery = 1;  // level 2, enchanted with part 1, 2 levels per part
constexpr int kUnownedMastery = 2;

// Holds one open profile and the steps a player takes in it: open it, tap a slot on the overview,
// then tap a mastery in the list. The steps depend on that order, as each one uses the page the
// one before has brought up. A failed assertion in a helper leaves that helper but not the test
// that called it.
class ProfileTest : public ModesTest {
 protected:
  // Puts up a fresh profile and lets it run for 0.3 seconds before anything is tapped. Calling it
  // again replaces the profile held before.
  void openProfile() {
    profile_ = UserInfoLayer::create(0, 0);
    ASSERT_NE(profile_.get(), nullptr);
    profile_->activity(kBoardZ);
    engine::runFor(0.3, kFrame);
  }
  // Expects the overview to be showing, since that is where the slots are tapped, and ends on the
  // mastery page with this slot being edited.
  void openSlot(int slot) {
    tapCentreOf(profile_->getSlot(slot));
    ASSERT_EQ(profile_->getPage(), UserInfoLayer::Page_Mastery);
    ASSERT_EQ(profile_->getEditedSlot(), slot);
  }
  // Selects a mastery in the list without equipping it; that takes a tap on the equip button.
  void tapMastery(int id) {
    engine::Node* icon = profile_->getMasteryIcon(id);
    ASSERT_NE(icon, nullptr) << id;
    tapCentreOf(icon);
    ASSERT_EQ(profile_->getSelectedMastery(), id);
  }
  bool enabled(int tag) const { return profile_->getButton(tag)->isEnabled(); }
  // Gives an empty text when the line is missing or of another kind, so a comparison fails instead
  // of the test crashing.
  std::string nameLine() const {
    auto* line = dynamic_cast<engine::Label*>(profile_->getDetail(UserInfoLayer::Detail_NameLine));
    return line ? line->getString() : std::string();
  }
  // The text reads parts held, a slash, then parts needed, as in 12/2.
  std::string partCount() const {
    auto* count =
        dynamic_cast<engine::LabelAtlas*>(profile_->getDetail(UserInfoLayer::Detail_PartCount));
    return count ? count->getString() : std::string();
  }
  static std::string masteryName(int id) {
    return DataSheet::getInstance()->m_masteryDataMap.at(id).getName();
  }

  // A reference of the test's own, so that the profile can still be questioned after it has been
  // closed.
  engine::RefPtr<UserInfoLayer> profile_;
};

// Slots are counted from 0, so these are the fourth to the sixth. The refusal leaves the overview
// in place, and the popup is answered each time so that the next slot can be tapped.
TEST_F(ProfileTest, LockedSlotsSayTheLevelThatOpensThem) {
  openProfile();
  const struct {
    int slot;
    const char* level;
  } cases[] = {{3, "30"}, {4, "40"}, {5, "50"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slot);
    tapCentreOf(profile_->getSlot(c.slot));
    EXPECT_NE(topPopupText().find(std::string("opens at level ") + c.level), std::string::npos);
    EXPECT_EQ(profile_->getPage(), UserInfoLayer::Page_Overview);
    tapPopupButton(kPopupTagOk);
    engine::runFor(0.3, kFrame);
  }
}

TEST_F(ProfileTest, AMasteryIsEquippedInASlotAndEnchantedWithItsParts) {
  GameData* data = GameData::sharedDirector();
  // The server keeps its masteries between tests, so the starting level and parts are confirmed
  // first. The later figures, level 3 and 10 parts, follow from them.
  ASSERT_EQ(data->masteryInfo.levels.at(kOwnedMastery), 2);
  ASSERT_EQ(data->getKeyCnt(1), 12);
  openProfile();
  openSlot(1);
  EXPECT_EQ(profile_->getSelectedMastery(), 0) << "an empty slot selects no mastery";

  // Each mastery's blank shows its icon picture.
  const auto* icon = dynamic_cast<const engine::Sprite*>(
      profile_->getMasteryIcon(kUnownedMastery)->getChildren().at(0));
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->getTextureName(),
            DataSheet::getInstance()->m_masteryDataMap.at(kUnownedMastery).mastery_icon + ".png");
  EXPECT_EQ(icon->getTextureName().find(".png.png"), std::string::npos);

  tapMastery(kUnownedMastery);
  EXPECT_EQ(nameLine(), masteryName(kUnownedMastery) + " Lv.1");
  // A mastery that is not owned reads as level 1 and can be equipped, but not enchanted.
  EXPECT_FALSE(enabled(UserInfoLayer::Tag_Enchant)) << "not owned";
  ASSERT_TRUE(enabled(UserInfoLayer::Tag_Equip));
  tapCentreOf(profile_->getButton(UserInfoLayer::Tag_Equip));
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/masterySetting").size(), 1u);
  const Json::Value asked = received("/masterySetting")[0];
  // The request carries the whole set, not just the changed slot. Its names count from 1 while the
  // slots count from 0, so slot 1 is sent as mastery_2, and an empty slot as 0.
  EXPECT_EQ(asked["mastery_1"], kOwnedMastery);
  EXPECT_EQ(asked["mastery_2"], kUnownedMastery);
  EXPECT_EQ(asked["mastery_3"], 0);
  EXPECT_FALSE(asked.isMember("mastery_4")) << "one member per usable slot";
  EXPECT_EQ(data->equippedMasteryIds[1], kUnownedMastery);
  EXPECT_NE(
      profile_->getMasteryIcon(kUnownedMastery)->getChildByTag(UserInfoLayer::kEquippedMarkTag),
      nullptr);
  EXPECT_FALSE(enabled(UserInfoLayer::Tag_Equip)) << "equipped already";

  // Level 2 with 2 levels per part: 2 / 2 + 1 = 2 parts.
  tapMastery(kOwnedMastery);
  EXPECT_EQ(partCount(), "12/2");
  ASSERT_TRUE(enabled(UserInfoLayer::Tag_Enchant));
  tapCentreOf(profile_->getButton(UserInfoLayer::Tag_Enchant));
  ASSERT_NE(topPopup(), nullptr);
  EXPECT_EQ(topPopup()->getKind(), PopupType_MasteryEnchant);
  EXPECT_NE(topPopupText().find(masteryName(kOwnedMastery) + " Lv.2"), std::string::npos);
  tapPopupButton(kPopupTagYes);
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/masteryEnhance").size(), 1u);
  EXPECT_EQ(received("/masteryEnhance")[0]["mastery_id"], kOwnedMastery);
  EXPECT_FALSE(profile_->isTouchEnabled()) << "while the enchant plays";
  // Long enough for the enchant to finish playing, after which touches come back.
  engine::runFor(3.0, kFrame);
  EXPECT_TRUE(profile_->isTouchEnabled());
  EXPECT_EQ(data->masteryInfo.levels.at(kOwnedMastery), 3);
  EXPECT_EQ(data->getKeyCnt(1), 10);
  EXPECT_EQ(nameLine(), masteryName(kOwnedMastery) + " Lv.3");
  // Two parts were spent, 12 - 2 = 10. The next step still costs 2, because 3 / 2 + 1 is 2 in
  // whole numbers.
  EXPECT_EQ(partCount(), "10/2");

  // Closing goes back to the overview first, which shows the new set.
  profile_->close();
  EXPECT_EQ(profile_->getPage(), UserInfoLayer::Page_Overview);
  // The first close just changes the page, so the profile is still in the scene and its slots can
  // be read.
  EXPECT_NE(profile_->getParent(), nullptr);
  EXPECT_EQ(profile_->getSlot(0)->getChildrenCount(), 3u) << "icon and level mark";
  EXPECT_EQ(profile_->getSlot(1)->getChildrenCount(), 1u) << "icon of a mastery not owned";
}

// The need is level / 2 + 1 in whole numbers: 5 parts at level 9, so 4 are too few and 5 are just
// enough. Level 10 is the highest, so even 99 parts leave the button off and there is no next
// level to show.
TEST_F(ProfileTest, TheEnchantButtonWaitsForPartsAndStopsAtTheHighestLevel) {
  GameData* data = GameData::sharedDirector();
  const struct {
    int level;
    int parts;
    bool enchantable;
    const char* count;
    const char* nameEnd;
    bool nextLine;
  } cases[] = {
      {2, 12, true, "12/2", " Lv.2", true},
      {9, 4, false, "4/5", " Lv.9", true},
      {9, 5, true, "5/5", " Lv.9", true},
      {10, 99, false, "99/6", " Lv.MAX", false},
  };
  for (const auto& c : cases) {
    // Names the failing case by level and parts in one number: level 9 with 4 parts reads 904.
    SCOPED_TRACE(c.level * 100 + c.parts);
    // Set before the profile opens, so that it is built from this case's level and parts.
    data->masteryInfo.levels[kOwnedMastery] = c.level;
    data->itemCounts[1] = c.parts;
    openProfile();
    openSlot(0);
    ASSERT_EQ(profile_->getSelectedMastery(), kOwnedMastery);
    EXPECT_EQ(enabled(UserInfoLayer::Tag_Enchant), c.enchantable);
    EXPECT_EQ(partCount(), c.count);
    // The count turns red for missing parts alone. At level 10 it stays white although the button
    // is off.
    EXPECT_EQ(
        profile_->getDetail(UserInfoLayer::Detail_PartCount)->getColor(),
        c.parts < c.level / 2 + 1 ? engine::Color3B(255, 0, 0) : engine::Color3B(255, 255, 255));
    EXPECT_EQ(nameLine(), masteryName(kOwnedMastery) + c.nameEnd);
    EXPECT_EQ(profile_->getDetail(UserInfoLayer::Detail_NextLevel) != nullptr, c.nextLine);
    // The first close returns to the overview and the second closes the profile itself, which
    // clears the way for the next case.
    profile_->close();
    profile_->close();
    engine::runFor(0.3, kFrame);
  }
}

TEST_F(ProfileTest, EquippingIsRefusedWhenATeamWouldCostMoreThanTheLimitWithoutTheSlotsBonus) {
  // A mastery that adds 100 to the team cost, not counted in the limit: without it a
  // team would cost more than the limit less 100.
  GameData* data = GameData::sharedDirector();
  // A copy of the table's row, so the changes below leave the mastery it came from as it was.
  MasteryData costly = DataSheet::getInstance()->m_masteryDataMap.at(kUnownedMastery);
  costly.mastery_id = 99;
  costly.limit_type = 0;
  costly.mastery_effect_1 = 4;
  costly.mastery_base_value_1 = 100;
  costly.mastery_lv_up_effect_1 = 1.5f;
  DataSheet::getInstance()->m_masteryDataMap[99] = costly;
  EXPECT_EQ(UserInfoLayer::teamCostBonus(costly, 1), 100);
  // Each level above the first adds 1.5: 100 + 2 * 1.5 = 103.
  EXPECT_EQ(UserInfoLayer::teamCostBonus(costly, 3), 103);
  // Written directly into the player's data, so the costly mastery sits in the third slot without
  // any request to the server.
  data->equippedMasteryIds[2] = 99;
  data->masteryInfo.levels[99] = 1;
  openProfile();
  openSlot(2);
  // The list stands centred on the slot's mastery, the last of the table.
  tapMastery(13);
  tapCentreOf(profile_->getButton(UserInfoLayer::Tag_Equip));
  EXPECT_NE(topPopupText().find("T238"), std::string::npos);
  tapPopupButton(kPopupTagOk);
  engine::runFor(0.3, kFrame);
  // The refusal comes before anything is sent, so the server never hears of the attempt.
  EXPECT_TRUE(received("/masterySetting").empty());

  // Another slot's current mastery adds nothing: the same mastery goes in there.
  profile_->close();
  openSlot(1);
  tapMastery(kUnownedMastery);
  tapCentreOf(profile_->getButton(UserInfoLayer::Tag_Equip));
  ASSERT_TRUE(waitForReply());
  ASSERT_EQ(received("/masterySetting").size(), 1u);
  EXPECT_EQ(received("/masterySetting")[0]["mastery_2"], kUnownedMastery);
  // The refused choice left the third slot as it was, so 99 still goes out with the set.
  EXPECT_EQ(received("/masterySetting")[0]["mastery_3"], 99);
}

}  // namespace
}  // namespace modestest
