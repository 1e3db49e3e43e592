#pragma once
// The "newClearQuest" skeleton that marks an island, an area or a dungeon: it loops
// "quest" while an accepted quest points there, "new" while it is open but untried,
// "clear" once cleared (dungeons and special areas), and hides otherwise.
namespace engine {
class SkeletonAnimation;
}  // namespace engine

class ProgressMark {
 public:
  enum Kind { None, Quest, New, Clear };

  static engine::SkeletonAnimation* create(float scale);
  // Loops the kind's animation and shows the mark; None clears it and hides it.
  static void show(engine::SkeletonAnimation* mark, Kind kind);
  // The animation a kind loops; empty for None.
  static const char* animationOf(Kind kind);
};
