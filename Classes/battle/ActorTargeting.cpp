// Who a skill reaches: the automatic targets by target kind and type, the fighter
// the player touches, the marks of what the chosen skill can reach, and whether a
// heal is worth casting. Every walk goes in creation order; ties keep the first.
#include <algorithm>

#include "battle/ActorManager.h"
#include "battle/BattleIds.h"
#include "core/DataSheet.h"
#include "core/GameUtil.h"

namespace {

// These values are the `stat` argument of findActorStat, whose range check needs StatAttack to
// stay the lowest and StatSpeed the highest.
enum Stat { StatAttack = 0, StatHp = 1, StatSpeed = 2 };
enum Mark { MarkNone = 0, MarkNormal = 1, MarkWeak = 2, MarkStrong = 3 };
// Compared with the result of GameUtil::attributeRelation, so the numbers must match what that
// function returns.
enum Relation { RelationWeak = 0, RelationEven = 1, RelationStrong = 2 };

constexpr double kLowHpShare = 0.5;       // a heal is worth it at or below half HP
constexpr double kFinishingShare = 0.2;   // attacks go first for fighters at or below 20 %
constexpr float kTouchHalfWidth = 20.0f;  // the touch box: 40 x 40 from (x - 20, y + 10)
constexpr float kTouchRaise = 10.0f;
constexpr float kTouchSize = 40.0f;

// Which living fighter a buff or debuff wants: the one with the highest or the lowest value of a
// stat.
struct StatPick {
  int stat;
  bool highest;
};

// Buff ids without a case go to the strongest attacker. For example, id 3 picks the fewest hit
// points and id 6 the highest speed.
StatPick buffPick(int buffId) {
  switch (buffId) {
    case 1:
    case 2:
    case 3:
    case 15:
    case 22:
    case 23:
    case 24:
      return {StatHp, false};
    case 5:
    case 21:
      return {StatHp, true};
    case 6:
    case 25:
      return {StatSpeed, true};
    default:
      return {StatAttack, true};
  }
}

// Same scheme for debuffs, seen from the side that receives them: id 30 picks the most hit points,
// id 32 the fewest, and an id without a case the strongest attacker.
StatPick debuffPick(int buffId) {
  switch (buffId) {
    case 30:
    case 31:
    case 35:
    case 39:
      return {StatHp, true};
    case 32:
    case 33:
      return {StatHp, false};
    case 37:
    case 38:
      return {StatSpeed, true};
    default:
      return {StatAttack, true};
  }
}

int otherCamp(int camp) { return camp == eActorCamp_Friend ? eActorCamp_Enemy : eActorCamp_Friend; }

}  // namespace

// Speed here is the stat from getSpd, with its buffs, and not the current speed rolled for the
// turn order.
Actor* ActorManager::findActorStat(const int& camp, int stat, bool highest) const {
  if (stat < StatAttack || stat > StatSpeed) return nullptr;
  auto valueOf = [stat](const Actor& actor) {
    switch (stat) {
      case StatAttack:
        return actor.getAtk(nullptr);
      case StatHp:
        return actor.getHp();
      default:
        return actor.getSpd();
    }
  };
  Actor* best = nullptr;
  int bestValue = 0;
  for (const auto& actor : actors_) {
    if (actor->getCamp() != camp || !actor->isAlive()) continue;
    const int value = valueOf(*actor);
    // The first living fighter is taken whatever its value. Without the !best test, a search for
    // the lowest among 300 and 200 would compare against the initial 0 and find nobody.
    if (!best || (highest ? value > bestValue : value < bestValue)) {
      best = actor.get();
      bestValue = value;
    }
  }
  return best;
}

// The first buff id that yields a fighter decides. The picks always name a valid stat, so null
// means that the camp has no living fighter or the skill has no buff ids.
Actor* ActorManager::findActorBuff(const int& camp, int skillId) const {
  for (int buffId : GameUtil::skillID2BuffID(skillId)) {
    StatPick pick = buffPick(buffId);
    if (Actor* found = findActorStat(camp, pick.stat, pick.highest)) return found;
  }
  return nullptr;
}

