#pragma once
// Where the quest the player chose to "move" to leads (GameData::questMoveTarget):
// its link area when the area table holds it, else the area of its link dungeon when
// the dungeon table holds that. A target that names neither leads nowhere (0).
class QuestMoveTarget {
 public:
  // The target's area; 0 for none.
  static int area();
  // The island of the target's area, 1 to 7; 0 for none.
  static int island();
};
