/*
 * Answers the capsule, store, gold, pack and coin shop requests by applying the purchase to a copy
 * of the player's record and writing the outcome into the sample reply. A successful login or
 * welcome supplies the prices and gold offers and clears the coin shop and the used receipts;
 * before that, replies pass through unchanged. Later requests load the caller's player and parts
 * into shared members, which the helpers then charge and credit. Refusals go through one method,
 * which can be switched to let the sample reply out instead.
 */
#include "CapsuleShopReply.h"

#include "core/GameUtil.h"
#include "JsonFields.h"
#include "KeptMonsters.h"
#include "ReplyState.h"

namespace {

using JsonFields::bodyText;
using JsonFields::intOf;
using ReplyState::succeeded;

constexpr int kDrawsOfTen = 10;
constexpr int kFirstTenDrawId = 101;
// Coins are kept as an ordinary part, so their balance is read and written through partCount and
// setPartCount.
constexpr int kSpecialCoinId = 25;
// The reward_type for which credit() adds to a part count instead of a member of the player's
// record.
constexpr int kPartReward = 5;
const char* const kProductPrefix = "com.zund.trovask.global.";

// The gems of each store product; the packages' wait days.
struct Product {
  const char* suffix;
  int gems;
  const char* waitMember;  // null for gem products
  int waitDays;
  const char* bonusMember;  // first-purchase flag of gem products 1 to 6
};
const Product kProducts[] = {
    {"gem_1", 30, nullptr, 0, "inapp_bonus_gem1"},
    {"gem_2", 55, nullptr, 0, "inapp_bonus_gem2"},
    {"gem_3", 120, nullptr, 0, "inapp_bonus_gem3"},
    {"gem_4", 380, nullptr, 0, "inapp_bonus_gem4"},
    {"gem_5", 650, nullptr, 0, "inapp_bonus_gem5"},
    {"gem_6", 1400, nullptr, 0, "inapp_bonus_gem6"},
    {"gem_pack", 60, nullptr, 0, nullptr},
    {"today_pack", 100, "pkg_day", 1, nullptr},
    {"week_pack", 300, "pkg_week", 7, nullptr},
    {"month_pack", 1000, "pkg_month", 30, nullptr},
    {"starter_pack", 200, "pkg_starter", 999, nullptr},
};

struct Draw {
  const char* path;
  // The currency names a member of the player's record, the price a member of the login reply's
  // DATA_INFO.
  const char* currency;
  const char* price;
  bool ten;
};
const Draw kDraws[] = {
    {"/capsuleSocial", "social_pt", "friend_capsule_price", false},
    {"/capsuleSocial10", "social_pt", "friend_capsule_10_price", true},
    {"/capsuleRare", "gem", "rare_capsule_price", false},
    {"/capsuleRare10", "gem", "rare_capsule_10_price", true},
    {"/capsuleEvo", "gem", "evo_capsule_price", false},
    {"/capsuleEvo10", "gem", "evo_capsule_10_price", true},
};

// Null means the path has no entry here. The coupon draw relies on that: draw() takes a null
// result as the sign to charge coupon pieces instead of a currency.
const Draw* drawOf(const std::string& path) {
  for (const Draw& draw : kDraws) {
    if (path == draw.path) return &draw;
  }
  return nullptr;
}

}  // namespace

bool CapsuleShopReply::isDraw(const std::string& path) {
  return drawOf(path) || path == "/capsuleCoupon";
}

bool CapsuleShopReply::covers(const std::string& path) {
  return isDraw(path) || path == "/buyInapp" || path == "/buyGold" || path == "/runePack" ||
         path == "/partPack" || path == "/coinShopList" || path == "/coinShopBuy" ||
         path == "/coinShopRefresh";
}