Actor* ActorManager::findActorDeBuff(const int& camp, int skillId) const {
  for (int buffId : GameUtil::skillID2BuffID(skillId)) {
    StatPick pick = debuffPick(buffId);
    if (Actor* found = findActorStat(camp, pick.stat, pick.highest)) return found;
  }
  return nullptr;
}

// Chooses in three stages: a provoking fighter, then one close to falling, then the best element
// match. Each stage is reached only when the one before found nobody.
Actor* ActorManager::findActorAttack(const int& camp, int attackerAttribute) const {
  std::vector<Actor*> living;
  findActor(camp, true, living);
  for (Actor* actor : living) {
    // The first provoking fighter in the list wins, whatever its hit points or element.
    if (actor->getBuffManager().hasBuff(BuffId::Provoke)) return actor;
  }
  // The fewest hit points among those that pass `qualifies`.
  auto weakest = [&](auto qualifies) {
    Actor* best = nullptr;
    for (Actor* actor : living) {
      if (qualifies(*actor) && (!best || actor->getHp() < best->getHp())) best = actor;
    }
    return best;
  };
  // With 1000 maximum hit points a fighter at 200 qualifies and one at 201 does not. Element plays
  // no part at this stage.
  if (Actor* low = weakest(
          [](const Actor& actor) { return actor.getHp() <= actor.getMaxHp() * kFinishingShare; })) {
    return low;
  }
  // Relation outranks hit points: a target the attacker is strong against is taken at 900 hit
  // points before an even one at 300, provided that both are above the finishing share.
  for (int relation : {RelationStrong, RelationEven, RelationWeak}) {
    Actor* found = weakest([&](const Actor& actor) {
      return GameUtil::attributeRelation(attackerAttribute, actor.getAttribute()) == relation;
    });
    if (found) return found;
  }
  return nullptr;
}

// Walks the dead in order of death, so the one that fell first comes back first. The alive test
// passes over an entry that is already standing again.
Actor* ActorManager::findActorResurrection(const int& camp) const {
  for (Actor* actor : deadActors_) {
    if (actor->getCamp() == camp && !actor->isAlive()) return actor;
  }
  return nullptr;
}

Actor* ActorManager::findActorRestore(const int& camp) const {
  for (const auto& actor : actors_) {
    if (actor->getCamp() == camp && actor->isAlive() && actor->getBuffManager().isHaveDeBuff()) {
      return actor.get();
    }
  }
  return nullptr;
}

// A heal for all allies needs two fighters at or below half, a single heal needs one. With 1000
// maximum hit points, 500 still counts as low. Other target kinds, and a null caster for a self
// heal, give false.
bool ActorManager::checkActorHealAI(const int& camp, int targetKind, const Actor* caster) const {
  auto isLow = [](const Actor& actor) { return actor.getHp() <= actor.getMaxHp() * kLowHpShare; };
  auto lowCount = [&] {
    return std::count_if(actors_.begin(), actors_.end(), [&](const auto& actor) {
      return actor->getCamp() == camp && actor->isAlive() && isLow(*actor);
    });
  };
  switch (targetKind) {
    case SkillTarget::Caster:
      return caster && isLow(*caster);
    case SkillTarget::AllAllies:
      return lowCount() >= 2;
    case SkillTarget::OneAlly:
      return lowCount() >= 1;
    default:
      return false;
  }
}

