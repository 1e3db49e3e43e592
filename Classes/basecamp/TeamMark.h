#pragma once
// The team mark of monster cards and rune boxes: the "equip" skeleton at half scale on
// the holder's origin.
namespace engine {
class Node;
class SkeletonAnimation;
}  // namespace engine

namespace teammark {

// A still mark added to `holder`.
engine::SkeletonAnimation* add(engine::Node* holder);
// `old` taken off and a new mark added, shown and looping its animation: built anew
// each time it shows, so that its animation starts over.
engine::SkeletonAnimation* replay(engine::Node* holder, engine::SkeletonAnimation* old);

}  // namespace teammark
