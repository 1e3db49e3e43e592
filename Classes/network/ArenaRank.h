#pragma once
// One row of an arena ranking.
#include <json/value.h>

#include <string>

struct ArenaRank {
  int account = 0;
  std::string nickname;
  int leader_mon_id = 0;
  int leader_mon_lv = 0;
  int leader_mon_enhance_lv = 0;
  int rating = 0;
  int win = 0;
  int lose = 0;
  int win_sum = 0;
  int rank = 0;
  int rank_id = 0;
  int last_rank_id = 0;
  int lv = 0;

  void Clear() { *this = ArenaRank(); }

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
