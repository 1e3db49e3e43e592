/*
 * Each use grants one team heal if the skill has the force, and takesTeamHeal() gives it to the
 * first caller only.
 */
#include "battle/CurseOfMoon.h"

namespace {

constexpr int kTeamHealForce = 21;

}  // namespace

std::unique_ptr<SkillObject> CurseOfMoon::create() {
  return std::unique_ptr<SkillObject>(new CurseOfMoon());
}

bool CurseOfMoon::onAction() {
  teamHeals_ = hasForce(kTeamHealForce) ? 1 : 0;
  darkenBackground(0.5f, 1.0f, 0.5f);
  playShotAt(0, topCentre());
  regDelayAttak(1.0f);
  return true;
}

bool CurseOfMoon::takesTeamHeal() {
  if (teamHeals_ < 1) return false;
  --teamHeals_;
  return true;
}
