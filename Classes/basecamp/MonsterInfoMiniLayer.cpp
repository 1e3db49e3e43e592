#include "basecamp/MonsterInfoMiniLayer.h"

#include "core/MonsterManager.h"
#include "framework/CommonScene.h"

bool MonsterInfoMiniLayer::monSetting(int seq) {
  if (seq <= 0 || !MonsterManager::sharedDirector()->getMonster(seq)) return false;
  m_seq = seq;
  return true;
}

void MonsterInfoMiniLayer::activity(bool /*left*/, bool /*dim*/, int zOrder) {
  CommonLayer::activity(zOrder);
}
