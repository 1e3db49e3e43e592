#pragma once
// The guild window, opened from the hub's guild building, or by the hub itself when it
// is entered again after a guild match battle. For now it is the bare window frame
// with its close button; its buttons come with the guild screens.
#include "framework/CommonFrameLayer.h"

class Basecamp_guild : public CommonFrameLayer {
 public:
  // Public for createAndInit; build it with create().
  Basecamp_guild() = default;
  bool init() override;
  // `afterMatch`: the hub was entered again after a guild match battle.
  static Basecamp_guild* create(bool afterMatch);

  bool isAfterMatch() const { return m_afterMatch; }

 private:
  bool m_afterMatch = false;
};
