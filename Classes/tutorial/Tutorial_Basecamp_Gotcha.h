#pragma once
// The capsule house as the tutorial shows it: only the rare capsule is offered. The first
// successful draw at step 14 ends the tutorial; closing the house then leaves for the
// normal hub.
#include "basecamp/Basecamp_Gotcha.h"

class Tutorial_Basecamp_Gotcha : public Basecamp_Gotcha {
 public:
  // Public for createAndInit; build it with create().
  Tutorial_Basecamp_Gotcha() = default;
  bool init() override;
  static Tutorial_Basecamp_Gotcha* create();

  void callback_network(int requestId, int subId) override;
  void close() override;

  bool isFinished() const { return m_finished; }

 private:
  bool m_finished = false;
};
