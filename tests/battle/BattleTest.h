#pragma once
// The base of the battle tests: small monster, skill and effect tables of their own,
// a battle on a simulated clock with a presentation that records what it is told,
// and builders of stat blocks and fighters.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <json/value.h>

#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/NullBattlePresentation.h"
#include "battle/SimulatedBattleClock.h"
#include "battle/SkillObject.h"
#include "core/MonCreateData.h"

namespace battletest {

// Monster ids of the test table: one per element, all of species 1 and character 1,
// except kSpeciesMonster (water, species 7, character 3).
constexpr int kMechanic = 1;
constexpr int kFire = 2;
constexpr int kWater = 3;
constexpr int kLight = 4;
constexpr int kDark = 5;
constexpr int kSpeciesMonster = 6;
// Skill ids of the test table; tests add their own rows with addSkill.
constexpr int kStrike = 1;       // plain attack, force 1 value 100, no motion
constexpr int kMeleeStrike = 2;  // the same with the melee motion

Json::Value skillRow(int id, int type, int grade, int target, int aniType, int turn,
                     skillForce first = {}, skillForce second = {});

// What the battle told its presentation.
class RecordingPresentation : public NullBattlePresentation {
 public:
  // It watches what a shown battle shows, the idle cycle and depth order included.
  bool showsFighters() const override { return true; }
  std::vector<ChangeHpInfo> damageShown;
  std::vector<int> healsShown;
  std::vector<std::string> textsShown;
  std::vector<float> shakes;
  std::vector<int> effectsPlayed;
  std::vector<std::string> animations;
  int offers = 0;
  ActiveSkillOffer lastOffer[2];

  void playDamageAnimation(const Actor&, const ChangeHpInfo& info) override {
    damageShown.push_back(info);
  }
  void playHealAnimation(const Actor&, int amount) override { healsShown.push_back(amount); }
  void playBuffText(const Actor&, const std::string& text) override { textsShown.push_back(text); }
  void shake(float, float strength) override { shakes.push_back(strength); }
  void effectPlayed(const SkillEffectSkeleton& effect) override {
    effectsPlayed.push_back(effect.getEffectId());
  }
  void animationPlayed(const Actor&, FighterAnimation animation, bool, float) override {
    animations.push_back(fighterAnimationName(animation));
  }
  void showActiveSkill(const Actor&, const ActiveSkillOffer& first,
                       const ActiveSkillOffer& second) override {
    ++offers;
    lastOffer[0] = first;
    lastOffer[1] = second;
  }
};

class BattleTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Replaces (or adds) a skill row and reloads the skill table.
  void addSkill(const Json::Value& row);
  // A new battle with these settings (the fighters of the last one go).
  void startBattle(const BattleSetup& setup);

  // A stat block of the test monster `monId` with HP, attack and speed; no skills.
  static MonCreateData block(int monId, int hp = 1000, int atk = 100, int spd = 100);
  static MonCreateData withSkills(MonCreateData block, int active1, int active2 = 0,
                                  int passive = 0);
  Actor* addFriend(const MonCreateData& block, int slot = 4);
  Actor* addEnemy(const MonCreateData& block, int slot = 4);
  // A buff of `buffId` from a skill of the given grade, as a skill would make it.
  void giveBuff(Actor* owner, int buffId, int value, int correct = 0, int turns = 3,
                bool stackable = false, int grade = 1);
  // Seeds the battle's rolls so that the next draws, taken modulo the first of each
  // pair, give the second (a modulo of 0 takes any draw).
  void drawsAre(std::initializer_list<std::pair<long, long>> draws);
  // Seeds the battle's rolls so that the next percent roll is `percent`.
  void nextRollIs(int percent) { drawsAre({{100, percent}}); }
  // Runs the clock until the battle would take its next step: the fighters idle
  // and every skill's use ended.
  void settle(double limitSeconds = 60.0);

  ActorManager* manager() const { return ActorManager::getInstance(); }

  SimulatedBattleClock clock;
  RecordingPresentation presentation;
  std::unique_ptr<BattleContext> context;

 private:
  Json::Value skills_;
};

}  // namespace battletest
