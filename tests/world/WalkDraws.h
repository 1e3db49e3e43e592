#pragma once
// Draws for the walk's random choices: the given values in turn, counted.
#include <memory>
#include <utility>
#include <vector>

#include "world/DungeonObjectPlacement.h"

namespace walktest {

struct Draws {
  explicit Draws(std::vector<long> drawn) : values(std::move(drawn)) {}

  DungeonRandom source() const {
    return [values = values, made = made] { return values[(*made)++ % values.size()]; };
  }

  std::vector<long> values;
  std::shared_ptr<int> made = std::make_shared<int>(0);
};

}  // namespace walktest
