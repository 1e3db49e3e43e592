#pragma once
// An arena screen as the player meets it: the hub entered as the sample player, the
// arena window opened from its building and one of its buttons pressed; the pictures
// whose sizes place what the player taps; the local game server answering.
#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>

#include "basecamp/HubTest.h"
#include "basecamp/MonsterInvenLayer.h"
#include "basecamp/Scene_Basecamp.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Label.h"
#include "engine/scene/MenuItemSprite.h"
#include "framework/CommonPopup.h"
#include "framework/CommonScene.h"
#include "framework/PopupManager.h"
#include "modes/Basecamp_Arena.h"
#include "support/PackagedAssets.h"

namespace modestest {

inline void collectTexts(const engine::Node* node, std::string& text) {
  if (const auto* label = dynamic_cast<const engine::Label*>(node)) text += label->getString();
  for (const engine::Node* child : node->getChildren()) collectTexts(child, text);
}

inline std::string textsOf(const engine::Node* node) {
  std::string text;
  if (node) collectTexts(node, text);
  return text;
}

inline std::string popupText() { return textsOf(PopupManager::sharedDirector()->currentPopup()); }

class ArenaTest : public hubtest::HubTest {
 protected:
  void SetUp() override {
    assets_.writePicture("inventory_panel_2.png", 340, 380);
    assets_.writePicture("arena_team_panel.png", 310, 84);
    assets_.writePicture("arena_ranking_panel.png", 310, 64);
    assets_.writePicture("arena_icon_battle.png", 50, 50);
    assets_.writePicture("arena_revenge.png", 50, 24);
    assets_.writePicture("tab_on.png", 66, 30);
    assets_.writePicture("tab_off.png", 66, 30);
    HubTest::SetUp();
  }
  void TearDown() override {
    while (!PopupManager::sharedDirector()->isPopupEmpty()) {
      PopupManager::sharedDirector()->popPopup(false);
    }
    if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
    arena_ = nullptr;
    HubTest::TearDown();
  }

  // Enters the hub as the sample player with `defenceLosses` unseen and the season's
  // `remainSeconds`, opens the arena and presses `button`: the screen that slid in.
  CommonLayer* openScreen(int button, int defenceLosses = 0, int remainSeconds = 86000) {
    Json::Value login = loginReply();
    login["USR"]["pvp_lose_cnt"] = defenceLosses;
    Json::Value rank = server_.sampleReply("/arenaRank");
    rank["ARENA_STATE"]["arena_remain_sec"] = remainSeconds;
    server_.setReply("/arenaRank", rank);
    enterHub(login);
    tap(building(Scene_Basecamp::Button_Arena));
    if (!replied("/arenaRank", 1)) return nullptr;
    runFor(0.5);
    arena_ = dynamic_cast<Basecamp_Arena*>(CommonLayer::getRunningScene()->getCurrentLayer());
    if (!arena_) return nullptr;
    tap(arena_->getButton(button));
    if (button == Basecamp_Arena::Button_Fight && !replied("/arenaBattleSearch", 1)) return nullptr;
    runFor(0.6);
    CommonLayer* shown = CommonLayer::getRunningScene()->getCurrentLayer();
    return shown == arena_.get() ? nullptr : shown;
  }
  bool replied(const std::string& path, int count) {
    return pumpUntil([this, path, count] {
      return countOf(path) >= count && engine::HttpClient::getInstance()->pendingCount() == 0;
    });
  }
  std::vector<Json::Value> bodiesOf(const std::string& path) const {
    std::vector<Json::Value> bodies;
    for (const auto& arrival : server_.received()) {
      if (arrival.path == path) bodies.push_back(arrival.data);
    }
    return bodies;
  }

  test::PackagedAssets assets_;
  engine::RefPtr<Basecamp_Arena> arena_;
};

}  // namespace modestest
