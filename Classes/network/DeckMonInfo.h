#pragma once
// One monster that the deck battle offers (reply "DECK_MON").
#include <json/value.h>

struct DeckMonInfo {
  int mon_id = 0;
  int rare = 0;
  int mon_lv = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
