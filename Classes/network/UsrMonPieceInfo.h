#pragma once
// The pieces held of one monster (reply "USR_MON_PIECE").
struct UsrMonPieceInfo {
  int piece_mon = 0;  // monster id
  int piece_cnt = 0;
};
