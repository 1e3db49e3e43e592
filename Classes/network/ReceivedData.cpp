/*
 * Turns the JSON text of a chat frame into a message. fromText parses into a fresh message and set
 * fills it member by member; a value of the wrong kind leaves its field untouched, so set on a
 * used message keeps the old values there.
 */
#include "network/ReceivedData.h"

#include <json/value.h>

#include "core/JsonParser.h"

namespace {

void readText(const Json::Value& frame, const char* name, std::string& out) {
  const Json::Value& value = frame[name];
  if (value.isString()) out = value.asString();
}

void readInteger(const Json::Value& frame, const char* name, int& out) {
  const Json::Value& value = frame[name];
  // Json's isInt also checks the range and accepts whole reals: 5.0 is stored as 5, while 5.5,
  // 3000000000 and the text "5" are passed over.
  if (value.isInt()) out = value.asInt();
}

}  // namespace

void ReceivedData::set(const Json::Value& frame) {
  // Needed before the helpers, as looking up a name in an array or a number is an error in the
  // JSON library.
  if (!frame.isObject()) return;
  readText(frame, "ptype", ptype);
  readText(frame, "stype", stype);
  readText(frame, "msg", msg);
  readText(frame, "nick", nick);
  readInteger(frame, "uid", uid);
  readInteger(frame, "cid", cid);
  readInteger(frame, "gid", gid);
  readInteger(frame, "mon_id", mon_id);
  readInteger(frame, "leader_mon_id", leader_mon_id);
  readInteger(frame, "user_lv", user_lv);
  readInteger(frame, "cid_ko", cid_ko);
  readInteger(frame, "cid_en", cid_en);
  readInteger(frame, "cid_jp", cid_jp);
  readInteger(frame, "cid_ch", cid_ch);
  readInteger(frame, "cid_cz", cid_cz);
}

ReceivedData ReceivedData::fromText(const std::string& text) {
  ReceivedData message;
  Json::Value frame;
  if (JsonParser::parse(text.data(), text.size(), frame)) message.set(frame);
  return message;
}

int ReceivedData::defaultChannel(int language) const {
  switch (language) {
    case 0:
      return cid_ko;
    case 1:
      return cid_en;
    case 2:
      return cid_jp;
    case 3:
      return cid_ch;
    case 4:
      return cid_cz;
    default:
      return 0;
  }
}