Json::Value CapsuleShopReply::answer(const std::string& path, const Json::Value& body,
                                     const Json::Value& reply, const Json::Value& player,
                                     const Json::Value& playerParts, KeptMonsters& monsters) {
  // Held for the whole answer, since the helpers below work on the shared members without locking
  // themselves.
  std::lock_guard<std::mutex> lock(mutex_);
  if (path == "/login" || path == "/welcome") {
    if (!succeeded(reply)) return reply;
    loggedIn_ = true;
    prices_ = reply["DATA_INFO"];
    goldShop_ = reply["DT_GOLD_SHOP"];
    // Null marks that no offers have been listed since the login; coinShop() tests for it before
    // listing or selling.
    coinShop_ = Json::Value();
    usedReceipts_.clear();
    return reply;
  }
  if (!loggedIn_ || !player.isObject() || !covers(path) || !succeeded(reply)) return reply;
  // The working copies are replaced on each covered request, so a change lasts only if the caller
  // takes it over from the reply. The offers, their sold marks and the used receipts are what this
  // class keeps itself.
  user_ = player;
  parts_ = JsonFields::arrayOr(playerParts);
  if (isDraw(path)) return draw(path, body, reply, monsters);
  if (path == "/buyInapp") return purchase(body, reply);
  if (path == "/buyGold") return buyGold(body, reply);
  if (path == "/runePack" || path == "/partPack") {
    const bool rune = path == "/runePack";
    const char* timer = rune ? "free_rune_pack_remain_sec" : "free_part_pack_remain_sec";
    // A running timer means the free pack has been used, so gems are charged. Otherwise the pack
    // costs nothing and the timer is started.
    if (intOf(user_, timer) > 0) {
      if (!spend("gem", intOf(prices_, rune ? "rune_pack_price" : "part_pack_price")))
        return refused("not enough gems", reply);
    } else {
      user_[timer] = kFreeDrawSeconds;
    }
    return withPlayer(reply);
  }
  return coinShop(path, body, reply);
}

void CapsuleShopReply::checkPayments(bool on) {
  std::lock_guard<std::mutex> lock(mutex_);
  checked_ = on;
}

// With the checks off, a failed purchase gets the sample reply as it stands, without the player's
// record being put in.
Json::Value CapsuleShopReply::refused(const std::string& message, const Json::Value& reply) const {
  if (!checked_) return reply;
  Json::Value refusal(Json::objectValue);
  refusal["RESULT"]["state"] = kRefusedState;
  refusal["RESULT"]["err_msg"] = message;
  return refusal;
}

// Takes the whole amount or nothing: with 50 held, a price of 50 leaves 0, and a price of 51
// changes nothing and returns false.
bool CapsuleShopReply::spend(const char* member, int amount) {
  const int held = intOf(user_, member);
  if (held < amount) return false;
  user_[member] = held - amount;
  return true;
}

int CapsuleShopReply::partCount(int partId) const {
  for (const Json::Value& part : parts_) {
    if (intOf(part, "part_id") == partId) return intOf(part, "part_cnt");
  }
  return 0;
}

// Sets the count outright rather than adding to it, and appends a row when the player has none for
// this part.
void CapsuleShopReply::setPartCount(int partId, int count) {
  for (Json::Value& part : parts_) {
    if (intOf(part, "part_id") == partId) {
      part["part_cnt"] = count;
      return;
    }
  }
  Json::Value part;
  part["part_id"] = partId;
  part["part_cnt"] = count;
  parts_.append(part);
}

void CapsuleShopReply::credit(int type, int item, int value) {
  // The reward type is the index, so slot 0 is a filler. Type 1 with value 500 takes 200 gold to
  // 700; types other than 1, 2, 3 and 5 credit nothing.
  const char* members[] = {nullptr, "gold", "gem", "social_pt"};
  if (type >= 1 && type <= 3) user_[members[type]] = intOf(user_, members[type]) + value;
  if (type == kPartReward) setPartCount(item, partCount(item) + value);
}

