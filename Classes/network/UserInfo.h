#pragma once
// The player record (reply "USR"): account, currencies, levels, capacities, the bases
// of the refill countdowns and the linked platform accounts. The password and the
// session id are secrets: they are kept whole and never logged; the display texts
// keep at most kTextLimit bytes, cut at a character boundary.
#include <json/value.h>

#include <string>

struct UserInfo {
  static constexpr size_t kTextLimit = 49;

  int account = 0;
  std::string pwd;
  std::string nickname;
  int lv = 0;
  int min_exp = 0;
  int exp = 0;
  int max_exp = 0;
  int gold = 0;
  int gem = 0;
  int max_stamina = 0;
  int stamina = 0;
  int stamina_remain_sec = 0;
  int max_cost = 0;
  int inven_cnt = 0;
  int party_cnt = 0;
  int select_party = 0;
  int g_id = 0;  // 0 without a guild
  int g_point = 0;
  int g_attend_avail = 0;
  std::string session_id;
  int max_battle_pt = 0;
  int battle_pt = 0;
  int battle_pt_remain_sec = 0;
  int social_pt = 0;
  int max_f_cnt = 0;
  int max_mastery_slot = 0;
  int tower_pt = 0;
  int stamina_refresh_lv = 0;
  int battle_pt_refresh_lv = 0;
  int friend_add_lv = 0;
  int inven_add_lv = 0;
  int rune_inven_add_lv = 0;
  int pvp_lose_cnt = 0;
  int remain_raid_cnt = 0;
  int pkg_starter = 0;
  int pkg_day = 0;
  int pkg_week = 0;
  int pkg_month = 0;
  std::string fb_account;
  std::string gc_account;
  std::string gpgs_account;
  std::string naver_account;
  std::string tutorial;  // the server's tutorial flags, one character each
  int recv_time = 0;     // device clock when the record arrived: base of every countdown
  // The latest clock reading of those countdowns (CountdownClock::elapsedSince).
  mutable int countdown_clock = 0;
  int max_tower_key = 0;
  int tower_key = 0;
  int tower_key_remain_sec = 0;
  int inapp_bonus_gem1 = 0;
  int inapp_bonus_gem2 = 0;
  int inapp_bonus_gem3 = 0;
  int inapp_bonus_gem4 = 0;
  int inapp_bonus_gem5 = 0;
  int inapp_bonus_gem6 = 0;
  int unity_ads_reward_sequence = 0;
  int unity_ads_reward_remain_sec = 0;

  void Clear() { *this = UserInfo(); }
  // Builds the whole record afresh from the reply's "USR" object: keys it lacks read
  // 0 or empty; a tutorial text of 0 characters becomes "000", of 1 or 2 "111".
  void set(const Json::Value& record);
  // Seconds since the record arrived, by the countdown clock.
  int getElapsedSinceRecv() const;

  int getAccount() const { return account; }
  const std::string& getNickname() const { return nickname; }
  const std::string& getPwd() const { return pwd; }
  const std::string& getSessionID() const { return session_id; }
  int getLevel() const { return lv; }
  int getExpMin() const { return min_exp; }
  int getExp() const { return exp; }
  int getExpMax() const { return max_exp; }
  int getGold() const { return gold; }
  int getGem() const { return gem; }
  int getStaminaMax() const { return max_stamina; }
  int getStamina() const { return stamina; }
  int getStamina_remain_sec() const { return stamina_remain_sec; }
  int getMaxCost() const { return max_cost; }
  int getInvenCount() const { return inven_cnt; }
  int getPartyCount() const { return party_cnt; }
  int getSelectParty() const { return select_party; }
  void setSelectParty(int page) { select_party = page; }
  // A changed text is first reported to the server (request "/tutorialSave"), then kept.
  void setTutorial(const std::string& text);
  int getG_ID() const { return g_id; }
  int getG_Point() const { return g_point; }
  int getG_attend_avail() const { return g_attend_avail; }
  int getMaxBattle_Pt() const { return max_battle_pt; }
  int getBattle_pt() const { return battle_pt; }
  int getBattle_pt_remain_sec() const { return battle_pt_remain_sec; }
  int getSocial_pt() const { return social_pt; }
  int getMax_f_cnt() const { return max_f_cnt; }
  int getMax_mastery_slot() const { return max_mastery_slot; }
  int getStamina_refresh_lv() const { return stamina_refresh_lv; }
  int getBattle_pt_refresh_lv() const { return battle_pt_refresh_lv; }
  int getFriend_add_lv() const { return friend_add_lv; }
  int getInven_add_lv() const { return inven_add_lv; }
  int getRuneInven_add_lv() const { return rune_inven_add_lv; }
  int getPvp_lose_cnt() const { return pvp_lose_cnt; }
  // i: 0 starter, 1 day, 2 week, 3 month; 0 for any other index.
  int getPkgBuyEnableRemainDay(int i) const {
    switch (i) {
      case 0:
        return pkg_starter;
      case 1:
        return pkg_day;
      case 2:
        return pkg_week;
      case 3:
        return pkg_month;
      default:
        return 0;
    }
  }
  const std::string& getFbAccount() const { return fb_account; }
  const std::string& getTutorial() const { return tutorial; }
  int getRecvTime() const { return recv_time; }
  int getMaxTowerKey() const { return max_tower_key; }
  int getTowerKey() const { return tower_key; }
  int getUnityAdsRewardSequence() const { return unity_ads_reward_sequence; }
  int getUnityAdsRewardRemainSec() const { return unity_ads_reward_remain_sec; }
};
