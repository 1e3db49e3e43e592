#pragma once
// Shifts its node's colour by the given amounts, each channel held within 0 to 255.
#include "engine/actions/TintTo.h"

namespace engine {

class TintBy : public TintTo {
 public:
  static TintBy* create(float duration, short deltaRed, short deltaGreen, short deltaBlue);
  void startWithTarget(Node* target) override;

 private:
  TintBy(float duration, short deltaRed, short deltaGreen, short deltaBlue)
      : TintTo(duration, Color3B()),
        deltaRed_(deltaRed),
        deltaGreen_(deltaGreen),
        deltaBlue_(deltaBlue) {}
  short deltaRed_;
  short deltaGreen_;
  short deltaBlue_;
};

}  // namespace engine