Json::Value CapsuleShopReply::withPlayer(Json::Value reply) const {
  reply["USR"] = user_;
  return reply;
}

// Fields other than these three come from the sample monster, or are absent when the sample has
// none.
Json::Value CapsuleShopReply::newMonster(const Json::Value& sample, int monId, int seq) {
  Json::Value monster = sample.isObject() ? sample : Json::Value(Json::objectValue);
  monster["seq"] = seq;
  monster["mon_id"] = monId;
  monster["mon_lv"] = 1;
  return monster;
}

Json::Value CapsuleShopReply::draw(const std::string& path, const Json::Value& body,
                                   const Json::Value& reply, KeptMonsters& kept) {
  const Draw* kind = drawOf(path);
  Json::Value answer = reply;
  if (kind) {
    // Only the single rare draw can be free, and only when its timer stands at 0; a free draw
    // starts the timer and leaves the gems alone.
    const bool free = path == "/capsuleRare" && intOf(user_, "free_gacha_rare_remain_sec") == 0;
    if (free) {
      user_["free_gacha_rare_remain_sec"] = kFreeDrawSeconds;
    } else if (!spend(kind->currency, intOf(prices_, kind->price))) {
      return refused(std::string("not enough ") + kind->currency, reply);
    }
  } else {
    const int partId = intOf(body, "part_id");
    // The price member is named after the part, so part 12 reads "gacha_coupon_12_piece". A price
    // below 1 means that the part is not a coupon that can be exchanged, and it is refused.
    const int needed =
        intOf(prices_, ("gacha_coupon_" + std::to_string(partId) + "_piece").c_str());
    const int held = partCount(partId);
    if (needed < 1 || held < needed) return refused("not enough coupon pieces", reply);
    setPartCount(partId, held - needed);
    Json::Value update(Json::arrayValue);
    Json::Value part;
    part["part_id"] = partId;
    part["part_cnt"] = held - needed;
    update.append(part);
    answer["UPDATE_PART"] = update;
  }
  const Json::Value sampleMonster = reply["INSERT_MONSTER"][0];
  const Json::Value sampleReward = reply["CAPSULE_REWARD"][0];
  const int count = kind && kind->ten ? kDrawsOfTen : 1;
  Json::Value monsters(Json::arrayValue);
  Json::Value rewards(Json::arrayValue);
  for (int n = 0; n < count; ++n) {
    // A single draw keeps the monster of the sample reward, while a draw of ten gives ids 101 to
    // 110. The same id goes into the monster and its reward, so the two lists match by position.
    const int monId = count == 1 ? intOf(sampleReward, "mon_id") : kFirstTenDrawId + n;
    // The sequence number is taken from the kept monsters for each draw, so that the ten do not
    // share the sample's number.
    monsters.append(newMonster(sampleMonster, monId, kept.takeSeq()));
    Json::Value reward = sampleReward.isObject() ? sampleReward : Json::Value(Json::objectValue);
    reward["mon_id"] = monId;
    reward["reward_item"] = monId;
    rewards.append(reward);
  }
  answer["INSERT_MONSTER"] = monsters;
  answer["CAPSULE_REWARD"] = rewards;
  if (kind) return withPlayer(answer);
  // A coupon draw changes no member of the player's record. The sample's USR is therefore removed,
  // and the new piece count travels in UPDATE_PART.
  answer.removeMember("USR");
  return answer;
}

