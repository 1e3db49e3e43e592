/*
 * Builds the portrait as a small node tree, with the icon as root and the frame as its child, so
 * that the tint, which walks down from the root, reaches both.
 */
#include "basecamp/MonsterPortrait.h"

#include "core/MonData.h"
#include "engine/scene/Sprite.h"

namespace MonsterPortrait {
namespace {

const char* framePicture(int attribute) {
  static const char* const kFrames[] = {"thumb_physical01.png", "thumb_fire.png",
                                        "thumb_water01.png", "thumb_light.png", "thumb_dark.png"};
  // Attributes 1 to 5 pick entries 0 to 4; for others the null makes create leave the icon
  // unframed.
  return attribute >= 1 && attribute <= 5 ? kFrames[attribute - 1] : nullptr;
}

void tint(engine::Node* node, const engine::Color3B& colour) {
  node->setColor(colour);
  for (engine::Node* child : node->getChildren()) tint(child, colour);
}

}  // namespace

engine::Node* create(const monData& row) {
  engine::Sprite* icon = engine::Sprite::create(row.icon + ".png");
  if (const char* frame = framePicture(row.getAttribute())) {
    engine::Sprite* border = engine::Sprite::create(frame);
    const engine::Size size = icon->getContentSize();
    // Half the icon's size puts the frame over the icon's middle.
    border->setPosition(size.width * 0.5f, size.height * 0.5f);
    icon->addChild(border, 1);
  }
  return icon;
}

void setGray(engine::Node* card, bool gray) {
  tint(card, gray ? engine::Color3B(100, 100, 100) : engine::Color3B(255, 255, 255));
}

}  // namespace MonsterPortrait
