#include "battle/BattleResultHash.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>

#include "battle/ActorManager.h"
#include "battle/BattleIds.h"
#include "core/Crypto.h"
#include "core/DataSheet.h"
#include "engine/base/Log.h"

namespace {

constexpr int kTowerBattle = 5;
constexpr int kTowerOpponents = 4;

std::string& key() {
  static std::string value;
  return value;
}

// Resistances are hashed in the order fire, water, mechanic, light, dark.
const int kResistHashOrder[MonCreateData::kResistCount] = {1, 2, 0, 3, 4};

// The texts are written as a stream writes numbers, without a stream's cost: an
// integer in decimal, a double as "%g" (six significant digits).
void appendDecimal(std::string& text, int value) { text += std::to_string(value); }

void appendStreamed(std::string& text, double value) {
  // A whole number below a million is written as its digits either way.
  constexpr double kPlainLimit = 1e6;
  if (value == std::floor(value) && std::fabs(value) < kPlainLimit) {
    text += std::to_string(static_cast<long long>(value));
    return;
  }
  char digits[32];
  const int length = std::snprintf(digits, sizeof digits, "%g", value);
  if (length > 0) text.append(digits, static_cast<std::size_t>(length));
}

bool sendsEnemyHashes(int battleType) {
  return battleType == 1 || battleType == 2 || battleType == 6;
}

}  // namespace

bool BattleResultHash::setKey(const std::string& value) {
  if (value.size() != kKeyLength) {
    engine::logError("battle hash key refused: %zu characters instead of %zu", value.size(),
                     kKeyLength);
    key().clear();
    return false;
  }
  key() = value;
  return true;
}

bool BattleResultHash::loadKeyFromEnvironment() {
  const char* value = std::getenv(kKeyVariable);
  if (!value) {
    // Optional until a battle result is sent; that send logs the missing key as an error.
    engine::logInfo("battle hash key not set (%s)", kKeyVariable);
    key().clear();
    return false;
  }
  return setKey(value);
}

bool BattleResultHash::hasKey() { return !key().empty(); }

void BattleResultHash::clearKey() { key().clear(); }

std::string BattleResultHash::hmacSha1Hex(const std::string& hashKey, const std::string& text) {
  unsigned char digest[crypto::kSha1Size];
  if (!crypto::hmacSha1(hashKey, text, digest)) return std::string();
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(sizeof digest * 2);
  for (unsigned char byte : digest) {
    hex.push_back(kHex[byte >> 4]);
    hex.push_back(kHex[byte & 0x0F]);
  }
  return hex;
}

std::string BattleResultHash::hash(const std::string& text) {
  if (!hasKey()) return std::string();
  return hmacSha1Hex(key(), text);
}

std::string BattleResultHash::statHashText(const MonCreateData& block) {
  std::string text;
  for (int value : {block.getMonID(), block.getLevel(), block.getMaxHp(), block.getAtk(),
                    block.getSpd(), block.getEva(), block.getCt()}) {
    appendDecimal(text, value);
  }
  for (int index : kResistHashOrder) {
    appendStreamed(text, std::floor(static_cast<double>(block.getResist(index))));
  }
  for (int i = 0; i < MonCreateData::kSkillCount; ++i) appendDecimal(text, block.getSkill(i).id);
  for (int i = 0; i < MonCreateData::kSkillCount; ++i) appendDecimal(text, block.getSkill(i).level);
  return text;
}

std::string BattleResultHash::skillHashText(const skillData& skill) {
  std::string text;
  for (int value : {skill.skill_id, skill.target, skill.PassiveTrigger, skill.PassiveTriggerValue,
                    skill.LeaderTrigger, skill.LeaderTriggerSet, skill.turn}) {
    appendDecimal(text, value);
  }
  for (const skillForce& effect : skill.effect) {
    for (int value : {effect.type, effect.correct, effect.value, effect.turn}) {
      appendDecimal(text, value);
    }
  }
  appendDecimal(text, skill.LevelUP_Effect);
  appendDecimal(text, skill.LevelUP_Value);
  return text;
}

bool BattleResultHash::insertHash2packet(Json::Value& body, int battleType) {
  if (!hasKey()) {
    engine::logError("battle result not hashed: no key");
    return false;
  }
  std::set<int> skillIds;
  const Actor* towerOpponents[kTowerOpponents] = {};
  for (const auto& actor : ActorManager::getInstance()->getActors()) {
    const MonCreateData& block = actor->getStatBlock();
    for (int i = 0; i < MonCreateData::kSkillCount; ++i) skillIds.insert(block.getSkill(i).id);
    if (actor->getCamp() == eActorCamp_Enemy) {
      const int role = block.getPartyPosition();
      if (sendsEnemyHashes(battleType)) {
        Json::Value entry;
        entry["mon_role"] = role;
        entry["hash_val"] = actor->getStatHash();
        body["enemy_hash"].append(entry);
      } else if (battleType == kTowerBattle && role >= 0 && role < kTowerOpponents) {
        towerOpponents[role] = actor.get();
      }
      continue;
    }
    Json::Value entry;
    entry["seq"] = actor->getSeq();
    entry["hash_val"] = actor->getStatHash();
    body["party_hash"].append(entry);
  }

  if (battleType == kTowerBattle) {
    std::ostringstream text;
    for (const Actor* opponent : towerOpponents) {
      if (!opponent) {
        text << "00000";
        continue;
      }
      const MonCreateData& block = opponent->getStatBlock();
      text << block.getMonID() << block.getLevel() << block.getHp() << block.getAtk()
           << block.getSpd();
    }
    Json::Value entry;
    entry["hash_val"] = hash(text.str());
    body["enemy_hash"].append(entry);
  }

  skillIds.erase(0);
  const auto& table = DataSheet::getInstance()->m_skillDataMap;
  for (int id : skillIds) {
    auto row = table.find(id);
    if (row == table.end()) continue;
    Json::Value entry;
    entry["id"] = id;
    entry["hash_val"] = skillHash(row->second);
    body["skill_hash"].append(entry);
  }
  return true;
}
