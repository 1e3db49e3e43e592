#pragma once
// The monster house opened from the hub with the shared list's pictures at their sizes,
// for the tabs' windows: a tab tapped as the player does, the window that became the
// scene's current layer, taps on list cards, drags on simulated frames and the texts
// under a node.
#include <string>

#include "HubTest.h"
#include "basecamp/Basecamp_Home.h"
#include "support/PackagedAssets.h"

class CommonLayer;

namespace hubtest {

class HouseTabTest : public HubTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Enters the hub (with `login` when given) and opens the house from its building.
  Basecamp_Home* openHouse(const Json::Value& login = Json::Value());
  // The house opened and `tab` tapped; the scene's current layer once the slides are done.
  CommonLayer* openTab(int tab, const Json::Value& login = Json::Value());
  static CommonLayer* current();
  // The hub stays untouchable under the house: waits for the reply alone.
  bool replied(const std::string& path, int times = 1);
  // A tap on the list's card of `seq` (a card stands at its middle).
  static void tapListCard(int seq);
  // A finger pressed at `from`, moved to `to` in steps and lifted there.
  static void drag(const engine::Vec2& from, const engine::Vec2& to);
  // Every label's text under `node`, joined.
  static std::string textsUnder(const engine::Node* node);
  // The open popup's texts; empty when none is open.
  static std::string popupText();

  test::PackagedAssets assets_;
  engine::RefPtr<Basecamp_Home> house_;
};

}  // namespace hubtest
