#pragma once
// The slide of the world screens' side panels: a panel's frame hangs from the top
// corner of its side (side 0 the left edge, any other the right edge), slides in over
// 0.5 s with an exponential ease-out and back out over 0.5 s with an exponential
// ease-in.
namespace engine {
class Node;
}  // namespace engine

class SidePanelSlide {
 public:
  static constexpr float kSeconds = 0.5f;

  // Anchors the frame on its side and puts it just off the screen.
  static void placeOut(engine::Node* frame, int side);
  static void slideIn(engine::Node* frame, int side, float delay);
  static void slideOut(engine::Node* frame, int side, float delay);
};
