#pragma once
// The keyed hashes a battle result carries, so the server can check that the client
// fought with the stats and skills it knows: HMAC-SHA1 of decimal texts, written as
// 40 lower-case hexadecimal digits. The key is a setting shared with the server,
// read at start (never a literal of the program, never logged).
#include <string>
#include <vector>

#include <json/value.h>

#include "core/MonCreateData.h"
#include "core/SkillData.h"

class BattleResultHash {
 public:
  static constexpr std::size_t kKeyLength = 12;
  static constexpr const char* kKeyVariable = "TROVASK_BATTLE_HASH_KEY";

  // False (and no key) for a key that is not 12 characters long.
  static bool setKey(const std::string& key);
  // Takes the key from the environment variable; false (and no key) when it is
  // missing or bad.
  static bool loadKeyFromEnvironment();
  static bool hasKey();
  static void clearKey();

  // 40 hexadecimal digits of HMAC-SHA1 of `text` under `key`; empty on failure.
  static std::string hmacSha1Hex(const std::string& key, const std::string& text);
  // The same under the setting's key; empty without one.
  static std::string hash(const std::string& text);

  // The texts that are hashed.
  static std::string statHashText(const MonCreateData& block);
  static std::string skillHashText(const skillData& skill);
  static std::string skillHash(const skillData& skill) { return hash(skillHashText(skill)); }

  // One hash of a battle result: the body's list it goes in, the name and value
  // beside it in its entry (none for a tower battle's floor), and its digits (empty
  // on a failure of the library).
  struct Entry {
    const char* list;  // "party_hash", "enemy_hash" or "skill_hash"
    const char* name;  // "seq", "mon_role", "id" or null
    int value;
    std::string hash;
  };
  using Entries = std::vector<Entry>;

  // The hashes for the fighters of the fighter manager: the party's by fighter, the
  // enemy's (arena, raid, guild and tower battles) and every skill's once, by id.
  // False, with `out` untouched, when there is no key.
  static bool collect(int battleType, Entries& out);
  // Appends the entries to the body's lists, in their order; no list for none.
  static void appendTo(const Entries& entries, Json::Value& body);
  // A body of the entries alone (null for none).
  static Json::Value body(const Entries& entries);
  // Appends "party_hash", "enemy_hash" and "skill_hash" as collect() finds them.
  // False, with the body untouched, when there is no key.
  static bool insertHash2packet(Json::Value& body, int battleType);
};
