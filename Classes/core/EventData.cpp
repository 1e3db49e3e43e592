/*
 * Reads one dialogue line from a table row, asking ok() after the last field has been read.
 */
#include "core/EventData.h"

#include "core/TableRow.h"

bool EventDetailData::set(const Json::Value& row) {
  TableRow fields(row);
  event_id = fields.integer("event_id");
  text_sequence = fields.integer("text_sequence");
  text_npc = fields.text("text_npc");
  npc_location = fields.integer("npc_location");
  event_text_id = fields.integer("event_text_id");
  return fields.ok();
}
