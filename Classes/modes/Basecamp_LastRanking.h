#pragma once
// Last season's final arena ranking: the current ranking's screen with last season's
// rows and record, and no countdown.
#include "modes/Basecamp_ArenaRanking.h"

class Basecamp_LastRanking : public Basecamp_ArenaRanking {
 public:
  // Public for createAndInit; build it with create().
  Basecamp_LastRanking() = default;
  static Basecamp_LastRanking* create();

  void drawTimePanel() override {}
  void drawRankRecordBox() override;
  void drawRank() override;
  void update(float /*dt*/) override {}
};
