/*
 * Shows a price whose colour doubles as its state: tint compares gold with price, and isShort
 * reads the answer back from the colour.
 */
#include "basecamp/LabPriceLabel.h"

#include <string>

#include "engine/scene/LabelAtlas.h"

namespace {

constexpr float kPriceScale = 0.9f;
constexpr float kPriceY = 18.0f;
const engine::Color3B kShort(255, 0, 0);
const engine::Color3B kWhite(255, 255, 255);

}  // namespace

namespace LabPriceLabel {

engine::LabelAtlas* create(int price, int gold, float panelWidth, engine::Node* parent) {
  engine::LabelAtlas* label =
      engine::LabelAtlas::create(std::to_string(price), "numberset_b.png", 13, 18, '0');
  label->setScale(kPriceScale);
  label->setAnchorPoint({0.5f, 0.5f});
  label->setPosition(panelWidth / 2.0f, kPriceY);
  parent->addChild(label);
  tint(label, price, gold);
  return label;
}

void tint(engine::LabelAtlas* label, int price, int gold) {
  // Exact gold is enough: with 500 gold a price of 500 stays white and 501 turns red.
  label->setColor(gold < price ? kShort : kWhite);
}

// A null label counts as not short.
bool isShort(const engine::LabelAtlas* label) { return label && label->getColor() == kShort; }

}  // namespace LabPriceLabel
