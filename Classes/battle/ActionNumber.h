#pragma once
// The first floating number of the battle: a number of a digit strip that pops up,
// may count from one value to another, floats away and removes itself. Its
// successor ActionNumber2 is what the battle shows; this one is kept as designed.
// The digits are an engine::LabelAtlas child, which fades with it.
#include <string>

#include "engine/scene/Node.h"

namespace engine {
class FiniteTimeAction;
class LabelAtlas;
}  // namespace engine

enum _FontActionType {
  FontAction_Pop = 0,          // pops, dips and floats up
  FontAction_ShakeCount = 1,   // shakes, counts while it grows, rises
  FontAction_ShrinkCount = 2,  // counts while it shrinks, fades
  FontAction_Rise = 3,         // fades in while it rises
};

class ActionNumber : public engine::Node {
 public:
  // One frame of the animations, whose lengths are whole frames.
  static constexpr float kFrame = 1.0f / 30.0f;
  static constexpr float kStartScale = 1.7f;

  // A label of the strip `charMapFile` (cells of itemWidth by itemHeight, the first
  // showing startChar) showing `text`.
  static ActionNumber* create(const char* text, const char* charMapFile, unsigned itemWidth,
                              unsigned itemHeight, unsigned startChar);

  // Shows `from` and runs the type's animation, at whose end the label removes
  // itself; the counting types count on to `to` and stand there once they stop.
  // Any other type only shows `from`.
  void startAction(_FontActionType type, int from, int to);
  void startSchedule();
  void endSchedule();
  void update(float dt) override;

  const std::string& getString() const;

 private:
  ActionNumber() = default;
  void show(int value);
  // The animation of each type; each sets the start scale or opacity it begins at.
  engine::FiniteTimeAction* popAnimation();
  engine::FiniteTimeAction* shakeCountAnimation();
  engine::FiniteTimeAction* shrinkCountAnimation();
  engine::FiniteTimeAction* riseAnimation();

  engine::LabelAtlas* m_label = nullptr;
  char m_text[16] = {};
  float m_elapsed = 0.0f;
  float m_duration = 0.0f;
  int m_from = 0;
  int m_to = 0;
  int m_diff = 0;
  bool m_counting = false;
};
