#pragma once
// The event scripts (DT_EVENT): one row per line of dialogue, gathered by event.
#include <map>
#include <string>

#include <json/value.h>

struct EventDetailData {
  int event_id = 0;
  int text_sequence = 0;  // the line's place in the script
  std::string text_npc;   // the speaker
  int npc_location = 0;
  int event_text_id = 0;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};

struct EventData {
  int event_id = 0;
  // By text_sequence, so a script plays in order whatever the file's order.
  std::map<int, EventDetailData> lines;
};
