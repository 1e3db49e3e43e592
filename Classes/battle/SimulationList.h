#pragma once
// A pick list of the battle simulator: a vertical scroll list, a quarter of the
// window wide and 150 high on a red background, one label per row (id, two blanks,
// name) from the bottom up. The label of a row carries the row's id as its tag.
#include <string>
#include <utility>
#include <vector>

#include "framework/ScrollLayer.h"

namespace engine {
class Label;
}

class SimulationList {
 public:
  static constexpr float kHeight = 150.0f;
  static constexpr float kLabelSize = 23.0f;

  // Rows by (id, text), bottom first; a text with an id of 0 or less is shown as it is.
  static ScrollLayer* create(engine::Vec2 at, const std::vector<std::pair<int, std::string>>& rows,
                             std::vector<engine::Label*>& labels);
  // The label under a world point, or null.
  static engine::Label* labelAt(const std::vector<engine::Label*>& labels, engine::Vec2 worldPoint);
  // Monster table rows whose kind is not 5, by descending id.
  static std::vector<std::pair<int, std::string>> monsterRows();
};
