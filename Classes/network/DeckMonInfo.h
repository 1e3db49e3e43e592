#pragma once
// One monster that the deck battle offers (reply "DECK_MON").
struct DeckMonInfo {
  int mon_id = 0;
  int rare = 0;
  int mon_lv = 0;
};
