/*
 * Supplies the building steps and touch tests of a list panel laid out in 640-wide design points.
 * The root from addRoot carries the scale to the window, so the panel and scroll added under it
 * use plain design coordinates. The remaining functions answer where a touch fell, whether a box
 * is in use and which window holds the list.
 */
#include "basecamp/ListPanelParts.h"

#include "engine/director/Director.h"
#include "engine/scene/LabelAtlas.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/ScrollLayer.h"

namespace listpanel {

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr float kPanelMargin = 10.0f;
constexpr float kScrollWidth = 317.0f;
constexpr float kScrollLeft = -160.0f;           // from the panel's centre
const engine::Vec2 kCountLabelAt(16.0f, 19.0f);  // y below the panel's top
constexpr float kCornerEdge = 40.0f;
constexpr float kTabWidth = 70.0f;
constexpr float kTabHeight = 40.0f;
constexpr float kTabLeft[2] = {10.0f, 78.0f};
constexpr float kTabBelowTop = 40.0f;

}  // namespace

engine::LayerColor* addRoot(engine::Node* list) {
  const engine::Size window = engine::Director::getInstance()->getWinSize();
  // Keeps the window's proportions: a 1280 by 960 window gives a root 480 high, scaled by 2.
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
  // The position is the panel's centre, so half its width comes off too: a panel 300 wide is
  // centred at x 480.
  panel->setPosition(kDesignWidth - size.width / 2 - kPanelMargin,
                     root->getContentSize().height / 2);
  root->addChild(panel);
  return panel;
}

ScrollLayer* addScroll(engine::LayerColor* root, const engine::Sprite* panel, float lift,
                       float height) {
  // The rectangle starts at its bottom left corner, hence the shift of 160 left from the panel's
  // centre.
  const engine::Vec2 at = panel->getPosition() + engine::Vec2(kScrollLeft, lift);
  ScrollLayer* scroll = ScrollLayer::scrollViewWithRect(
      engine::Rect(at.x, at.y, kScrollWidth, height), ScrollLayer::kVertical);
  if (!scroll) return nullptr;
  scroll->setScrollBar("scrollbar_height_bg.png", "scrollbar_height.png");
  root->addChild(scroll);
  return scroll;
}

engine::LabelAtlas* addCountLabel(engine::Sprite* panel) {
  engine::LabelAtlas* label = engine::LabelAtlas::create("", "numberset_a.png", 9.0f, 21.0f, '+');
  label->setAnchorPoint({0, 0.5f});
  label->setPosition(kCountLabelAt.x, panel->getContentSize().height - kCountLabelAt.y);
  panel->addChild(label);
  return label;
}

// ownTab must be 0 or 1, because it indexes kTabLeft and 1 - ownTab names the other tab.
Spot spotOnPanel(const engine::Sprite* panel, const engine::Vec2& world, int ownTab) {
  const engine::Vec2 local = panel->convertToNodeSpace(world);
  const engine::Size size = panel->getContentSize();
  if (engine::Rect(size.width - kCornerEdge, size.height - kCornerEdge, kCornerEdge, kCornerEdge)
          .containsPoint(local))
    return Spot::Close;
  // Where the tabs meet, the other tab has the touch.
  const float tabBottom = size.height - kTabBelowTop;
  const auto onTab = [&](int tab) {
    return engine::Rect(kTabLeft[tab], tabBottom, kTabWidth, kTabHeight).containsPoint(local);
  };
  // Tab 0 spans x 10 to 80 and tab 1 starts at 78, so a touch at 79 lies on both and this order
  // decides it.
  if (onTab(1 - ownTab)) return Spot::OtherTab;
  if (onTab(ownTab)) return Spot::OwnTab;
  return Spot::None;
}

CommonTwoFrameLayer* ownerOf(const engine::Node* list) {
  engine::Node* half = list->getParent();
  // The cast yields null when the grandparent is some other kind of node.
  return half ? dynamic_cast<CommonTwoFrameLayer*>(half->getParent()) : nullptr;
}

bool holds(const engine::Node* node, const engine::Vec2& local) {
  const engine::Size size = node->getContentSize();
  return engine::Rect(0, 0, size.width, size.height).containsPoint(local);
}

bool isPlaced(const engine::Node* node) {
  // A box counts as parked only when both coordinates equal kOffGrid exactly.
  return node && node->getPosition() != engine::Vec2(kOffGrid, kOffGrid);
}

}  // namespace listpanel
