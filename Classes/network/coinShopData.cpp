/*
 * Reads one shop offer from JSON; goods_remain_sec is stored as received, without a time stamp, so
 * the base of its countdown is kept elsewhere.
 */
#include "network/coinShopData.h"

#include "core/ReplyObject.h"

void coinShopData::set(const Json::Value& record) {
  const ReplyObject in(record);
  goods_id = in.integer("goods_id");
  reward_type = in.integer("reward_type");
  reward_item = in.integer("reward_item");
  reward_value = in.integer("reward_value");
  goods_price = in.integer("goods_price");
  goods_remain_sec = in.integer("goods_remain_sec");
  sold_yn = in.integer("sold_yn");
}
