#pragma once
// The gold price of the laboratory's screens: bitmap numbers centred low on the panel,
// red while the player's gold is short of it.
#include "engine/base/Types.h"

namespace engine {
class LabelAtlas;
class Node;
}  // namespace engine

namespace LabPriceLabel {

// A price label of `price` under `parent`, centred on a panel `panelWidth` wide, tinted
// red when `gold` is below it.
engine::LabelAtlas* create(int price, int gold, float panelWidth, engine::Node* parent);
// Red while `gold` is below `price`, white otherwise.
void tint(engine::LabelAtlas* label, int price, int gold);
// Whether the label shows the shortfall tint.
bool isShort(const engine::LabelAtlas* label);

}  // namespace LabPriceLabel
