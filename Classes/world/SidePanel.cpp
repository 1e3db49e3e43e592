/*
 * Places, slides and fills the panels at the screen's sides. A frame goes through placeOut first,
 * since that sets the anchor on which the shown and hidden points rely; the slides then change
 * only its position. Buttons and lists are built separately and become children of the menu or
 * frame passed in.
 */
#include "world/SidePanel.h"

#include <algorithm>

#include "core/GameUtil.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "framework/ScrollLayer.h"

namespace {

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Vec2 shownPoint(int side) {
  const engine::Size win = winSize();
  return {side == 0 ? 0.0f : win.width, win.height};
}

// The bounding box includes the frame's scale, so a scaled panel still clears the screen. With a
// screen 1000 wide and a frame 300 wide, the left panel waits at x = -300 and the right one at
// 1300, where its right-hand anchor makes it span 1000 to 1300.
engine::Vec2 hiddenPoint(const engine::Node* frame, int side) {
  const engine::Size win = winSize();
  const float width = frame->getBoundingBox().size.width;
  return {side == 0 ? -width : win.width + width, win.height};
}

}  // namespace

void SidePanel::placeOut(engine::Node* frame, int side) {
  if (!frame) return;
  frame->setAnchorPoint({side == 0 ? 0.0f : 1.0f, 1.0f});
  frame->setPosition(hiddenPoint(frame, side));
}

void SidePanel::slideIn(engine::Node* frame, int side, float delay) {
  if (!frame) return;
  frame->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::EaseExponentialOut::create(engine::MoveTo::create(kSeconds, shownPoint(side)))));
}

void SidePanel::slideOut(engine::Node* frame, int side, float delay) {
  if (!frame) return;
  // The target is worked out now, before the delay runs, so a later change of the frame's width
  // does not move it.
  frame->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::EaseExponentialIn::create(engine::MoveTo::create(
                                            kSeconds, hiddenPoint(frame, side)))));
}

engine::MenuItemSprite* SidePanel::addButton(engine::Menu* menu, const char* textPicture,
                                             const engine::Vec2& position, float scale,
                                             engine::MenuItem::Callback callback) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("common_button.png", GameUtil::getFileName2MultiLanguage(textPicture),
                         &normal, &pressed, nullptr);
  engine::MenuItemSprite* button =
      engine::MenuItemSprite::create(normal, pressed, nullptr, std::move(callback));
  button->setAnchorPoint({0.5f, 0.0f});
  button->setPosition(position);
  button->setScale(scale);
  menu->addChild(button);
  return button;
}

ScrollLayer* SidePanel::addList(engine::Node* frame, const ListPlace& place,
                                const std::vector<engine::Node*>& rows, float pitch) {
  const engine::Size win = winSize();
  const float frameHeight = frame->getContentSize().height;
  const float viewHeight = win.height - place.shorter;
  // The list's rectangle is in the frame's coordinates, and the frame hangs from the screen's top,
  // so the screen's bottom lies at frameHeight - win.height. A frame 700 high on a screen 640 high
  // with a rise of 20 gives y = 80.
  ScrollLayer* list = ScrollLayer::scrollViewWithRect(
      engine::Rect(place.x, frameHeight - win.height + place.rise, place.width, viewHeight),
      ScrollLayer::kVertical);
  list->setScrollBar("special_area_select_scrollbar_bg.png", "area_inside_scrollbar_high.png");
  frame->addChild(list);
  // Y grows upwards, so rows are placed down from the content's top. Three rows with a pitch of
  // 100 in a view of 500 give a height of 500 and rows at 400, 300 and 200; without the minimum,
  // they would start at 200 instead of the view's top.
  const float height = std::max(static_cast<float>(rows.size()) * pitch, viewHeight);
  list->setContentLayerSize({place.width, height});
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i]->setAnchorPoint({0.0f, 0.0f});
    rows[i]->setPosition(0.0f, height - static_cast<float>(i + 1) * pitch);
    list->getContentLayer()->addChild(rows[i]);
  }
  list->resumeScrollTimer();
  return list;
}
