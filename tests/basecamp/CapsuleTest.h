#pragma once
// The capsule house and the shop as a player meets them, over the hub's set-up (the
// sample player logged in through the local game server, the hub running): windows
// opened as their callers open them, touches through the touch dispatcher, the
// reveals on simulated frames and the server's replies on the wall clock.
#include <string>
#include <vector>

#include "HubTest.h"
#include "engine/base/RefPtr.h"

class Basecamp_Gotcha;
class Basecamp_Shop;
class CommonLayer;
class CommonPopup;

namespace capsuletest {

class CapsuleTest : public hubtest::HubTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  // A hub that passes every reply to its open window, as the hub's reply handling does.

  // The login reply with USR members or owned parts changed.
  Json::Value loginWith(const Json::Value& user, const Json::Value& parts = Json::Value()) const;
  // Enters the hub and opens the capsule house over it.
  Basecamp_Gotcha* openHouse(const Json::Value& login = Json::Value());
  // Enters the hub and opens the shop on `tab` over it, tagged 100 as callers do.
  Basecamp_Shop* openShop(int tab, const Json::Value& login = Json::Value());

  static CommonLayer* currentLayer();
  static CommonPopup* topPopup();
  // Whether the top popup shows `text` in one of its labels.
  static bool popupShows(const std::string& text);
  // Taps a button of the top popup and lets it close.
  static void answerPopup(int tag);
  // Frames until the server has answered `path` `count` times and the reply is handled.
  bool replied(const std::string& path, int count = 1);
  // The body of the last `path` request.
  Json::Value lastBody(const std::string& path) const;

  engine::RefPtr<CommonLayer> window_;

 private:
  std::vector<std::string> savedPaths_;
};

}  // namespace capsuletest
