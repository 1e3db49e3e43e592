#pragma once
// A horizontal gauge: a bar of a picture that fills from its left edge by a
// percentage (HP, skill, experience and rank gauges).
#include <string>

#include "engine/scene/ProgressTimer.h"

class GaugeBar {
 public:
  static engine::ProgressTimer* create(const std::string& picture);
};
