#pragma once
// The tower screen opened from the hub as a player meets it: pictures that keep the
// floors' icons apart, a packaged floor rule file, and the helpers that open a tower,
// tap its floors, swipe between sections and read the open popup.
#include <gtest/gtest.h>

#include "basecamp/HubTest.h"
#include "basecamp/Scene_Basecamp.h"
#include "engine/input/TouchDispatcher.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"
#include "modes/Basecamp_Tower.h"
#include "support/PackagedAssets.h"

namespace hubtest {

class TowerTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    // Sizes that keep the floors' icons apart.
    for (const char* piece : {"ct_gate.png", "ct_01.png", "ct_02.png", "ct_03.png", "ct_04.png",
                              "ct_05.png", "ct_06.png", "ct_07.png", "ct_08.png", "ct_09.png"}) {
      assets_.writePicture(piece, 259, 230);
    }
    assets_.writePicture("ui_tower_stage_iconbox_select.png", 24, 24);
    assets_.writePicture("ui_tower_stage_iconbox_clear.png", 24, 24);
    // The shared list's panel at its size, so that its corner closes it.
    assets_.writePicture("inventory_panel_2.png", 340, 380);
    assets_.write("tower_data.json",
                  R"({"restrictive": [{"code": 4, "cost": 6, "e_fire": 0},
                                      {"code": 4, "cost": 99}]})");
  }
  void TearDown() override {
    PopupManager::sharedDirector()->clearAllPopup();
    HubTest::TearDown();
  }

  // The tower from the hub's building, the normal (9) or the hard (10) one.
  Basecamp_Tower* openTower(int choice) {
    tap(building(Scene_Basecamp::Button_Tower));
    runFor(0.5);
    answerPopup(choice);
    Basecamp_Tower* tower = nullptr;
    pumpUntil([this, &tower] {
      tower = dynamic_cast<Basecamp_Tower*>(hub_->getCurrentLayer());
      return tower != nullptr;
    });
    runFor(0.5);
    return tower;
  }
  static void tapIcon(const Basecamp_Tower* tower, int index) {
    engine::Node* icon = tower->getFloorIcon(index);
    ASSERT_NE(icon, nullptr);
    tap(icon);
  }
  static void swipe(float fromY, float toY) {
    auto* touches = engine::TouchDispatcher::getInstance();
    touches->touchBegan(1, {400.0f, fromY});
    touches->touchMoved(1, {400.0f, toY});
    touches->touchEnded(1, {400.0f, toY});
    runFor(0.5);
  }
  bool popupShows(int kind) const {
    CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
    return popup && popup->getKind() == kind;
  }

  test::PackagedAssets assets_;
};

}  // namespace hubtest
