/*
 * Writes fighters' stat blocks and skill rows as digit texts, hashes them with HMAC-SHA1 and puts
 * the results into a JSON body. One key, shared by the whole process, must be set before collect,
 * which gathers the entries that appendTo then writes out. The texts have no separators, so the
 * order of the fields and the format of each number are part of the hash: changing either changes
 * the result.
 */
#include "battle/BattleResultHash.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "battle/ActorManager.h"
#include "battle/BattleIds.h"
#include "core/Crypto.h"
#include "core/DataSheet.h"
#include "engine/base/Log.h"

namespace {

constexpr int kTowerBattle = 5;
constexpr int kTowerOpponents = 4;

// The setting's key, ready for many messages; null without one.
std::unique_ptr<crypto::HmacSha1>& keyedHmac() {
  static std::unique_ptr<crypto::HmacSha1> hmac;
  return hmac;
}

// Two lowercase digits per byte, high half first, so 0x3A becomes "3a"; a failed digest gives an
// empty string.
std::string hexDigest(const crypto::HmacSha1& hmac, const char* text, std::size_t size) {
  unsigned char digest[crypto::kSha1Size];
  if (!hmac.digest(text, size, digest)) return std::string();
  static const char kHex[] = "0123456789abcdef";
  std::string hex(sizeof digest * 2, '0');
  for (std::size_t i = 0; i < sizeof digest; ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 0x0F];
  }
  return hex;
}

std::string hexDigest(const crypto::HmacSha1& hmac, const std::string& text) {
  return hexDigest(hmac, text.data(), text.size());
}

// Resistances are hashed in the order fire, water, mechanic, light, dark.
const int kResistHashOrder[MonCreateData::kResistCount] = {1, 2, 0, 3, 4};

// A hash text, written as a stream writes numbers without a stream's cost (an
// integer in decimal, a double as "%g": six significant digits) into room of its
// own.
class HashText {
 public:
  template <typename Integer>
  void add(Integer value) {
    // to_chars writes no terminator and returns the place after the last digit, so the next number
    // follows directly and readers must use size().
    end_ = std::to_chars(end_, room_ + sizeof room_, value).ptr;
  }
  void addStreamed(double value) {
    // A whole number below a million is written as its digits either way.
    constexpr double kPlainLimit = 1e6;
    // Both ways agree here: 250 is "250". From a million on, "%g" changes the form, so 1234567
    // becomes "1.23457e+06"; a fraction such as 2.5 takes that path too.
    if (value == std::floor(value) && std::fabs(value) < kPlainLimit) {
      add(static_cast<long long>(value));
      return;
    }
    const auto left = static_cast<std::size_t>(room_ + sizeof room_ - end_);
    const int length = std::snprintf(end_, left, "%g", value);
    // snprintf returns the length it wanted, not what it stored, so a cut text advances by the
    // stored part only.
    if (length > 0) end_ += std::min(static_cast<std::size_t>(length), left - 1);
  }
  void add(const char* digits) {
    while (*digits && end_ < room_ + sizeof room_) *end_++ = *digits++;
  }
  const char* data() const { return room_; }
  std::size_t size() const { return static_cast<std::size_t>(end_ - room_); }
  std::string str() const { return std::string(room_, size()); }

 private:
  // The longest text has 20 numbers of up to 24 characters.
  char room_[512];
  char* end_ = room_;
};

void writeStatText(const MonCreateData& block, HashText& text) {
  for (int value : {block.getMonID(), block.getLevel(), block.getMaxHp(), block.getAtk(),
                    block.getSpd(), block.getEva(), block.getCt()}) {
    text.add(value);
  }
  // The order table holds storage indexes, so index 1 is written first and index 0 third. Floor
  // rounds down, also below zero: 12.7 gives "12", -0.5 gives "-1".
  for (int index : kResistHashOrder) {
    text.addStreamed(std::floor(static_cast<double>(block.getResist(index))));
  }
  // All the ids come before all the levels, not in pairs.
  for (int i = 0; i < MonCreateData::kSkillCount; ++i) text.add(block.getSkill(i).id);
  for (int i = 0; i < MonCreateData::kSkillCount; ++i) text.add(block.getSkill(i).level);
}

// The digits run together: skill 12 with target 3 begins "123". The effects follow in array order,
// four numbers each, and the two level-up values close the text.
void writeSkillText(const skillData& skill, HashText& text) {
  for (int value : {skill.skill_id, skill.target, skill.PassiveTrigger, skill.PassiveTriggerValue,
                    skill.LeaderTrigger, skill.LeaderTriggerSet, skill.turn}) {
    text.add(value);
  }
  for (const skillForce& effect : skill.effect) {
    for (int value : {effect.type, effect.correct, effect.value, effect.turn}) text.add(value);
  }
  text.add(skill.LevelUP_Effect);
  text.add(skill.LevelUP_Value);
}

// Battle types that get one hash per enemy. The tower type has a combined hash instead, and in the
// remaining types enemies add only their skills.
bool sendsEnemyHashes(int battleType) {
  return battleType == 1 || battleType == 2 || battleType == 6;
}

}  // namespace

bool BattleResultHash::setKey(const std::string& value) {
  if (value.size() != kKeyLength) {
    engine::logError("battle hash key refused: %zu characters instead of %zu", value.size(),
                     kKeyLength);
    // A refused key also removes the earlier one, so false always means that no key is set.
    clearKey();
    return false;
  }
  keyedHmac() = std::make_unique<crypto::HmacSha1>(value);
  return true;
}

