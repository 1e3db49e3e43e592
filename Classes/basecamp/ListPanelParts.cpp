#include "basecamp/ListPanelParts.h"

#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonTwoFrameLayer.h"

namespace listpanel {

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr float kPanelMargin = 10.0f;

}  // namespace

engine::LayerColor* addRoot(engine::Node* list) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  const float rootHeight = kDesignWidth * window.height / window.width;
  engine::LayerColor* root =
      engine::LayerColor::create(engine::Color4B(0, 0, 0, 0), kDesignWidth, rootHeight);
  if (!root) return nullptr;
  root->setScale(window.width / kDesignWidth);
  root->setPosition(0, 0);
  list->addChild(root);
  return root;
}

engine::Sprite* addPanel(engine::LayerColor* root) {
  engine::Sprite* panel = engine::Sprite::create("inventory_panel_2.png");
  const engine::Size size = panel->getContentSize();
  panel->setPosition(kDesignWidth - size.width / 2 - kPanelMargin,
                     root->getContentSize().height / 2);
  root->addChild(panel);
  return panel;
}

CommonTwoFrameLayer* ownerOf(const engine::Node* list) {
  engine::Node* half = list->getParent();
  return half ? dynamic_cast<CommonTwoFrameLayer*>(half->getParent()) : nullptr;
}

bool holds(const engine::Node* node, const engine::Vec2& local) {
  const engine::Size size = node->getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool isPlaced(const engine::Node* node) {
  return node && node->getPosition() != engine::Vec2(kOffGrid, kOffGrid);
}

}  // namespace listpanel