// False means a null argument or an unknown skill id. True does not promise a target, so callers
// must look at what was appended to `out`.
bool ActorManager::getTargetActors(Actor* caster, int skillId, std::vector<Actor*>* out) {
  if (!caster || !out) return false;
  const auto& table = DataSheet::getInstance()->m_skillDataMap;
  auto found = table.find(skillId);
  if (found == table.end()) return false;
  const skillData& skill = found->second;
  const int ownCamp = caster->getCamp();
  const int enemyCamp = otherCamp(ownCamp);
  const int kind = skill.getTarget();
  const int type = skill.getType();
  auto add = [out](Actor* actor) {
    if (actor) out->push_back(actor);
  };
  // Goes through the fighter list, so several revived fighters come in creation order and not in
  // order of death.
  auto addDead = [&](int camp) {
    for (const auto& actor : actors_) {
      if (actor->getCamp() == camp && !actor->isAlive()) out->push_back(actor.get());
    }
  };

  for (const Buff* spread : caster->getBuffManager().getBuff(BuffId::Spread)) {
    // With an effectValue of 30, a roll of 29 passes and a roll of 30 fails. The roll is made
    // before the target kind is looked at, so testing the kind first would change how many draws a
    // skill uses up.
    if (caster->getContext().rolls().percent() >= spread->effectValue) continue;
    // A passed roll widens a single target to its whole side, and the automatic choice below is
    // skipped.
    if (kind == SkillTarget::OneEnemy) {
      findActor(enemyCamp, true, *out);
      return true;
    }
    if (kind == SkillTarget::OneAlly) {
      if (type == SkillType::Revive) {
        addDead(ownCamp);
      } else {
        findActor(ownCamp, true, *out);
      }
      return true;
    }
    // For the other kinds a passed roll changes nothing, so the remaining spread buffs are not
    // rolled.
    break;
  }

  switch (kind) {
    // A skill type that is not named under a single-target kind adds nobody.
    case SkillTarget::OneEnemy:
      if (type == SkillType::Attack) add(findActorAttack(enemyCamp, caster->getAttribute()));
      if (type == SkillType::Debuff) add(findActorDeBuff(enemyCamp, skillId));
      break;
    case SkillTarget::Caster:
      add(caster);
      break;
    case SkillTarget::AllAllies:
      if (type == SkillType::Revive) {
        addDead(ownCamp);
      } else {
        findActor(ownCamp, true, *out);
      }
      break;
    case SkillTarget::OneAlly:
      if (type == SkillType::Buff) add(findActorBuff(ownCamp, skillId));
      if (type == SkillType::Restore) add(findActorRestore(ownCamp));
      if (type == SkillType::Heal) add(findActorStat(ownCamp, StatHp, false));
      if (type == SkillType::Revive) add(findActorResurrection(ownCamp));
      break;
    case SkillTarget::AllEnemies:
      findActor(enemyCamp, true, *out);
      break;
    // Own side first, then the enemies, and the caster can be drawn too while alive. With five
    // candidates a draw of 17 gives 17 % 5 = 2, the third one. The empty check prevents a division
    // by zero.
    case SkillTarget::RandomFighter: {
      std::vector<Actor*> candidates;
      findActor(ownCamp, true, candidates);
      findActor(enemyCamp, true, candidates);
      if (!candidates.empty()) {
        const long draw = caster->getContext().rolls().next();
        out->push_back(candidates[draw % static_cast<long>(candidates.size())]);
      }
      break;
    }
    case SkillTarget::Everyone:
      findActor(ownCamp, true, *out);
      findActor(enemyCamp, true, *out);
      break;
    default:
      break;
  }
  return true;
}

bool ActorManager::isProvoked(int targetKind) const {
  // Provoking binds only skills aimed at one enemy, so showTargetMark still marks every living
  // opponent for a skill that hits all enemies.
  if (targetKind != SkillTarget::OneEnemy || !activeActor_) return false;
  return std::any_of(actors_.begin(), actors_.end(), [this](const auto& actor) {
    return actor->isAlive() && actor->getCamp() != activeActor_->getCamp() &&
           actor->getBuffManager().hasBuff(BuffId::Provoke);
  });
}

