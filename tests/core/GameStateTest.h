#pragma once
// The fixture tables loaded for every test of the monster model, the stat formulas and
// the records, English texts; the game state starts empty (no monsters held, no
// teams, battle type 0) as the reset after every test leaves it.
#include <gtest/gtest.h>

#include <string>

#include <json/value.h>

#include "core/GameData.h"
#include "core/JsonParser.h"
#include "core/Language.h"
#include "core/MonsterManager.h"
#include "support/FixtureTables.h"
#include "support/TestEnvironment.h"

namespace monstertest {

inline Json::Value json(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(JsonParser::parse(text.data(), text.size(), value)) << text;
  return value;
}

class GameStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(test::FixtureTables::load());
    setLanguage(Language_English);
  }

  // Holds the monster of one reply row, as "USR_MON" would.
  void hold(const std::string& row) {
    UserMonster monster;
    monster.set(json(row));
    monsters->setMonster(monster);
  }

  test::TestEnvironment environment;
  GameData* data = GameData::sharedDirector();
  MonsterManager* monsters = MonsterManager::sharedDirector();
};

}  // namespace monstertest