bool BattleResultHash::loadKeyFromEnvironment() {
  const char* value = std::getenv(kKeyVariable);
  if (!value) {
    // Optional until a battle result is sent; that send logs the missing key as an error.
    engine::logInfo("battle hash key not set (%s)", kKeyVariable);
    clearKey();
    return false;
  }
  return setKey(value);
}

bool BattleResultHash::hasKey() { return keyedHmac() != nullptr; }

void BattleResultHash::clearKey() { keyedHmac().reset(); }

// Works with the key passed in and leaves the shared one alone.
std::string BattleResultHash::hmacSha1Hex(const std::string& hashKey, const std::string& text) {
  return hexDigest(crypto::HmacSha1(hashKey), text);
}

// Without a key the result is an empty string and nothing is logged, unlike collect.
std::string BattleResultHash::hash(const std::string& text) {
  if (!hasKey()) return std::string();
  return hexDigest(*keyedHmac(), text);
}

std::string BattleResultHash::statHashText(const MonCreateData& block) {
  HashText text;
  writeStatText(block, text);
  return text.str();
}

std::string BattleResultHash::skillHashText(const skillData& skill) {
  HashText text;
  writeSkillText(skill, text);
  return text.str();
}

// Appends to whatever `out` already holds. Without a key it returns false before adding anything.
bool BattleResultHash::collect(int battleType, Entries& out) {
  if (!hasKey()) {
    engine::logError("battle result not hashed: no key");
    return false;
  }
  const crypto::HmacSha1& hmac = *keyedHmac();
  const auto add = [&out, &hmac](const char* list, const char* name, int value,
                                 const HashText& text) {
    out.push_back({list, name, value, hexDigest(hmac, text.data(), text.size())});
  };
  const auto statText = [](const MonCreateData& block) {
    HashText text;
    writeStatText(block, text);
    return text;
  };
  const auto& actors = ActorManager::getInstance()->getActors();
  // Every skill once, by id: sorted and made unique at the end, without a tree's
  // node per id.
  std::vector<int> skillIds;
  skillIds.reserve(ActorManager::kSideSize * 2 * MonCreateData::kSkillCount);
  // Room for one entry per fighter, the tower's combined entry and one per skill id, so the vector
  // need not grow in between.
  out.reserve(out.size() + actors.size() + 1 + skillIds.capacity());
  const Actor* towerOpponents[kTowerOpponents] = {};
  for (const auto& actor : actors) {
    const MonCreateData& block = actor->getStatBlock();
    // Taken before the camps part ways, so enemy skills are hashed even where enemy stats are not.
    for (int i = 0; i < MonCreateData::kSkillCount; ++i) skillIds.push_back(block.getSkill(i).id);
    if (actor->getCamp() == eActorCamp_Enemy) {
      const int role = block.getPartyPosition();
      if (sendsEnemyHashes(battleType)) {
        add("enemy_hash", "mon_role", role, statText(block));
      } else if (battleType == kTowerBattle && role >= 0 && role < kTowerOpponents) {
        // Stored by role, so the combined text does not depend on the order of the actors; of two
        // with the same role the later one stays.
        towerOpponents[role] = actor.get();
      }
      continue;
    }
    add("party_hash", "seq", actor->getSeq(), statText(block));
  }

  // One entry covers all four opponents in role order. An opponent with id 12, level 3, hp 40,
  // attack 5 and speed 6 adds "1234056"; an empty role adds five zeros, one for each value. This
  // text takes getHp, where the stat text takes getMaxHp.
  if (battleType == kTowerBattle) {
    HashText text;
    for (const Actor* opponent : towerOpponents) {
      if (!opponent) {
        text.add("00000");
        continue;
      }
      const MonCreateData& block = opponent->getStatBlock();
      for (int value :
           {block.getMonID(), block.getLevel(), block.getHp(), block.getAtk(), block.getSpd()}) {
        text.add(value);
      }
    }
    add("enemy_hash", nullptr, 0, text);
  }

  // unique drops only neighbouring repeats, so the sort must come first: 7, 0, 3, 7 becomes 0, 3,
  // 7, 7, then 0, 3, 7, and without the zero 3, 7. The entries thus come out in ascending id
  // order.
  std::sort(skillIds.begin(), skillIds.end());
  skillIds.erase(std::unique(skillIds.begin(), skillIds.end()), skillIds.end());
  skillIds.erase(std::remove(skillIds.begin(), skillIds.end(), 0), skillIds.end());
  const auto& table = DataSheet::getInstance()->m_skillDataMap;
  for (int id : skillIds) {
    auto row = table.find(id);
    // An id without a table row gets no entry, and the collection still succeeds.
    if (row == table.end()) continue;
    HashText text;
    writeSkillText(row->second, text);
    add("skill_hash", "id", id, text);
  }
  return true;
}

void BattleResultHash::appendTo(const Entries& entries, Json::Value& body) {
  // The names are the program's own literals, so the entries keep pointers to them
  // instead of copies.
  for (const Entry& hashed : entries) {
    // The first append creates the list, and later entries with the same list name join it.
    Json::Value& entry = body[Json::StaticString(hashed.list)].append(Json::objectValue);
    // The tower's entry has no name, so it carries nothing but its hash.
    if (hashed.name) entry[Json::StaticString(hashed.name)] = hashed.value;
    entry[Json::StaticString("hash_val")] = hashed.hash;
  }
}

// With no entries the result stays a JSON null, not an empty object.
Json::Value BattleResultHash::body(const Entries& entries) {
  Json::Value result;
  appendTo(entries, result);
  return result;
}

bool BattleResultHash::insertHash2packet(Json::Value& body, int battleType) {
  Entries entries;
  // Collecting into a separate list first leaves the body untouched when there is no key.
  if (!collect(battleType, entries)) return false;
  appendTo(entries, body);
  return true;
}
