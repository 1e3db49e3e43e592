#pragma once
// The local game server keeps to the player it logged in. Once a login (or a new
// player's welcome) has been answered, a later reply's member that the sample login
// also carries (the player record, monsters, quests ...) is the logged-in player's,
// changed only where the sample reply changes the sample player: a reply that leaves
// the sample player's gold alone leaves the logged-in player's gold alone too. What a
// reply changes stays changed for the replies after it, and so does what the server's
// own answerers changed afterwards (remember()).
#include <json/value.h>

#include <mutex>
#include <string>

class PlayerReply {
 public:
  // The sample data's own login reply, which the other sample replies start from.
  void setSampleLogin(const Json::Value& login);
  // The reply for `path`: a successful login or welcome is remembered and answered as
  // it stands; other replies are brought in line with the remembered player.
  Json::Value answer(const std::string& path, const Json::Value& reply);
  // What a successful reply, as it finally goes out, made of the player record ("USR"),
  // the equipped masteries ("USR_MASTERY_SET"), the locked monsters ("USR_MON_LOCK") and
  // the parts ("UPDATE_PART" rows into "USR_PART") stays the logged-in player's.
  void remember(const Json::Value& reply);
  // The logged-in player's member `name` ("USR"), or the sample login's before a login.
  Json::Value member(const std::string& name);
  // A member of the logged-in player that a server answerer changed (the monsters a
  // sale took ...); nothing before a login.
  void keep(const std::string& name, const Json::Value& value);

 private:
  std::mutex mutex_;
  Json::Value sampleLogin_;
  Json::Value loggedIn_;
};
