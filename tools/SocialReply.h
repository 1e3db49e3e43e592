#pragma once
// The local game server's answers to the settings board's and the chat's requests,
// consistent with the sample player ("/login"'s "USR") over one server run:
// - "/friendRequest" {"f_account"}: 1 for a player already in the sample friend list,
//   2 for one already asked in this run, 0 otherwise;
// - "/couponUse" {"coupon_serial", "pwd"}: the state the sample's "COUPON_BOOK" gives
//   the serial (0 also gives the player), 3 for a serial already used with state 0,
//   2 for an unknown serial, 4 for a password that is not the player's;
// - "/account_check" {"gpgs_account"} or {"fb_account"}: 0 with "ACCOUNT" when the
//   platform account is linked, 1 when not. The sample's "PLATFORM_LINKS" names the
//   platform accounts linked to other game accounts, or to none (null); every other
//   one is the player's, and a link made in this run counts from then on.
//   {"nickname", "pwd"} finds the player or a linked account, else 2;
// - "/account_link" {"gpgs_account" or "fb_account", "pwd"}: links the platform
//   account to the player (0, with the linked "USR"), 1 when it is linked already,
//   2 for a password that is not the player's.
// A body without those members gets the sample reply. The sample's own members
// ("COUPON_BOOK", "PLATFORM_LINKS") never go out.
#include <json/value.h>

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

class SocialReply {
 public:
  // `samples` gives the sample reply of another path (null when there is none).
  using SampleLookup = std::function<Json::Value(const std::string& path)>;

  // The reply for `path` and `body`; other paths get `sample` as it stands.
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample,
                     const SampleLookup& samples);

 private:
  Json::Value friendRequest(const Json::Value& body, const Json::Value& sample,
                            const SampleLookup& samples);
  Json::Value couponUse(const Json::Value& body, const Json::Value& sample,
                        const Json::Value& player);
  Json::Value accountCheck(const Json::Value& body, const Json::Value& sample,
                           const Json::Value& player);
  Json::Value accountLink(const Json::Value& body, const Json::Value& sample,
                          const Json::Value& player, const Json::Value& sampleLinks);
  // The game account linked to a platform account ("gpgs:<id>" or "fb:<id>"): one
  // linked in this run, else the sample's link (null: none), else the player's.
  Json::Value linkOf(const std::string& key, const Json::Value& sampleLinks,
                     const Json::Value& player) const;

  std::mutex mutex_;
  std::set<int> requestedFriends_;
  std::set<std::string> usedCoupons_;
  std::map<std::string, Json::Value> links_;  // made in this run, by platform key
};
