#pragma once
// One chat message as a frame of the chat socket carries it. Frames are outside input:
// a member of the wrong kind reads as if it were missing (the empty text or 0).
#include <json/forwards.h>

#include <string>

struct ReceivedData {
  std::string ptype;
  std::string stype;
  std::string msg;
  std::string nick;  // the sender's nickname
  int uid = 0;       // the sender's account
  int cid = 0;       // channel
  int gid = 0;       // guild
  int mon_id = 0;    // the monster of an announcement
  int leader_mon_id = 0;
  int user_lv = 0;
  // The default channel of each language; only a welcome carries them.
  int cid_ko = 0;
  int cid_en = 0;
  int cid_jp = 0;
  int cid_ch = 0;
  int cid_cz = 0;

  // Reads every member that is present; anything that is no object reads nothing.
  void set(const Json::Value& frame);
  // A frame's text: JSON that does not parse gives a message of empty texts and zeros.
  static ReceivedData fromText(const std::string& text);
  // The welcome's default channel for language 0 to 4; 0 for any other.
  int defaultChannel(int language) const;
  // Whether a player's fields (a nickname or an account) came with it.
  bool hasSender() const { return !nick.empty() || uid != 0; }
};
