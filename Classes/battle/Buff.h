#pragma once
// One timed effect on a fighter (a buff, id 1 to 28, or a debuff, id 29 and above),
// made by a skill and held by its owner's BuffManager. What each id does is applied
// where it acts: speed, attack, damage intake, targeting and turn flow.
#include <string>

#include "core/SkillData.h"

class Actor;

class Buff {
 public:
  // Rises with every buff made in the run; orders the buffs of a fighter.
  static int BuffIndexGenerator;

  // Makes the buff and hands it to the owner's manager, unless the owner is immune
  // to the id (a leader force 2005 naming it, or an immunity buff). True when made.
  static bool create(int buffId, Actor* caster, Actor* owner, const skillData* skill,
                     const skillForce& force, bool stackable);
  // The same with a skill id; false for an id missing from the skill table.
  static bool create(int buffId, Actor* caster, Actor* owner, int skillId, const skillForce& force,
                     bool stackable);

  // "heal", "poisoned", ...; the empty text for an id without a state text.
  static std::string getStateTextBuffID(int buffId);
  // The effect skeleton shown while a buff of the id lasts; 0 for none.
  static int getEffectID2BuffID(int buffId);

  // The per-turn effect at the owner's turn start (heal, poison, damage over time).
  // May kill the owner, which erases this buff: nothing of it is touched afterwards.
  void turn();
  bool equal(const Buff& other) const { return index == other.index; }
  void Clear() { *this = Buff(); }

  bool isDebuff() const;
  // A buff of a battle-start passive: never shown, never cleansed.
  bool isFromBattleStartPassive() const;
  // Buffs of active skills and of passives other than the battle-start ones.
  bool isCleansable() const;

  int index = 0;
  Actor* caster = nullptr;
  Actor* owner = nullptr;
  int buffId = 0;
  const skillData* skill = nullptr;  // may be null
  int effectType = 0;
  int effectValue = 0;    // a percent, an amount or what is left of a shield
  int effectCorrect = 0;  // a threshold, attribute, species, effect type or divisor, by id
  int effectTurn = 0;     // turns left
  bool stackable = false;

 private:
  static bool isImmune(int buffId, Actor& owner);
};
