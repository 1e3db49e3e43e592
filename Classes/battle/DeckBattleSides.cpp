/*
 * Turns lists of monster ids and levels into fighter blocks, one per side slot. friendBlocks() and
 * enemyBlocks() only put their source into slot order, leader first; blocksOf() does the rest for
 * both, so the two sides follow the same rules.
 */
#include "battle/DeckBattleSides.h"

#include <utility>

#include "battle/ActorManager.h"
#include "core/BattleMonData.h"
#include "core/GameData.h"
#include "core/TableLookup.h"

namespace {

using Pick = std::pair<int, int>;  // monster id, level

std::vector<MonCreateData> blocksOf(const std::vector<Pick>& bySlot,
                                    const MonCreateData::RandomDraw& draw) {
  // All slots exist as empty blocks from the start. A pick without a row is skipped in place, so
  // the members after it keep their own slots.
  std::vector<MonCreateData> blocks(ActorManager::kSideSize);
  for (size_t slot = 0; slot < bySlot.size() && slot < blocks.size(); ++slot) {
    const monData* row = findMonsterRow(bySlot[slot].first);
    if (!row) continue;
    BattleMonData fighter;
    fighter.monId = bySlot[slot].first;
    fighter.level = bySlot[slot].second;
    // Every table skill is entered at level 1, whatever the monster's level.
    for (int i = 0; i < BattleMonData::kSkillCount; ++i) fighter.skills[i] = {row->getSkill(i), 1};
    if (!blocks[slot].create(fighter.monId, fighter.level, static_cast<int>(slot), false, nullptr,
                             &fighter, draw)) {
      // A failed create() may leave a partly filled block, so the slot is emptied again.
      blocks[slot] = MonCreateData();
    }
  }
  return blocks;
}

}  // namespace

namespace DeckBattleSides {

std::vector<MonCreateData> friendBlocks(const GameData& data,
                                        const MonCreateData::RandomDraw& draw) {
  // Entries 0 to 3 are all read, so the deck must hold four.
  const auto& deck = data.deckBattleDeck;
  // Entry 3 (picked last) leads; then entries 2, 1 and 0.
  return blocksOf({{deck[3].mon_id, deck[3].mon_lv},
                   {deck[2].mon_id, deck[2].mon_lv},
                   {deck[1].mon_id, deck[1].mon_lv},
                   {deck[0].mon_id, deck[0].mon_lv}},
                  draw);
}

std::vector<MonCreateData> enemyBlocks(const GameData& data,
                                       const MonCreateData::RandomDraw& draw) {
  const DeckMonEnemyInfo& enemy = data.deckMonEnemy;
  return blocksOf({{enemy.mon_leader, enemy.mon_leader_lv},
                   {enemy.mon_1, enemy.mon_1_lv},
                   {enemy.mon_2, enemy.mon_2_lv},
                   {enemy.mon_3, enemy.mon_3_lv}},
                  draw);
}

}  // namespace DeckBattleSides
