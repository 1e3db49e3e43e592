/*
 * Passes one skill use on to the owner's camp as a series of separate strikes. Each fighter that
 * is free of the two blocking buffs and has a skill to set gets its strike prepared at once, and
 * the clock releases them in turn. The strikes do the hitting, so this object drops its own
 * targets at the end.
 */
#include "battle/PlantsWar.h"

#include "battle/Actor.h"
#include "battle/ActorManager.h"
#include "battle/BattleContext.h"
#include "battle/BattleIds.h"

namespace {

constexpr int kDamageForce = 1;

}  // namespace

std::unique_ptr<SkillObject> PlantsWar::create() {
  return std::unique_ptr<SkillObject>(new PlantsWar());
}

bool PlantsWar::useSkill() {
  owner_->stopMove();
  Actor* target = getTargetActor();
  // Without a damage entry each fighter strikes once at 100 percent. The first such entry decides:
  // value 2 and correct 60 give two strikes at 60 percent.
  int strikes = 1;
  float percent = 100.0f;
  for (int n = 0; n < kSkillEffectCount; ++n) {
    const skillForce force = effectEntry(n);
    if (force.type == kDamageForce) {
      strikes = force.value;
      percent = static_cast<float>(force.correct);
      break;
    }
  }
  std::vector<Actor*> team;
  ActorManager::getInstance()->findActor(owner_->getCamp(), true, team);
  shuffle(team, 3 * static_cast<int>(team.size()));
  int readied = 0;
  for (Actor* fighter : team) {
    const BuffManager& buffs = fighter->getBuffManager();
    if (buffs.hasBuff(BuffId::Paralyze) || buffs.hasBuff(BuffId::Mez)) continue;
    SkillObject* strike = fighter->setSkill(Actor::kCounterSlot, target);
    if (!strike) continue;
    strike->setAttackInfo(strikes, percent);
    // readied counts just the strikes set up, so skipped fighters leave no pause: the third strike
    // starts after 2 * 0.2 = 0.4 s.
    owner_->getContext().clock().runAfter(this, static_cast<float>(readied) * kStrikeGap,
                                          [fighter, strike] {
                                            if (fighter->isAlive()) {
                                              fighter->onAttack(strike);
                                              return;
                                            }
                                            // A fighter felled while it waited ends its strike unused.
                                            strike->clearTargets();
                                            strike->setStrikesLeft(0);
                                            strike->startEndCheck();
                                          });
    ++readied;
  }
  clearTargets();
  // With nobody able to strike, this use is all there is and must end on its own.
  if (readied == 0) startEndCheck();
  return true;
}
