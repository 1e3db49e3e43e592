#pragma once
// A laboratory tab's screen as the player meets it, against the local game server: the
// laboratory open over the logged-in player (its login reply changed first when a test
// asks), a tab pressed and its screen slid in, cards tapped in the shared list, and the
// confirmation and message popups answered by their buttons.
#include <json/value.h>

#include "MonsterListFixture.h"
#include "basecamp/Basecamp_Lab.h"
#include "engine/base/RefPtr.h"
#include "support/PackagedAssets.h"
#include "support/PlayerWindowTest.h"

class CommonTwoFrameLayer;

namespace basecamptest {

class LabScreenTest : public test::PlayerWindowTest {
 protected:
  void SetUp() override;

  // Logs in with `login` (the sample's when null) and opens the laboratory.
  void openLab(const Json::Value& login = Json::Value());
  // Presses the tab and lets its screen slide in; null when no screen became current.
  CommonTwoFrameLayer* openTab(int tab);
  // A tap on the list's card of that seq; false when the list shows no such card.
  bool tapListCard(int seq);
  // A monster record of the sample player's shape.
  static Json::Value monsterRecord(int seq, int monId, int level);

  static void pressPopup(int tag);
  static void closePopups();
  // The open popup's kind; -1 when none is open.
  static int popupKind();

  test::PackagedAssets assets_;
  engine::RefPtr<Basecamp_Lab> lab_;
  engine::RefPtr<CommonTwoFrameLayer> screen_;
};

}  // namespace basecamptest
