#pragma once
// The server configuration (reply "DATA_INFO"): prices, limits, timers and switches.
#include <json/value.h>

struct QuellmarkDataInfo {
  int arena_battle_pt = 0;
  int battle_continue_price = 0;
  int enhance_mon_price = 0;
  int friend_capsule_10_price = 0;
  int friend_capsule_price = 0;
  // Coupon pieces for the coupon items 26, 28, 29, 62 and 30.
  int gacha_coupon_26_piece = 0;
  int gacha_coupon_28_piece = 0;
  int gacha_coupon_29_piece = 0;
  int gacha_coupon_62_piece = 0;
  int gacha_coupon_30_piece = 0;
  int part_pack_price = 0;
  int rare_capsule_10_price = 0;
  int rare_capsule_price = 0;
  int evo_capsule_10_price = 0;
  int evo_capsule_price = 0;
  int coin_shop_refresh_price = 0;
  int rune_pack_price = 0;
  int teampage_limit_cnt = 0;
  int teampage_price = 0;
  int friend_battle_period = 0;  // hours a friend rests after assisting
  int etc = 0;
  int tower_pt_period = 0;
  int tower_open_flag = 0;
  int tower_key_price = 0;
  int rune_inven_add_price = 0;
  int rune_inven_max_lv = 0;
  int unity_ads_reward_gem = 0;
  int unity_ads_reward_gold = 0;
  int unity_ads_reward_stamina = 0;
  int attr_gacha_require_63 = 0;
  int attr_gacha_require_64 = 0;
  int attr_gacha_require_65 = 0;
  int attr_gacha_require_66 = 0;
  int attr_gacha_require_67 = 0;
  int attr_gacha_require_68 = 0;
  int guild_create_price = 0;

  void Clear() { *this = QuellmarkDataInfo(); }
  // All 36 fields from their keys; a missing key gives 0.
  void set(const Json::Value& record);
};
