#pragma once
// The speaker of one script row as both dialogue layers draw it: the name plate on the
// top edge of the script box and the portrait placed by the row's location (left,
// centre, or mirrored on the right).
namespace engine {
class Node;
class Sprite;
}  // namespace engine
struct EventDetailData;

struct EventPortrait {
  engine::Sprite* namePlate = nullptr;
  engine::Sprite* portrait = nullptr;

  // Adds both pieces of `row` to `content` (the portrait behind the rest, z -1), the
  // plate just above a script box `boxHeight` high.
  static EventPortrait draw(engine::Node* content, const EventDetailData& row, float boxHeight);
  // Takes both pieces off the screen.
  void remove();
};
