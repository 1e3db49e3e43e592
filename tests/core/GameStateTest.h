#pragma once
// The fixture tables loaded and an empty game state for every test of the monster
// model, the stat formulas and the records: no monsters held, no teams, battle
// type 0, English texts.
#include <gtest/gtest.h>

#include <string>

#include <json/value.h>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/JsonParser.h"
#include "core/Language.h"
#include "core/MonsterManager.h"
#include "core/TextManager.h"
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
    data->Clear();
    monsters->Clear();
  }
  void TearDown() override {
    monsters->Clear();
    monsters->setListListener(nullptr);
    data->setRuneListListener(nullptr);
    data->Clear();
    data->debugLevel = 0;
    DataSheet::getInstance()->Clear();
    TextManager::sharedDirector()->Clear();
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
