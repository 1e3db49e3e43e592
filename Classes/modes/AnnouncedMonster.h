#pragma once
// Shows the monster summary box for a monster named by its table id (a chat
// announcement, a chat sender's leader, the chat ticker): level 1, no enchantment,
// skill levels 1, over a dimmed backdrop against the right edge.
namespace AnnouncedMonster {

constexpr int kZOrder = 100;

// False (nothing shown) when the id is not above 0 or has no table row.
bool show(int monId);

}  // namespace AnnouncedMonster
