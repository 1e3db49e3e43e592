#pragma once
// The player's profile board. For now it is the board with its close icon, opened for
// a player (0 the player's own) and a page.
#include "framework/CommonFrame2Layer.h"

class UserInfoLayer : public CommonFrame2Layer {
 public:
  // Public for createAndInit; build it with create().
  UserInfoLayer() = default;
  static UserInfoLayer* create(int account, int page);
  void drawFrame() override {}

  int getAccount() const { return m_account; }
  int getPage() const { return m_page; }

 private:
  int m_account = 0;
  int m_page = 0;
};
