/*
 * Overwrites both rating fields from one reply object, keeping nothing earlier.
 */
#include "network/ArenaResult.h"

#include "core/ReplyObject.h"

void ArenaResult::set(const Json::Value& record) {
  const ReplyObject in(record);
  rating = in.integer("rating");
  earn_rating = in.integer("earn_rating");
}
