/*
 * Builds the tower as a fighter from its info: a stat block is made first, the actor is
 * constructed on it, and init() then sets hit points, buffs, place and skill. A failed init()
 * destroys the tower and yields null.
 */
#include "battle/DefenceTowerActor.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "battle/BattlePresentation.h"
#include "battle/BattleIds.h"
#include "core/DataSheet.h"

std::unique_ptr<DefenceTowerActor> DefenceTowerActor::create(BattleContext& context,
                                                             const DefenceTowerInfo& info) {
  MonCreateData block;
  block.create(info);
  std::unique_ptr<DefenceTowerActor> tower(new DefenceTowerActor(context, block, info));
  if (!tower->init()) return nullptr;
  return tower;
}

DefenceTowerActor::DefenceTowerActor(BattleContext& context, const MonCreateData& block,
                                     const DefenceTowerInfo& info)
    : Actor(context, block, eActorCamp_Enemy), towerInfo_(info) {}

bool DefenceTowerActor::init() {
  isTower_ = true;
  setHpAp(getStatBlock().getHp(), 0);
  setAnimationIdle();
  // Before this the manager has no owner and would discard any buff given to the tower.
  getBuffManager().init(this);
  placeAt({kFieldX, kFieldY}, kBattlePosition);
  getContext().presentation().fighterAdded(*this);

  // Its one active skill; no passive, leader or counterattack skill.
  setActive1SkillRemainTurn(-1);
  setActive2SkillRemainTurn(-1);
  const SkillSlot skill = getStatBlock().getSkill(0);
  std::vector<MonSkillData> list;
  // Only a skill the table knows replaces the -1 set above; otherwise skillInit() gets an empty
  // list. A level below 1 counts as 1.
  if (skill.id > 0 && DataSheet::getInstance()->m_skillDataMap.count(skill.id)) {
    list.push_back({skill.id, std::max(skill.level, 1)});
    setActive1SkillRemainTurn(getStatBlock().getSkillTurn(0));
  }
  skillInit(list);
  return true;
}
