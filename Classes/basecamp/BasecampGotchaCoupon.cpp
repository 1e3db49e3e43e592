/*
 * Builds a popup of five coupon slots and trades the chosen kind for one draw. The index 0 to 4
 * ties everything together: it selects the row in kCoupons, the slot node, the held count in the
 * game data and the price from neededPieces. A touch released on a slot lights its glow and calls
 * setSelectCouponType, which fills the two labels and decides whether the draw button works.
 * menuButtonClicked then sends the request for m_selected and closes the popup without waiting for
 * the reply.
 */
#include "basecamp/BasecampGotchaCoupon.h"

#include "basecamp/GotchaPopupFrame.h"

#include <cmath>
#include <cstdio>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/MonsterManager.h"
#include "core/SoundManager.h"
#include "core/TextManager.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"
#include "framework/PopupManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kFullText = 56;
constexpr int kHeldText = 17;
constexpr int kGlowTag = 0;
constexpr float kSlotSize = 64.0f;

struct Coupon {
  int partId;
  const char* picture;
  int grade;
};
// The row order is the coupon index used throughout, so neededPieces must list its prices in this
// same order: 26, 28, 29, 62, 30. Part ids and grades do not rise evenly (index 3 is part 62 with
// grade 11), so neither can be computed from the index.
const Coupon kCoupons[BasecampGotchaCoupon::kCouponCount] = {
    {26, "eCollection_Cupon_Material_icon.png", 0}, {28, "eCollection_Cupon_3_icon.png", 2},
    {29, "eCollection_Cupon_4_icon.png", 3},        {62, "eCollection_Cupon_3_5_icon.png", 11},
    {30, "eCollection_Cupon_5_icon.png", 5},
};

// Measures from the slot's own origin, 32 units each way with the edges included. Slots stand 68
// apart and are 64 wide, so a point can lie on at most one of them.
bool onSlot(const engine::Node* slot, const engine::Vec2& point) {
  const engine::Vec2 local = slot->convertToNodeSpace(point);
  return std::abs(local.x) <= kSlotSize / 2 && std::abs(local.y) <= kSlotSize / 2;
}

}  // namespace

BasecampGotchaCoupon* BasecampGotchaCoupon::create() {
  return engine::createAndInit<BasecampGotchaCoupon>();
}

// An index outside the table gives 0 instead of reading past it.
int BasecampGotchaCoupon::partIdOf(int index) {
  return index >= 0 && index < kCouponCount ? kCoupons[index].partId : 0;
}

// There is no range check here: callers must pass 0 to 4. init does so through its loop, and
// setSelectCouponType checks first.
int BasecampGotchaCoupon::neededPieces(int index) const {
  const QuellmarkDataInfo& info = m_pGameData->quellmarkDataInfo;
  const int needed[kCouponCount] = {info.gacha_coupon_26_piece, info.gacha_coupon_28_piece,
                                    info.gacha_coupon_29_piece, info.gacha_coupon_62_piece,
                                    info.gacha_coupon_30_piece};
  return needed[index];
}

bool BasecampGotchaCoupon::init() {
  if (!CommonLayer::init()) return false;
  GotchaPopupFrame popup(this, "capsule_house_pop_up", 360);
  m_frame = popup.frame();
  m_menu = popup.menu();
  auto callback = [this](engine::Ref* sender) { menuButtonClicked(sender); };
  popup.addButton("icon_close.png", false, engine::Vec2(157, 83), Button_Close, callback);
  // The draw button starts disabled because nothing is chosen yet; setSelectCouponType is what
  // enables it.
  popup
      .addButton("capsule_house_pull_button.png", true, engine::Vec2(0, -70), Button_Draw, callback)
      ->setEnabled(false);

  for (int i = 0; i < kCouponCount; ++i) {
    engine::Node* slot = GameUtil::makeFrame("capsule_house_pop_up_icon_box", kSlotSize, false);
    // The five slots run from x -138 to 134 in steps of 68, which centres the row near the middle
    // of the frame.
    slot->setPosition(-138.0f + 68.0f * static_cast<float>(i), 35);
    m_frame->addChild(slot);
    m_slots[i] = slot;
    slot->addChild(engine::Sprite::create(kCoupons[i].picture));
    const int held = m_pGameData->getCouponCnt(i);
    const int needed = neededPieces(i);
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", held, needed);
    engine::LabelAtlas* count = engine::LabelAtlas::create(text, "numberset_a.png", 9, 21, '+');
    count->setAnchorPoint({0.5f, 0.5f});
    count->setPosition(0, -40);
    // Red marks a kind that cannot be traded yet, by the same comparison that governs the draw
    // button: 9 held of 10 needed is red, 10 of 10 is not.
    if (held < needed) count->setColor(engine::Color3B(255, 0, 0));
    slot->addChild(count, 1);
    engine::SkeletonAnimation* glow = engine::SkeletonAnimation::createWithFile(
        "mastery_select.json", "mastery_select.atlas", 0.6f);
    glow->setAnimation(0, "animation", true);
    glow->setVisible(false);
    // The glow lies behind the slot's other content and is found again by its tag in onTouchEnded.
    slot->addChild(glow, -1, kGlowTag);
  }

  engine::Node* box = GameUtil::makeFrameByFourPiece("capsule_house_pop_up_box", 332, 30, false);
  box->setPosition(0, -30);
  m_frame->addChild(box);
  m_left = engine::Label::createWithTTF("", currentLanguageFont(), 12);
  m_left->setAnchorPoint({0.0f, 0.5f});
  m_left->setPosition(-150, 0);
  box->addChild(m_left);
  m_right = engine::Label::createWithTTF("", currentLanguageFont(), 12);
  m_right->setAnchorPoint({1.0f, 0.5f});
  m_right->setPosition(150, 0);
  box->addChild(m_right);
  return true;
}

