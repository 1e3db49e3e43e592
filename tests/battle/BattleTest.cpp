/*
 * Builds the world the battle tests run in. SetUp loads monster, effect and skill tables into the
 * shared DataSheet and then starts a battle, since fighters are created from those tables.
 * Fighters go through the ActorManager singleton into the current context, so starting another
 * battle invalidates the ones a test holds. Randomness is steered by choosing a seed, and time
 * passes only when a test moves the simulated clock.
 */
#include "BattleTest.h"

#include "battle/BattleIds.h"
#include "battle/Buff.h"
#include "core/DataSheet.h"

namespace battletest {

namespace {

Json::Value monsterRow(int id, int attribute, int species, int character) {
  Json::Value row;
  row["mon_id"] = id;
  row["attribute"] = attribute;
  row["type"] = species;
  row["mon_cha"] = character;
  row["max_mon_lv"] = 30;
  row["skeleton"] = "mon_test";
  return row;
}

Json::Value effectRow(int id) {
  Json::Value row;
  row["effect_id"] = id;
  row["name"] = "eff_test";
  row["use1"] = 1;
  return row;
}

}  // namespace

Json::Value skillRow(int id, int type, int grade, int target, int aniType, int turn,
                     skillForce first, skillForce second) {
  Json::Value row;
  row["skill_id"] = id;
  // These three effects are in the table that SetUp loads.
  row["readyEffect"] = 201;
  row["shotEffect"] = 202;
  row["attackedEffect"] = 203;
  row["type"] = type;
  row["grade"] = grade;
  row["target"] = target;
  row["aniType"] = aniType;
  row["turn"] = turn;
  const skillForce forces[2] = {first, second};
  // The sheet numbers its force columns from 1, so forces[0] fills effectType1, effectValue1,
  // effectCorrect1 and effectTurn1.
  for (int n = 0; n < 2; ++n) {
    const std::string index = std::to_string(n + 1);
    row["effectType" + index] = forces[n].type;
    row["effectValue" + index] = forces[n].value;
    row["effectCorrect" + index] = forces[n].correct;
    row["effectTurn" + index] = forces[n].turn;
  }
  return row;
}

void BattleTest::SetUp() {
  DataSheet* sheet = DataSheet::getInstance();
  Json::Value monsters(Json::arrayValue);
  // In these rows the monster id doubles as its attribute, so kFire names both the fire monster
  // and its element.
  for (int element = kMechanic; element <= kDark; ++element) {
    monsters.append(monsterRow(element, element, 1, 1));
  }
  monsters.append(monsterRow(kSpeciesMonster, kWater, 7, 3));
  ASSERT_TRUE(sheet->DataLoadMonsterInfo(&monsters));
  Json::Value effects(Json::arrayValue);
  // Besides the effects skillRow names, the list has buff effects that tests look up, such as 28
  // for heal and 111 for evasion.
  for (int id : {1, 102, 201, 202, 203, 26, 27, 28, 29, 35, 41, 42, 43, 46, 111, 112}) {
    effects.append(effectRow(id));
  }
  ASSERT_TRUE(sheet->DataLoadSkillSkeletonInfo(&effects));
  skills_ = Json::Value(Json::arrayValue);
  addSkill(skillRow(kStrike, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy, 0, 0,
                    {1, 100, 0, 0}));
  addSkill(skillRow(kMeleeStrike, SkillType::Attack, SkillGrade::Active, SkillTarget::OneEnemy, 1,
                    0, {1, 100, 0, 0}));
  startBattle(BattleSetup());
}

// Ends the battle while the clock and presentation it was given still exist.
void BattleTest::TearDown() { context.reset(); }

// Drops a row of the same skill_id, appends the new one and reloads the whole table, so the tables
// never hold an id twice.
void BattleTest::addSkill(const Json::Value& row) {
  Json::Value kept(Json::arrayValue);
  for (const Json::Value& existing : skills_) {
    if (existing["skill_id"] != row["skill_id"]) kept.append(existing);
  }
  kept.append(row);
  skills_ = kept;
  // The loader takes a mutable pointer, so it gets a copy and skills_ stays the list to build on.
  Json::Value document = skills_;
  ASSERT_TRUE(DataSheet::getInstance()->DataLoadSkillInfo(&document));
}

void BattleTest::startBattle(const BattleSetup& setup) {
  // Assigning alone would construct the new context before destroying the old one; the reset makes
  // the old battle end first.
  context.reset();
  context = std::make_unique<BattleContext>(clock, presentation, setup);
  manager()->beginBattle(*context);
}

MonCreateData BattleTest::block(int monId, int hp, int atk, int spd) {
  MonCreateData result;
  result.monID = monId;
  result.level = 10;
  result.maxHp = hp;
  result.hp = hp;
  result.atk = atk;
  result.spd = spd;
  return result;
}

MonCreateData BattleTest::withSkills(MonCreateData result, int active1, int active2, int passive) {
  // A skill that is present gets level 1 and an absent one, id 0, gets level 0. The fourth slot
  // keeps what the block had.
  result.skills[0] = {active1, active1 ? 1 : 0};
  result.skills[1] = {active2, active2 ? 1 : 0};
  result.skills[2] = {passive, passive ? 1 : 0};
  return result;
}

Actor* BattleTest::addFriend(const MonCreateData& stats, int slot) {
  return manager()->createActor(eActorCamp_Friend, stats, slot, 5);
}

Actor* BattleTest::addEnemy(const MonCreateData& stats, int slot) {
  MonCreateData enemy = stats;
  // Overrides the seq of the caller's block, so one block can serve both sides.
  enemy.seq = -1;
  return manager()->createActor(eActorCamp_Enemy, enemy, slot, 5);
}

void BattleTest::giveBuff(Actor* owner, int buffId, int value, int correct, int turns,
                          bool stackable, int grade) {
  // Static, so the row's address stays valid after this returns. There is one row per grade, which
  // limits grade to 0 to 2.
  static skillData rows[3];
  skillData& row = rows[grade];
  row.grade = grade;
  // A buff refused by immunity fails the test here, so tests that expect a refusal call
  // Buff::create themselves.
  ASSERT_TRUE(Buff::create(buffId, nullptr, owner, &row, {0, value, correct, turns}, stackable));
}

// Tries seeds upward from 1 on a probe generator, leaving the battle's rolls alone until one fits.
// For {{0, 0}, {100, 49}} the first draw may be anything and the second must end in 49. Each
// further pair makes a match rarer, so long lists take longer.
void BattleTest::drawsAre(std::initializer_list<std::pair<long, long>> draws) {
  for (long seed = 1; seed < 50000000; ++seed) {
    BattleRandom probe(seed);
    bool matches = true;
    for (const auto& [modulo, value] : draws) {
      // Drawn before the modulo is looked at, so a pair with modulo 0 still uses up one draw.
      const long draw = probe.next();
      if (modulo > 0 && draw % modulo != value) {
        matches = false;
        break;
      }
    }
    if (matches) {
      // The battle gets the seed, not the probe, whose checked draws are already spent.
      context->rolls().seed(seed);
      return;
    }
  }
  FAIL() << "no seed gives those draws";
}

void BattleTest::settle(double limitSeconds) {
  // Idle fighters are not enough: a motion may still be running or the tick still be off.
  auto idle = [this] {
    if (!manager()->isAllIdle()) return false;
    for (const auto& actor : manager()->getActors()) {
      if (actor->getMotion().isRunning()) return false;
    }
    return context->isTickOn();
  };
  // With the tick off first, the condition cannot hold at once; the clock runs until the battle
  // turns the tick on again.
  context->setTickOff();
  clock.runUntil(idle, clock.now() + limitSeconds);
}

}  // namespace battletest
