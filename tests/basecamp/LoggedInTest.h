#pragma once
// The base-camp screens against the local game server: the sample player logged in
// through the server link, so the player record, monsters, team pages and decks are the
// server's, and the screens' requests are answered consistently with them.
#include <functional>
#include <string>
#include <vector>

#include "BasecampTest.h"
#include "GameServer.h"
#include "framework/CommonLayer.h"

namespace basecamptest {

class LoggedInTest : public BasecampTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Frames on real time until `done` holds (the server answers on its own thread).
  static bool pumpUntil(const std::function<bool()>& done);
  // Frames until no request is out.
  static bool settle();
  // The bodies the server received for `path`, in order.
  std::vector<Json::Value> received(const std::string& path) const;

  GameServer server_{TROVASK_SAMPLE_DATA_DIR};
};

}  // namespace basecamptest
