/*
 * Feeds the inherited ranking screen's record box and rows from one shared source, arenaLastRank
 * in the game data.
 */
#include "modes/Basecamp_LastRanking.h"

#include "core/GameData.h"

Basecamp_LastRanking* Basecamp_LastRanking::create() {
  return engine::createAndInit<Basecamp_LastRanking>();
}

void Basecamp_LastRanking::drawRankRecordBox() { drawRecordBoxOf(m_pGameData->arenaLastRank); }

void Basecamp_LastRanking::drawRank() { drawRankOf(m_pGameData->arenaLastRank); }
