/*
 * Copies a configuration object into plain int fields, looking up each value under a key spelled
 * like its field. A call assigns all the fields, so a new reply replaces the former configuration
 * as a whole: a price left out of it does not keep its old value but becomes 0.
 */
#include "network/QuellmarkDataInfo.h"

#include "core/ReplyObject.h"

void QuellmarkDataInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  arena_battle_pt = in.integer("arena_battle_pt");
  battle_continue_price = in.integer("battle_continue_price");
  enhance_mon_price = in.integer("enhance_mon_price");
  friend_capsule_10_price = in.integer("friend_capsule_10_price");
  friend_capsule_price = in.integer("friend_capsule_price");
  // The order of these lines has no effect, because values are found by key and not by position.
  gacha_coupon_26_piece = in.integer("gacha_coupon_26_piece");
  gacha_coupon_28_piece = in.integer("gacha_coupon_28_piece");
  gacha_coupon_29_piece = in.integer("gacha_coupon_29_piece");
  gacha_coupon_62_piece = in.integer("gacha_coupon_62_piece");
  gacha_coupon_30_piece = in.integer("gacha_coupon_30_piece");
  part_pack_price = in.integer("part_pack_price");
  rare_capsule_10_price = in.integer("rare_capsule_10_price");
  rare_capsule_price = in.integer("rare_capsule_price");
  evo_capsule_10_price = in.integer("evo_capsule_10_price");
  evo_capsule_price = in.integer("evo_capsule_price");
  coin_shop_refresh_price = in.integer("coin_shop_refresh_price");
  rune_pack_price = in.integer("rune_pack_price");
  teampage_limit_cnt = in.integer("teampage_limit_cnt");
  teampage_price = in.integer("teampage_price");
  friend_battle_period = in.integer("friend_battle_period");
  etc = in.integer("etc");
  tower_pt_period = in.integer("tower_pt_period");
  // Kept as an int despite its name, so a number other than 0 or 1 is not reduced to a yes or no.
  tower_open_flag = in.integer("tower_open_flag");
  tower_key_price = in.integer("tower_key_price");
  rune_inven_add_price = in.integer("rune_inven_add_price");
  rune_inven_max_lv = in.integer("rune_inven_max_lv");
  unity_ads_reward_gem = in.integer("unity_ads_reward_gem");
  unity_ads_reward_gold = in.integer("unity_ads_reward_gold");
  unity_ads_reward_stamina = in.integer("unity_ads_reward_stamina");
  // The numbers 63 to 68 are separate fields, not an array; a further number needs its own field
  // and its own line here.
  attr_gacha_require_63 = in.integer("attr_gacha_require_63");
  attr_gacha_require_64 = in.integer("attr_gacha_require_64");
  attr_gacha_require_65 = in.integer("attr_gacha_require_65");
  attr_gacha_require_66 = in.integer("attr_gacha_require_66");
  attr_gacha_require_67 = in.integer("attr_gacha_require_67");
  attr_gacha_require_68 = in.integer("attr_gacha_require_68");
  guild_create_price = in.integer("guild_create_price");
}
