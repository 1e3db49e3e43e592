/*
 * Turns a skill id into a new skill object through a map from id to factory function. The map is
 * filled from a compact table with one row per class on the first lookup, and later lookups read
 * the same map. An id without an entry falls back to the plain SkillObject, so an unknown id is no
 * error here.
 */
#include "battle/SkillClassTable.h"

#include <initializer_list>
#include <map>

#include "battle/BigBang.h"
#include "battle/Bombing.h"
#include "battle/CriticalAttack.h"
#include "battle/CurseOfMoon.h"
#include "battle/DeathBlow.h"
#include "battle/EarthQuake.h"
#include "battle/FireShot.h"
#include "battle/FlameBomb.h"
#include "battle/FlashAttack.h"
#include "battle/FrozenChill.h"
#include "battle/GreatHunter.h"
#include "battle/HeadLightBeam.h"
#include "battle/Meteor.h"
#include "battle/PlantsWar.h"
#include "battle/PowerClaw.h"
#include "battle/PowerOfTyphoon.h"
#include "battle/StormLightning.h"
#include "battle/ThunderBolt.h"
#include "battle/TornadoBlaster.h"
#include "battle/WordOfDeath.h"

namespace {

using Factory = std::unique_ptr<SkillObject> (*)();

// An initializer_list does not own its numbers. They last here because the rows are
// namespace-scope constants; a list copied out of a shorter-lived row would dangle.
struct ClassIds {
  Factory create;
  std::initializer_list<int> skillIds;
};

// No skill id makes BitCutter, FlameTail, NoisySound, PoisonCloud, SeaWave or WaterDrop.
const ClassIds kClasses[] = {
    {&BigBang::create, {45, 176, 233, 30020, 30055}},
    {&Bombing::create, {82, 94, 30012}},
    {&CriticalAttack::create, {22, 62, 91, 103, 110, 187, 30017, 30018}},
    {&CurseOfMoon::create, {106, 183, 191, 30021}},
    {&DeathBlow::create, {217}},
    {&EarthQuake::create, {161, 218, 30033}},
    {&FireShot::create, {3,   8,   11,  12,  15,  40,  42,  44,  53,  55,  58,  63,  64,  65,
                         81,  84,  89,  93,  98,  102, 104, 105, 108, 115, 116, 117, 123, 133,
                         139, 157, 160, 170, 174, 178, 199, 210, 215, 220, 241, 248, 252, 258}},
    {&FlameBomb::create, {21, 39, 78, 125, 127, 172, 209, 10008, 30023, 30026, 30028, 30050}},
    {&FlashAttack::create, {17, 33, 61, 75, 162, 194, 201, 211, 219}},
    {&FrozenChill::create, {79, 141, 30044}},
    {&GreatHunter::create, {10004}},
    {&HeadLightBeam::create, {100, 152, 192, 212}},
    {&Meteor::create, {153, 229, 240}},
    {&PlantsWar::create, {184, 196}},
    {&PowerClaw::create, {36, 52, 74, 257}},
    {&PowerOfTyphoon::create, {48, 158, 206, 214, 228}},
    {&StormLightning::create, {159}},
    {&ThunderBolt::create, {67, 96, 226}},
    {&TornadoBlaster::create, {207}},
    {&WordOfDeath::create, {189}},
};

const std::map<int, Factory>& factories() {
  static const std::map<int, Factory> table = [] {
    std::map<int, Factory> byId;
    for (const ClassIds& entry : kClasses) {
      // emplace keeps the entry already there, so an id listed in two rows would silently stay
      // with the earlier class.
      for (int id : entry.skillIds) byId.emplace(id, entry.create);
    }
    return byId;
  }();
  return table;
}

}  // namespace

std::unique_ptr<SkillObject> SkillClassTable::create(int skillId) {
  auto found = factories().find(skillId);
  // Id 217 is found and runs DeathBlow::create; id 1 is in no row and gives a SkillObject. The
  // factory is not told the id: initSkillObject sets it afterwards.
  return found == factories().end() ? SkillObject::create() : found->second();
}
