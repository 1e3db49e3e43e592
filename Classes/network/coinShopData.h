#pragma once
// One offer of the coin shop (reply "COIN_SHOP").
#include <json/value.h>

struct coinShopData {
  int goods_id = 0;
  int reward_type = 0;
  int reward_item = 0;
  int reward_value = 0;
  int goods_price = 0;
  int goods_remain_sec = 0;  // counted down from the time the list was read
  int sold_yn = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
