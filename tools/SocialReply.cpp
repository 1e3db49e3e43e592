/*
 * Answers coupon, account check and account link requests by comparing the request body with the
 * sample reply and the sample player. answer() fetches the player and picks a handler by path; a
 * handler returns a bare state or a copy of the sample with its changes. Used coupons and new
 * links are kept under one mutex, so a link stored by accountLink is what linkOf gives a later
 * accountCheck.
 */
#include "SocialReply.h"

#include <vector>

#include "JsonFields.h"
#include "ReplyState.h"
#include "core/GameUtil.h"

namespace {

using JsonFields::bodyText;
using ReplyState::stateOnly;
using ReplyState::withState;

const char* const kCouponBook = "COUPON_BOOK";
const char* const kPlatformLinks = "PLATFORM_LINKS";
// These states belong to separate paths, so one number has several meanings: 2 is an unknown
// coupon, a player not found or a refused link.
constexpr int kCouponUsed = 3;
constexpr int kCouponUnknown = 2;
constexpr int kWrongPassword = 4;
constexpr int kNotLinked = 1;
constexpr int kNoSuchPlayer = 2;
constexpr int kAlreadyLinked = 1;
constexpr int kLinkRefused = 2;

// The parameter is a copy, so the caller's sample keeps both members for later requests.
Json::Value withoutSampleMembers(Json::Value reply) {
  reply.removeMember(kCouponBook);
  reply.removeMember(kPlatformLinks);
  return reply;
}

bool isText(const Json::Value& body, const char* name) {
  return body.isMember(name) && body[name].isString();
}

// False when either side has no text password, so two missing passwords do not count as equal.
bool isPlayersPassword(const Json::Value& body, const Json::Value& player) {
  return isText(body, "pwd") && player["pwd"].isString() &&
         bodyText(body, "pwd") == player["pwd"].asString();
}

// The player's record as the account check names it.
Json::Value accountRecord(const Json::Value& player) {
  Json::Value record(Json::objectValue);
  // A member the player lacks is copied as null. The record is still an object, which the callers
  // of linkOf read as linked.
  for (const char* name : {"account", "nickname", "pwd", "lv"}) record[name] = player[name];
  return record;
}

// "gpgs:<id>" or "fb:<id>" for a body that names a platform account; empty otherwise.
std::string platformKey(const Json::Value& body) {
  // The prefix keeps equal ids of the two platforms apart in links_. A body naming both is taken
  // as gpgs, and an empty text id still gives the non-empty key "gpgs:".
  if (isText(body, "gpgs_account")) return "gpgs:" + bodyText(body, "gpgs_account");
  if (isText(body, "fb_account")) return "fb:" + bodyText(body, "fb_account");
  return {};
}

}  // namespace

Json::Value SocialReply::answer(const std::string& path, const Json::Value& body,
                                const Json::Value& sample, const SampleLookup& samples) {
  // JsonCpp does not allow lookups by name in arrays or plain values, so the handlers rely on both
  // being objects.
  if (!body.isObject() || !sample.isObject()) return sample;
  // Held by value because the lookup returns a temporary; a reference into it would dangle.
  const Json::Value player = samples("/login")["USR"];
  if (path == "/couponUse") return couponUse(body, sample, player);
  if (path == "/account_check") return accountCheck(body, sample, player);
  if (path == "/account_link")
    return accountLink(body, sample, player, samples("/account_check")[kPlatformLinks]);
  return sample;
}

Json::Value SocialReply::couponUse(const Json::Value& body, const Json::Value& sample,
                                   const Json::Value& player) {
  if (!isText(body, "coupon_serial")) return withoutSampleMembers(sample);
  if (!isPlayersPassword(body, player)) return stateOnly(kWrongPassword);
  const std::string serial = bodyText(body, "coupon_serial");
  const Json::Value& book = sample[kCouponBook];
  if (!book.isObject() || !book.isMember(serial) || !book[serial].isIntegral())
    return stateOnly(kCouponUnknown);
  const int state = book[serial].asInt();
  // A non-zero state returns before the serial is recorded, so asking again gives the same state
  // and not kCouponUsed.
  if (state != 0) return stateOnly(state);
  std::lock_guard<std::mutex> lock(mutex_);
  // insert() tests and records in one step under the lock, so of two simultaneous requests for a
  // serial one gets the coupon and the other state 3.
  if (!usedCoupons_.insert(serial).second) return stateOnly(kCouponUsed);
  return withoutSampleMembers(sample);
}

// Reads links_ without locking: the callers already hold mutex_, which is not recursive. Links
// made in this run are looked up first, so they override a null in the sample.
Json::Value SocialReply::linkOf(const std::string& key, const Json::Value& sampleLinks,
                                const Json::Value& player) const {
  const auto made = links_.find(key);
  if (made != links_.end()) return made->second;
  if (sampleLinks.isObject() && sampleLinks.isMember(key)) return sampleLinks[key];
  return accountRecord(player);
}

Json::Value SocialReply::accountCheck(const Json::Value& body, const Json::Value& sample,
                                      const Json::Value& player) {
  // Refers to the caller's sample, so it stays filled when the member is removed from the copy
  // below.
  const Json::Value& sampleLinks = sample[kPlatformLinks];
  Json::Value reply = withoutSampleMembers(sample);
  const std::string key = platformKey(body);
  std::lock_guard<std::mutex> lock(mutex_);
  if (!key.empty()) {
    const Json::Value linked = linkOf(key, sampleLinks, player);
    if (!linked.isObject()) return stateOnly(kNotLinked);
    reply["ACCOUNT"] = linked;
    return reply;
  }
  if (!isText(body, "nickname") || !isText(body, "pwd")) return reply;
  // The player goes first and so wins over a linked account with the same nickname and password.
  std::vector<Json::Value> known = {accountRecord(player)};
  if (sampleLinks.isObject()) {
    for (const std::string& name : sampleLinks.getMemberNames()) known.push_back(sampleLinks[name]);
  }
  for (const Json::Value& account : known) {
    if (account.isObject() && account["nickname"] == bodyText(body, "nickname") &&
        account["pwd"] == bodyText(body, "pwd")) {
      reply["ACCOUNT"] = account;
      return reply;
    }
  }
  return stateOnly(kNoSuchPlayer);
}

Json::Value SocialReply::accountLink(const Json::Value& body, const Json::Value& sample,
                                     const Json::Value& player, const Json::Value& sampleLinks) {
  const std::string key = platformKey(body);
  if (key.empty()) return sample;
  if (!isPlayersPassword(body, player)) return stateOnly(kLinkRefused);
  std::lock_guard<std::mutex> lock(mutex_);
  // A key found nowhere resolves to the player and is refused as linked already. With {"fb:7":
  // null} in the sample links, "fb:7" can be linked once, while "fb:8" gets state 1.
  if (linkOf(key, sampleLinks, player).isObject()) return stateOnly(kAlreadyLinked);
  links_[key] = accountRecord(player);
  Json::Value reply = sample;
  // rfind from position 0 is a prefix test. The id goes back into the member that platformKey took
  // it from.
  const char* member = key.rfind("gpgs:", 0) == 0 ? "gpgs_account" : "fb_account";
  reply["USR"][member] = bodyText(body, member);
  return reply;
}
