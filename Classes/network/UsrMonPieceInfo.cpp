/*
 * Reads the piece count of one monster from its JSON record through ReplyObject.
 */
#include "network/UsrMonPieceInfo.h"

#include "core/ReplyObject.h"

void UsrMonPieceInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  piece_mon = in.integer("piece_mon");
  piece_cnt = in.integer("piece_cnt");
}
