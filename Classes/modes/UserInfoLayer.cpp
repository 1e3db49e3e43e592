#include "modes/UserInfoLayer.h"

UserInfoLayer* UserInfoLayer::create(int account, int page) {
  UserInfoLayer* board = engine::createAndInit<UserInfoLayer>();
  if (board) {
    board->m_account = account;
    board->m_page = page;
  }
  return board;
}
