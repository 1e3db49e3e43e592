/*
 * Turns the server's player record into a UserInfo and passes tutorial progress back to the
 * server. set() fills a fresh object, shortens the display texts, stamps it with the countdown
 * clock and then assigns it over the old record. The remaining-seconds fields stay as received;
 * getElapsedSinceRecv() measures the time that has passed since that stamp. setTutorial() changes
 * one field between two records and sends a request only when the text differs.
 */
#include "network/UserInfo.h"

#include "core/CountdownClock.h"
#include "core/ReplyObject.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

// At most `limit` bytes, without splitting a UTF-8 sequence.
std::string cutAtCharacterBoundary(std::string text, size_t limit) {
  if (text.size() <= limit) return text;
  // text[end] is the first byte to be dropped, and the size check above makes that index valid.
  // With limit 49 and a three-byte character at bytes 48 to 50, byte 49 is a continuation byte, so
  // end steps back to 48 and the whole character goes.
  size_t end = limit;
  // Continuation bytes (10xxxxxx) belong to the character before them.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  text.resize(end);
  return text;
}

std::string displayText(const ReplyObject& in, const char* key) {
  return cutAtCharacterBoundary(in.text(key), UserInfo::kTextLimit);
}

// The result has at least three characters, so the flags at index 0 to 2 can be read without a
// length check.
std::string tutorialFlags(std::string text) {
  if (text.empty()) return "000";
  if (text.size() < 3) return "111";
  return text;
}

}  // namespace

void UserInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  UserInfo fresh;
  fresh.account = in.integer("account");
  // Read with text(), not displayText(): a credential cut to kTextLimit bytes would no longer
  // match. The same holds for session_id below.
  fresh.pwd = in.text("pwd");
  fresh.nickname = displayText(in, "nickname");
  fresh.lv = in.integer("lv");
  fresh.min_exp = in.integer("min_exp");
  fresh.exp = in.integer("exp");
  fresh.max_exp = in.integer("max_exp");
  fresh.gold = in.integer("gold");
  fresh.gem = in.integer("gem");
  fresh.max_stamina = in.integer("max_stamina");
  fresh.stamina = in.integer("stamina");
  fresh.stamina_remain_sec = in.integer("stamina_remain_sec");
  fresh.max_cost = in.integer("max_cost");
  fresh.inven_cnt = in.integer("inven_cnt");
  fresh.party_cnt = in.integer("party_cnt");
  fresh.select_party = in.integer("select_party");
  fresh.g_id = in.integer("g_id");
  fresh.g_point = in.integer("g_point");
  fresh.g_attend_avail = in.integer("g_attend_avail");
  fresh.session_id = in.text("session_id");
  fresh.max_battle_pt = in.integer("max_battle_pt");
  fresh.battle_pt = in.integer("battle_pt");
  fresh.battle_pt_remain_sec = in.integer("battle_pt_remain_sec");
  fresh.social_pt = in.integer("social_pt");
  fresh.max_f_cnt = in.integer("max_f_cnt");
  fresh.max_mastery_slot = in.integer("max_mastery_slot");
  fresh.tower_pt = in.integer("tower_pt");
  fresh.stamina_refresh_lv = in.integer("stamina_refresh_lv");
  fresh.battle_pt_refresh_lv = in.integer("battle_pt_refresh_lv");
  fresh.friend_add_lv = in.integer("friend_add_lv");
  fresh.inven_add_lv = in.integer("inven_add_lv");
  fresh.rune_inven_add_lv = in.integer("rune_inven_add_lv");
  fresh.pvp_lose_cnt = in.integer("pvp_lose_cnt");
  fresh.remain_raid_cnt = in.integer("remain_raid_cnt");
  fresh.pkg_starter = in.integer("pkg_starter");
  fresh.pkg_day = in.integer("pkg_day");
  fresh.pkg_week = in.integer("pkg_week");
  fresh.pkg_month = in.integer("pkg_month");
  fresh.fb_account = displayText(in, "fb_account");
  fresh.gc_account = displayText(in, "gc_account");
  fresh.gpgs_account = displayText(in, "gpgs_account");
  fresh.naver_account = displayText(in, "naver_account");
  fresh.tutorial = tutorialFlags(displayText(in, "tutorial"));
  // One clock reading serves both marks, so the base and the latest reading of the countdowns
  // start out equal.
  fresh.recv_time = CountdownClock::nowSeconds();
  fresh.countdown_clock = fresh.recv_time;
  fresh.max_tower_key = in.integer("max_tower_key");
  fresh.tower_key = in.integer("tower_key");
  fresh.tower_key_remain_sec = in.integer("tower_key_remain_sec");
  fresh.inapp_bonus_gem1 = in.integer("inapp_bonus_gem1");
  fresh.inapp_bonus_gem2 = in.integer("inapp_bonus_gem2");
  fresh.inapp_bonus_gem3 = in.integer("inapp_bonus_gem3");
  fresh.inapp_bonus_gem4 = in.integer("inapp_bonus_gem4");
  fresh.inapp_bonus_gem5 = in.integer("inapp_bonus_gem5");
  fresh.inapp_bonus_gem6 = in.integer("inapp_bonus_gem6");
  fresh.unity_ads_reward_sequence = in.integer("unity_ads_reward_sequence");
  fresh.unity_ads_reward_remain_sec = in.integer("unity_ads_reward_remain_sec");
  *this = fresh;
}

// countdown_clock is mutable so that this const method can hand it on as the latest reading of the
// countdowns.
int UserInfo::getElapsedSinceRecv() const {
  return CountdownClock::elapsedSince(recv_time, countdown_clock);
}

void UserInfo::setTutorial(const std::string& text) {
  // An unchanged text costs no request. The server gets the text uncut, and the result of the
  // request is not looked at here.
  if (text != tutorial) {
    Json::Value parameters(Json::objectValue);
    parameters["tutorial"] = text;
    NetworkManager::sharedDirector()->Send_Data(Request_TutorialSave, 0, parameters);
  }
  // Only the kept copy is shortened, to the same limit that set() applies.
  tutorial = cutAtCharacterBoundary(text, kTextLimit);
}
