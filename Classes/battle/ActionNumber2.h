#pragma once
// A number that floats over a fighter: a row of digit sprites cut from a number font,
// played with one of four animations; strong and weak hits count from the amount
// before the element bonus to the amount dealt. The number removes itself at the end.
#include <memory>
#include <string>

#include "battle/NumberFont.h"
#include "engine/scene/Layer.h"

enum eFontActionType {
  eFontAction_Plain = 0,
  eFontAction_Strong = 1,
  eFontAction_Weak = 2,
  eFontAction_Heal = 3
};

class ActionNumber2 : public engine::Layer {
 public:
  // Null when the font's picture or description is missing or unreadable.
  static ActionNumber2* create(const std::string& text, const std::string& fontName, float spacing);

  // Redraws the row: digits side by side, `spacing` apart, a row of two or more
  // centred on the inner layer's origin.
  void setNumber(const std::string& text, float spacing);
  void setNumber(int value, float spacing);
  // Shows `from`, plays the animation of `type` and counts to `to` while it plays.
  void startAction(eFontActionType type, int from, int to, float spacing);

  const std::string& getText() const { return text_; }
  engine::Layer* getInnerLayer() const { return inner_; }
  float getCountingDuration() const { return duration_; }
  void update(float dt) override;

 private:
  ActionNumber2() = default;
  bool initWithFont(const std::string& text, const std::string& fontName, float spacing);
  void startSchedule();
  void endSchedule();

  std::shared_ptr<const NumberFont> font_;
  std::string text_;
  engine::Layer* inner_ = nullptr;
  float spacing_ = 0.0f;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  int startValue_ = 0;
  int endValue_ = 0;
  int difference_ = 0;
};
