#pragma once
// One mailbox entry (reply "USR_MSG").
#include <json/value.h>

#include <string>

struct MailListInfo {
  int seq = 0;
  int msg_type = 0;
  int sender_id = 0;
  std::string sender_nickname;
  std::string msg;
  int read_yn = 0;
  int del_yn = 0;
  int accept_yn = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
  int remain_sec = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
