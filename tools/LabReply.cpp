/*
 * Works out evolutions and fusions from the monsters the player holds. answer() has choose() look
 * up the base and materials, then evolve() or fuse() changes a copy of the base, and paid() takes
 * the gold and lists the changed rows. Nothing is written to KeptMonsters here: the result exists
 * only in the reply, so a refusal at any step leaves the held monsters as they were.
 */
#include "LabReply.h"

#include <algorithm>
#include <set>

#include "JsonFields.h"
#include "KeptMonsters.h"

namespace {

using JsonFields::intOf;

const char* const kUpgrade = "/monsterUpgrade";
const char* const kFusion = "/monsterFusion";
const char* const kRules = "EVOLUTION_RULES";
const char* const kFusionRules = "FUSION_RULES";
constexpr int kRuneCells = 16;
const char* const kSkillLevels[] = {"skill_active_1", "skill_active_2", "skill_passive",
                                    "skill_leader"};
constexpr int kExperiencePerLevel = 100;

Json::Value refused(const std::string& message) {
  Json::Value reply(Json::objectValue);
  reply["RESULT"]["state"] = LabReply::kRefusedState;
  reply["RESULT"]["err_msg"] = message;
  return reply;
}

// The sample records' scale: level L runs from L * 100 to (L + 1) * 100 experience.
void setLevel(Json::Value& record, int level, int experience) {
  record["mon_lv"] = level;
  record["mon_min_exp"] = level * kExperiencePerLevel;
  record["mon_max_exp"] = (level + 1) * kExperiencePerLevel;
  record["mon_exp"] = experience;
}

// A missing or mistyped list reads as empty, so nothing is listed in it.
bool listed(const Json::Value& ids, int monId) {
  for (const Json::Value& id : JsonFields::arrayOr(ids)) {
    if (intOf(id) == monId) return true;
  }
  return false;
}

// A skill material raises the first skill the monster has.
void raiseFirstSkill(Json::Value& record) {
  for (const char* skill : kSkillLevels) {
    // A skill value of 0 means the monster lacks that skill. The level sits beside it under the
    // same name plus "_lv", as in "skill_active_2_lv".
    if (intOf(record, skill) == 0) continue;
    const std::string level = std::string(skill) + "_lv";
    record[level] = intOf(record, level.c_str()) + 1;
    return;
  }
}

// A rune material opens the first closed cell.
void openFirstRuneCell(Json::Value& record) {
  // A short or missing row is filled up with closed cells to 16; if all cells are already open,
  // nothing changes.
  Json::Value cells = JsonFields::arrayOr(record["rune_slot"]);
  while (cells.size() < kRuneCells) cells.append(false);
  for (Json::Value& cell : cells) {
    // Cells may come as booleans or as numbers, and any nonzero number counts as open.
    if (cell.isBool() ? cell.asBool() : intOf(cell) != 0) continue;
    cell = true;
    break;
  }
  record["rune_slot"] = cells;
}

}  // namespace

bool LabReply::covers(const std::string& path) { return path == kUpgrade || path == kFusion; }

Json::Value LabReply::answer(const std::string& path, const Json::Value& body,
                             const Json::Value& sample, KeptMonsters& monsters,
                             const PlayerLookup& player) {
  if (!covers(path)) return sample;
  Json::Value reply = sample;
  if (reply.isObject()) {
    // The rule tables serve only this calculation and are taken out of the reply.
    reply.removeMember(kRules);
    reply.removeMember(kFusionRules);
  }
  // A body without a base (the sample replies' own check) gets the sample.
  if (!sample.isObject() || intOf(sample["RESULT"], "state") != 0 || !body.isObject() ||
      !body.isMember("mon_base_seq"))
    return reply;
  Chosen chosen = choose(body, monsters);
  if (!chosen.refusal.empty()) return refused(chosen.refusal);
  // evolve() gets the untouched sample because it still needs the rules that were removed from
  // `reply`; fuse() gets its rules separately.
  if (path == kUpgrade) return evolve(body, sample, std::move(chosen), player("USR"));
  return fuse(reply, sample[kFusionRules], std::move(chosen), player("USR"));
}

