#pragma once
// The pieces held of one monster (reply "USR_MON_PIECE").
#include <json/value.h>

struct UsrMonPieceInfo {
  int piece_mon = 0;  // monster id
  int piece_cnt = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
