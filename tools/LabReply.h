#pragma once
// The local game server's answers to the laboratory's evolution and fusion, from the
// kept monsters and the logged-in player's gold:
// - "/monsterUpgrade" {"evo_id", "mon_base_seq", "mon_seq": [...]}: the base turns into
//   its evolved form at level 1, keeping its seq, and the materials are used up, for the
//   base's evolution gold. The evolution of each monster id (its "evo_id", "evo_gold",
//   "max_mon_lv" and the number of materials "evo_mon_count") comes from the sample
//   reply's "EVOLUTION_RULES", which never goes out.
// - "/monsterFusion" {"mon_base_seq", "mon_seq": [...]}: the base gains the materials'
//   "fusion_mon_exp" (levels of 100 experience each, as the sample records count them)
//   and the materials are used up, for the sum of their "fusion_mon_price". The monster
//   ids of the sample reply's "FUSION_RULES" (never sent) "skill_materials" raise the
//   base's first skill one level, those of "rune_materials" open its first closed rune
//   cell.
// The base comes first in "UPDATE_MONSTER", the used-up materials after it with
// "del_yn" true. A base or material the player does not hold, a material named twice or
// the base as its own material, a wrong evolved form, a base below its highest level, a
// wrong number of materials, or too little gold is refused with a message. A body
// without "mon_base_seq" and a sample reply made to fail get the sample as it stands.
#include <json/value.h>

#include <functional>
#include <string>
#include <vector>

class KeptMonsters;

class LabReply {
 public:
  static constexpr int kRefusedState = 1;
  static constexpr int kMaxFusionMaterials = 5;
  using PlayerLookup = std::function<Json::Value(const std::string& member)>;

  static bool covers(const std::string& path);
  Json::Value answer(const std::string& path, const Json::Value& body, const Json::Value& sample,
                     KeptMonsters& monsters, const PlayerLookup& player);

 private:
  struct Chosen {
    Json::Value base;
    std::vector<Json::Value> materials;
    std::string refusal;  // empty when every monster is held once
  };
  static Chosen choose(const Json::Value& body, KeptMonsters& monsters);
  static Json::Value evolve(const Json::Value& body, const Json::Value& sample, Chosen chosen,
                            Json::Value user);
  static Json::Value fuse(const Json::Value& sample, const Json::Value& rules, Chosen chosen,
                          Json::Value user);
  static Json::Value paid(Json::Value reply, Json::Value user, int price, const Json::Value& base,
                          const std::vector<Json::Value>& materials);
};