// An empty refusal text means the choice is valid. Materials keep the order of the request.
LabReply::Chosen LabReply::choose(const Json::Value& body, KeptMonsters& monsters) {
  Chosen chosen;
  const int baseSeq = intOf(body, "mon_base_seq");
  chosen.base = baseSeq > 0 ? monsters.record(baseSeq) : Json::Value();
  if (chosen.base.isNull()) {
    chosen.refusal = "no such base monster";
    return chosen;
  }
  // Starting with the base's seq means that one insert() check stops both a material named twice
  // and the base used as its own material.
  std::set<int> seen = {baseSeq};
  for (const Json::Value& seq : JsonFields::arrayOr(body["mon_seq"])) {
    const int material = intOf(seq);
    const Json::Value record = material > 0 ? monsters.record(material) : Json::Value();
    if (record.isNull() || !seen.insert(material).second) {
      chosen.refusal = "no such material monster";
      return chosen;
    }
    chosen.materials.push_back(record);
  }
  if (chosen.materials.empty()) chosen.refusal = "no material";
  return chosen;
}

Json::Value LabReply::evolve(const Json::Value& body, const Json::Value& sample, Chosen chosen,
                             Json::Value user) {
  // Rules are keyed by the monster id as text. A monster without a rule yields null and is refused
  // below.
  const Json::Value rule = sample[kRules][std::to_string(intOf(chosen.base, "mon_id"))];
  if (!rule.isObject() || intOf(rule, "evo_id") == 0 ||
      intOf(rule, "evo_id") != intOf(body, "evo_id"))
    return refused("no such evolution");
  if (intOf(chosen.base, "mon_lv") < intOf(rule, "max_mon_lv")) return refused("level too low");
  // The count must match exactly; extra materials are refused too.
  if (static_cast<int>(chosen.materials.size()) != intOf(rule, "evo_mon_count"))
    return refused("wrong materials");
  chosen.base["mon_id"] = intOf(rule, "evo_id");
  // An evolved monster starts over at the bottom of level 1, which is 100 experience on this
  // scale.
  setLevel(chosen.base, 1, kExperiencePerLevel);
  Json::Value reply = sample;
  reply.removeMember(kRules);
  reply["UPGRADE_LIST"] = Json::Value(Json::objectValue);
  reply["UPGRADE_LIST"]["seq"] = intOf(chosen.base, "seq");
  return paid(reply, std::move(user), intOf(rule, "evo_gold"), chosen.base, chosen.materials);
}

Json::Value LabReply::fuse(const Json::Value& sample, const Json::Value& rules, Chosen chosen,
                           Json::Value user) {
  if (static_cast<int>(chosen.materials.size()) > kMaxFusionMaterials)
    return refused("too many materials");
  int experience = intOf(chosen.base, "mon_exp");
  int price = 0;
  // The order of materials does not affect the sums. Each skill or rune material acts on the base
  // as the ones before it left it, so two rune materials open two cells.
  for (const Json::Value& material : chosen.materials) {
    experience += intOf(material, "fusion_mon_exp");
    price += intOf(material, "fusion_mon_price");
    const int monId = intOf(material, "mon_id");
    if (listed(rules["skill_materials"], monId)) raiseFirstSkill(chosen.base);
    if (listed(rules["rune_materials"], monId)) openFirstRuneCell(chosen.base);
  }
  // The level follows from the total but never drops: 250 experience plus 180 makes 430, so level
  // 4, while a base already at level 6 stays there.
  setLevel(chosen.base, std::max(intOf(chosen.base, "mon_lv"), experience / kExperiencePerLevel),
           experience);
  Json::Value reply = sample;
  reply["FUSION_LIST"] = Json::Value(Json::objectValue);
  reply["FUSION_LIST"]["seq"] = intOf(chosen.base, "seq");
  return paid(reply, std::move(user), price, chosen.base, chosen.materials);
}

Json::Value LabReply::paid(Json::Value reply, Json::Value user, int price, const Json::Value& base,
                           const std::vector<Json::Value>& materials) {
  // Gold equal to the price is enough. The check comes last in both paths, and a refusal discards
  // the prepared reply.
  const int gold = intOf(user, "gold");
  if (gold < price) return refused("not enough gold");
  user["gold"] = gold - price;
  reply["USR"] = user;
  reply["UPDATE_MONSTER"] = Json::Value(Json::arrayValue);
  reply["UPDATE_MONSTER"].append(base);
  // Each material goes out with "del_yn" set, the mark by which KeptMonsters::observe() drops it,
  // while the base row replaces its old record.
  for (Json::Value material : materials) {
    material["del_yn"] = true;
    reply["UPDATE_MONSTER"].append(material);
  }
  return reply;
}