// The menu items carry the Button values as their tags; the cast relies on the menu holding only
// sprite items under them.
engine::MenuItemSprite* BasecampGotchaCoupon::getButton(int tag) const {
  return static_cast<engine::MenuItemSprite*>(m_menu->getChildByTag(tag));
}

void BasecampGotchaCoupon::onEnter() {
  CommonLayer::onEnter();
  m_selected = -1;
  // Paired with popTouchDisable in onExit, so each entry must be matched by one exit or the top
  // menu's count goes out of step.
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void BasecampGotchaCoupon::onExit() {
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonLayer::onExit();
}

// Claims every touch, so that its release reaches onTouchEnded.
bool BasecampGotchaCoupon::onTouchBegan(engine::Touch* /*touch*/) { return true; }

void BasecampGotchaCoupon::onTouchEnded(engine::Touch* touch) {
  const engine::Vec2 point = touch->getLocation();
  bool onAny = false;
  // A first pass over the slots: a release beside all of them returns early and leaves the present
  // choice and glow as they are.
  for (engine::Node* slot : m_slots) onAny = onAny || onSlot(slot, point);
  if (!onAny) return;
  for (int i = 0; i < kCouponCount; ++i) {
    const bool chosen = onSlot(m_slots[i], point);
    // Set for every slot and not just the chosen one, which also puts out the glow of the earlier
    // choice.
    m_slots[i]->getChildByTag(kGlowTag)->setVisible(chosen);
    if (!chosen) continue;
    SoundManager::getInstance()->playSound(kButtonSound);
    setSelectCouponType(i);
  }
}

void BasecampGotchaCoupon::setSelectCouponType(int index) {
  if (index < 0 || index >= kCouponCount) return;
  m_selected = index;
  const auto& parts = DataSheet::getInstance()->m_partDataMap;
  const auto part = parts.find(kCoupons[index].partId);
  // A part id without a table row shows an empty name instead of dereferencing the end iterator.
  m_left->setString(part == parts.end() ? ""
                                        : TextManager::sharedDirector()->getText(
                                              TextKind_Text, part->second.part_nm));
  const int held = m_pGameData->getCouponCnt(index);
  char text[128];
  std::snprintf(text, sizeof text, "%s : %d",
                TextManager::sharedDirector()->getText(TextKind_UI, kHeldText), held);
  m_right->setString(text);
  getButton(Button_Draw)->setEnabled(held >= neededPieces(index));
}

void BasecampGotchaCoupon::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void BasecampGotchaCoupon::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(kButtonSound);
  const int tag = static_cast<engine::Node*>(sender)->getTag();
  if (tag == Button_Close) {
    close();
    return;
  }
  // Without a choice m_selected is -1, which must not be used as an index into kCoupons below.
  if (tag != Button_Draw || m_selected < 0) return;
  // With a full monster inventory nothing is sent and the popup stays open, so the choice is kept.
  if (MonsterManager::sharedDirector()->isMonsterInvenFull()) {
    PopupManager::sharedDirector()->pushPopup(
        this, PopupType_Message, TextManager::sharedDirector()->getText(TextKind_UI, kFullText));
    return;
  }
  // Stored before the request goes out, because this popup closes at once and the grade must
  // outlast it.
  m_pGameData->lastCapsuleRarity = kCoupons[m_selected].grade;
  Json::Value body(Json::objectValue);
  body["part_id"] = kCoupons[m_selected].partId;
  send_network(Request_CapsuleCoupon, 0, body);
  close();
}
