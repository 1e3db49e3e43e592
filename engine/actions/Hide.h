#pragma once
// Hides its node.
#include "engine/actions/ActionInstant.h"

namespace engine {

class Hide : public ActionInstant {
 public:
  static Hide* create();
  void update(float progress) override;

 private:
  Hide() = default;
};

}  // namespace engine
