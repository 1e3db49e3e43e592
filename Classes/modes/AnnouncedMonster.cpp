#include "modes/AnnouncedMonster.h"

#include "basecamp/MonsterInfoMiniLayer.h"

namespace AnnouncedMonster {

bool show(int monId) {
  if (monId < 1) return false;
  MonsterInfoMiniLayer* summary = MonsterInfoMiniLayer::getInstance();
  // The box may still hang under an earlier owner.
  summary->removeFromParent();
  if (!summary->monSettingID(monId, 1, 0, 1, 1, 1, 1)) return false;
  summary->activity(false, true, kZOrder);
  return true;
}

}  // namespace AnnouncedMonster
