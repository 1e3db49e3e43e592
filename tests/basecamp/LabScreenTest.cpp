/*
 * Opens the laboratory for a logged-in player and drives its tabs, shared monster list and popups
 * by touch. A test calls openLab first, since openTab presses a tab of the laboratory kept in
 * lab_; openTab in turn keeps the new screen in screen_. The popup helpers work on whichever popup
 * is on top at the time of the call.
 */
#include "LabScreenTest.h"

#include "basecamp/MonsterBox.h"
#include "basecamp/MonsterInvenLayer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/PopupManager.h"

namespace basecamptest {

void LabScreenTest::SetUp() {
  PlayerWindowTest::SetUp();
  packageListPictures(assets_);
  assets_.writePicture("icon_slot_big.png", 120, 120);
  assets_.writePicture("icon_slot_small.png", 50, 50);
  assets_.writePicture("common_panel.png", 260, 110);
}

void LabScreenTest::openLab(const Json::Value& login) {
  logIn(login);
  lab_ = Basecamp_Lab::create();
  lab_->activity(0);
  runFor(kFrame);
}

CommonTwoFrameLayer* LabScreenTest::openTab(int tab) {
  tap(lab_->getTab(tab));
  runFor(0.6);
  auto* screen = dynamic_cast<CommonTwoFrameLayer*>(scene_->getCurrentLayer());
  // The laboratory may still be the current layer when the tab opened nothing, so finding it
  // counts as failure. screen_ then keeps its earlier value; on success it holds a reference that
  // keeps the returned pointer valid.
  if (!screen || screen == static_cast<engine::Node*>(lab_.get())) return nullptr;
  screen_ = screen;
  return screen;
}

bool LabScreenTest::tapListCard(int seq) {
  MonsterInvenLayer* list = MonsterInvenLayer::getInstance();
  MonsterBox* card = list->getCard(seq);
  // A card can exist for the seq without being placed or visible, and a tap at its position would
  // then hit something else.
  if (!card || !MonsterInvenLayer::isPlaced(card) || !card->isVisible()) return false;
  // A card stands centred on its position.
  tapAt(card->getParent()->convertToWorldSpace(card->getPosition()));
  runFor(0.1);
  return true;
}

Json::Value LabScreenTest::monsterRecord(int seq, int monId, int level) {
  Json::Value row(Json::objectValue);
  row["seq"] = seq;
  row["mon_id"] = monId;
  row["mon_lv"] = level;
  // Experience stands 20 above the level's lower bound: level 5 gives 500, 520 and 600.
  row["mon_min_exp"] = level * 100;
  row["mon_exp"] = level * 100 + 20;
  row["mon_max_exp"] = (level + 1) * 100;
  row["enhance_lv"] = 0;
  row["skill_active_1"] = 1001;
  row["skill_active_1_lv"] = 1;
  row["fusion_mon_exp"] = 50;
  row["fusion_mon_price"] = 300;
  row["sell_mon_price"] = 150;
  row["del_yn"] = false;
  return row;
}

void LabScreenTest::pressPopup(int tag) {
  const CommonPopup* top = PopupManager::sharedDirector()->currentPopup();
  ASSERT_NE(top, nullptr);
  const engine::Node* button = top->getMenu()->getChildByTag(tag);
  ASSERT_NE(button, nullptr);
  tap(button);
  runFor(0.3);
}

void LabScreenTest::closePopups() {
  // Each pass must remove the current popup at once, because no frames run inside the loop.
  while (PopupManager::sharedDirector()->currentPopup())
    PopupManager::sharedDirector()->popPopup(false);
}

int LabScreenTest::popupKind() {
  const CommonPopup* top = PopupManager::sharedDirector()->currentPopup();
  return top ? top->getKind() : -1;
}

}  // namespace basecamptest
