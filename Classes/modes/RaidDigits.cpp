/*
 * Draws numbers from a digit strip and, for shares, sets a percent picture to their right under
 * one parent node sized to hold both, so that the pair is placed and tinted as one.
 */
#include "modes/RaidDigits.h"

#include <algorithm>

#include "engine/scene/LabelAtlas.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kDigitWidth = 9.0f;
constexpr float kDigitHeight = 21.0f;
}  // namespace

engine::LabelAtlas* RaidDigits::create(const std::string& text) {
  // The strip's first cell is '+', and the other characters follow in ASCII order, so the digits
  // come after "+,-./".
  return engine::LabelAtlas::create(text, "numberset_a.png", kDigitWidth, kDigitHeight, '+');
}

engine::Node* RaidDigits::withPercent(const std::string& number, const engine::Vec2& at) {
  engine::Node* pair = engine::Node::create();
  engine::LabelAtlas* digits = create(number);
  engine::Sprite* percent = engine::Sprite::create("numberset_aPer.png");
  const float digitsWidth = digits->getContentSize().width;
  const engine::Size sign = percent->getContentSize();
  const float height = std::max(kDigitHeight, sign.height);
  pair->setContentSize(engine::Size(digitsWidth + sign.width, height));
  pair->setAnchorPoint({0.5f, 0.5f});
  pair->setPosition(at);
  digits->setAnchorPoint({0.0f, 0.5f});
  digits->setPosition(0, height / 2);
  percent->setAnchorPoint({0.0f, 0.5f});
  percent->setPosition(digitsWidth, height / 2);
  pair->addChild(digits);
  pair->addChild(percent);
  return pair;
}

void RaidDigits::tint(engine::Node* digits, const engine::Color3B& colour) {
  digits->setColor(colour);
  // Each direct child gets the colour too, so the digits and the sign change without relying on
  // the parent to pass it down.
  for (engine::Node* child : digits->getChildren()) child->setColor(colour);
}