void ActorManager::setTargetActor(engine::Vec2 point, int targetKind) {
  if (point == engine::Vec2(0.0f, 0.0f)) {
    targetActor_ = nullptr;
    return;
  }
  const bool provoked = isProvoked(targetKind);
  // With no active fighter the touch is judged as if the friendly side were acting.
  const int activeCamp = activeActor_ ? activeActor_->getCamp() : eActorCamp_Friend;
  for (const auto& actor : actors_) {
    if (!actor->isAlive()) continue;
    bool qualifies = false;
    if (targetKind == SkillTarget::OneEnemy) {
      qualifies = actor->getCamp() != activeCamp &&
                  (!provoked || actor->getBuffManager().hasBuff(BuffId::Provoke));
    } else if (targetKind == SkillTarget::OneAlly) {
      qualifies = actor->getCamp() == activeCamp;
    } else {
      // Relies on the numeric order of the SkillTarget values: from RandomFighter upward any
      // living fighter can be chosen.
      qualifies = targetKind >= SkillTarget::RandomFighter;
    }
    if (!qualifies) continue;
    const engine::Vec2 at = actor->getPosition();
    // A fighter at (120, 90) has a box from (100, 100) to (140, 140).
    const engine::Rect box(at.x - kTouchHalfWidth, at.y + kTouchRaise, kTouchSize, kTouchSize);
    // Where boxes overlap, the earliest qualifying fighter in the list takes the touch. A touch
    // that hits no box leaves the earlier choice as it was.
    if (!box.containsPoint(point)) continue;
    // A second touch on the chosen fighter deselects it.
    targetActor_ = targetActor_ == actor.get() ? nullptr : actor.get();
    return;
  }
}

// Needs an active fighter, which showTargetMark checks before it calls this.
int ActorManager::elementMark(const Actor& target) const {
  switch (GameUtil::attributeRelation(activeActor_->getAttribute(), target.getAttribute())) {
    // The mark is named from the target's side: an attacker that is weak against the target shows
    // it as strong, and the reverse.
    case RelationWeak:
      return MarkStrong;
    case RelationStrong:
      return MarkWeak;
    default:
      return MarkNormal;
  }
}

void ActorManager::showTargetMark(int skillSlot) {
  if (!activeActor_) return;
  const auto& table = DataSheet::getInstance()->m_skillDataMap;
  // The skill comes from the active fighter's own slot; an id missing from the table leaves the
  // present marks alone.
  auto found = table.find(activeActor_->getStatBlock().getSkill(skillSlot).id);
  if (found == table.end()) return;
  const int kind = found->second.getTarget();
  const bool provoked = isProvoked(kind);
  for (const auto& actor : actors_) {
    if (!actor->isAlive()) continue;
    // Clearing first removes the marks of a skill chosen before, since the switch marks only the
    // fighters this one can reach.
    actor->showTargetMark(MarkNone);
    const bool ally = actor->getCamp() == activeActor_->getCamp();
    switch (kind) {
      case SkillTarget::OneEnemy:
      case SkillTarget::AllEnemies:
        if (!ally && (!provoked || actor->getBuffManager().hasBuff(BuffId::Provoke))) {
          actor->showTargetMark(elementMark(*actor));
        }
        break;
      case SkillTarget::Caster:
        if (actor.get() == activeActor_) actor->showTargetMark(MarkWeak);
        break;
      case SkillTarget::AllAllies:
      case SkillTarget::OneAlly:
        // Allies get the weak mark without an element check; only opponents go through
        // elementMark.
        if (ally) actor->showTargetMark(MarkWeak);
        break;
      case SkillTarget::RandomFighter:
      case SkillTarget::Everyone:
        actor->showTargetMark(ally ? MarkWeak : elementMark(*actor));
        break;
      default:
        break;
    }
  }
}

// Covers living fighters only, as showTargetMark does, so the marks of the dead are not touched
// here.
void ActorManager::hideTargetMark() {
  for (const auto& actor : actors_) {
    if (actor->isAlive()) actor->showTargetMark(MarkNone);
  }
}
