#pragma once
// The player's place in the tower (reply "USR_TOWER").
struct UsrTowerInfo {
  int tower_no = 0;
  int reward_yn = 0;
  int tryCount = 0;  // "try"
  bool clear = false;
};
