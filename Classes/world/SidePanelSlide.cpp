/*
 * Moves a panel's frame between its corner of the screen and a point just outside it. placeOut
 * must come before the slides, because they animate the position alone and count on the anchor it
 * sets; a null frame is ignored throughout.
 */
#include "world/SidePanelSlide.h"

#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseExponentialIn.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace {

engine::Size winSize() { return engine::Director::getInstance()->getWinSize(); }

engine::Vec2 shownPoint(int side) {
  const engine::Size win = winSize();
  return {side == 0 ? 0.0f : win.width, win.height};
}

// The right side adds a full width because the frame is anchored at its right edge: 200 wide on a
// screen of 800, it stands at 1000 and covers 800 to 1000.
engine::Vec2 hiddenPoint(const engine::Node* frame, int side) {
  const engine::Size win = winSize();
  const float width = frame->getBoundingBox().size.width;
  return {side == 0 ? -width : win.width + width, win.height};
}

}  // namespace

void SidePanelSlide::placeOut(engine::Node* frame, int side) {
  if (!frame) return;
  frame->setAnchorPoint({side == 0 ? 0.0f : 1.0f, 1.0f});
  frame->setPosition(hiddenPoint(frame, side));
}

// The shown point uses the window size at the time of the call, not after the delay.
void SidePanelSlide::slideIn(engine::Node* frame, int side, float delay) {
  if (!frame) return;
  frame->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay),
      engine::EaseExponentialOut::create(engine::MoveTo::create(kSeconds, shownPoint(side)))));
}

void SidePanelSlide::slideOut(engine::Node* frame, int side, float delay) {
  if (!frame) return;
  frame->runAction(engine::Sequence::create(
      engine::DelayTime::create(delay), engine::EaseExponentialIn::create(engine::MoveTo::create(
                                            kSeconds, hiddenPoint(frame, side)))));
}
