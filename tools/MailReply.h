#pragma once
// The local game server's mailbox, kept over one server run from the sample mails
// ("/msgBoxList"'s "USR_MSG"):
// - "/msgBoxList": the mails, those received marked "accept_yn" 1;
// - "/msgBoxRead" {"seq"}: receives that mail's reward into the player record ("USR":
//   1 gold, 2 gems, 3 social points, 7 stamina) with "MSG_REWARD" and the mails; 2 for
//   a mail that is unknown or received already;
// - "/msgBoxReadAll": receives every waiting reward.
// A read without a "seq" gets the sample reply.
// It reads the player record from the reply it is given, which already keeps to the
// logged-in player.
#include <json/value.h>

#include <functional>
#include <mutex>
#include <set>
#include <string>

class MailReply {
 public:
  using SampleLookup = std::function<Json::Value(const std::string& path)>;

  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& reply,
                     const SampleLookup& samples);

 private:
  Json::Value mails(const SampleLookup& samples) const;
  // Adds the mail's reward to `player`; false for a mail already received.
  bool receive(const Json::Value& mail, Json::Value& player);

  std::mutex mutex_;
  std::set<int> received_;  // by seq
};