Json::Value CapsuleShopReply::purchase(const Json::Value& body, const Json::Value& reply) {
  const std::string productId = bodyText(body, "product_id");
  const std::string receipt = bodyText(body, "receipt");
  const Product* product = nullptr;
  for (const Product& known : kProducts) {
    // The id has to equal the prefix and suffix together, so a bare "gem_1" is an unknown product.
    if (productId == std::string(kProductPrefix) + known.suffix) product = &known;
  }
  if (!product) return refused("unknown product", reply);
  if (receipt.empty()) return refused("the receipt could not be verified", reply);
  // The insertion both tests and records the receipt, and it comes after the other checks so that
  // a refused request does not use the receipt up. Receipts are remembered until the next login.
  if (!usedReceipts_.insert(receipt).second) return refused("the receipt was used before", reply);
  user_["gem"] = intOf(user_, "gem") + product->gems;
  if (product->waitMember) user_[product->waitMember] = product->waitDays;
  // The flag records the purchase and does not alter the gems added above: gem_1 gives 30 each
  // time.
  if (product->bonusMember) user_[product->bonusMember] = 1;
  return withPlayer(reply);
}

Json::Value CapsuleShopReply::buyGold(const Json::Value& body, const Json::Value& reply) {
  const std::string id = bodyText(body, "gold_id");
  for (const Json::Value& offer : goldShop_) {
    // The posted id is read as text, so the offer's number is turned into text for the comparison.
    if (std::to_string(intOf(offer, "gold_id")) != id) continue;
    if (!spend("gem", intOf(offer, "price_gem"))) return refused("not enough gems", reply);
    user_["gold"] = intOf(user_, "gold") + intOf(offer, "gold");
    return withPlayer(reply);
  }
  return refused("unknown gold offer", reply);
}

Json::Value CapsuleShopReply::coinShop(const std::string& path, const Json::Value& body,
                                       const Json::Value& reply) {
  Json::Value answer = reply;
  if (path == "/coinShopList") {
    // The first list is kept and later ones ignore the sample, so sold marks survive until a
    // refresh or a login.
    if (coinShop_.isNull()) coinShop_ = reply["COIN_SHOP"];
  } else if (path == "/coinShopRefresh") {
    const int price = intOf(prices_, "coin_shop_refresh_price");
    const int coins = partCount(kSpecialCoinId);
    if (coins < price) return refused("not enough special coins", reply);
    setPartCount(kSpecialCoinId, coins - price);
    // Taking the sample's offers anew also drops the sold marks.
    coinShop_ = reply["COIN_SHOP"];
    answer = withPlayer(answer);
  } else {
    if (coinShop_.isNull()) return refused("no offers", reply);
    const int goodsId = intOf(body, "goods_id");
    // Points into the kept list rather than at a copy, so that the sold mark set below stays for
    // later requests.
    Json::Value* offer = nullptr;
    for (Json::Value& row : coinShop_) {
      if (intOf(row, "goods_id") == goodsId) offer = &row;
    }
    if (!offer || intOf(*offer, "sold_yn") != 0) return refused("the offer is gone", reply);
    const int coins = partCount(kSpecialCoinId);
    if (coins < intOf(*offer, "goods_price")) return refused("not enough special coins", reply);
    // The price is taken before the reward is credited, because the reward may be coins as well:
    // 20 coins, a price of 10 and a reward of 3 leave 13. In the other order this line would
    // overwrite the reward.
    setPartCount(kSpecialCoinId, coins - intOf(*offer, "goods_price"));
    (*offer)["sold_yn"] = 1;
    credit(intOf(*offer, "reward_type"), intOf(*offer, "reward_item"),
           intOf(*offer, "reward_value"));
    Json::Value reward(Json::objectValue);
    for (const char* member : {"reward_type", "reward_item", "reward_value"})
      reward[member] = (*offer)[member];
    answer["COIN_SHOP_REWARD"] = reward;
    answer = withPlayer(answer);
  }
  // Listing, refreshing and buying all report the kept offers and the current coin count,
  // replacing what the sample held.
  answer["COIN_SHOP"] = coinShop_;
  Json::Value coins(Json::arrayValue);
  Json::Value part;
  part["part_id"] = kSpecialCoinId;
  part["part_cnt"] = partCount(kSpecialCoinId);
  coins.append(part);
  answer["UPDATE_PART"] = coins;
  return answer;
}
