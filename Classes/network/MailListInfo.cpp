/*
 * Copies one mailbox record into the struct, the sender and message as text and the rest as
 * integers. The read, deleted and accepted marks stay numbers as sent.
 */
#include "network/MailListInfo.h"

#include "core/ReplyObject.h"

void MailListInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  seq = in.integer("seq");
  msg_type = in.integer("msg_type");
  sender_id = in.integer("sender_id");
  sender_nickname = in.text("sender_nickname");
  msg = in.text("msg");
  read_yn = in.integer("read_yn");
  del_yn = in.integer("del_yn");
  accept_yn = in.integer("accept_yn");
  reward_type = in.integer("reward_type");
  reward_item = in.integer("reward_item");
  reward_value = in.integer("reward_value");
  remain_sec = in.integer("remain_sec");
}
