#pragma once
// The result state the local game server's answerers set on a reply.
#include <json/value.h>

namespace ReplyState {

// `reply` with "RESULT" {"state", "err_msg"}: an empty message for 0, else "refused".
inline Json::Value withState(Json::Value reply, int state) {
  reply["RESULT"]["state"] = state;
  reply["RESULT"]["err_msg"] = state == 0 ? "" : "refused";
  return reply;
}

// Whether a reply's "RESULT" says it was accepted.
inline bool succeeded(const Json::Value& reply) {
  return reply.isObject() && reply["RESULT"].isObject() && reply["RESULT"]["state"].isIntegral() &&
         reply["RESULT"]["state"].asInt() == 0;
}

// A reply of the state alone.
inline Json::Value stateOnly(int state) { return withState(Json::Value(Json::objectValue), state); }

}  // namespace ReplyState
