/*
 * Keeps one pending press at a time: touchCheckBegin stores the delegate and starts a timer, and
 * tick either drops the press or fires it. Firing, moving, ending and leaving the stage all finish
 * in touchCheckClear, which forgets the delegate and stops the timer.
 */
#include "framework/LongTouchChecker.h"

#include <cmath>

#include "engine/input/Touch.h"
#include "framework/LongTouchCheckerDelegate.h"
#include "framework/Reparent.h"

namespace {

constexpr const char* kTickTimer = "LongTouchChecker.tick";
constexpr float kMoveDistance = 2.0f;

LongTouchChecker* instance = nullptr;

}  // namespace

LongTouchCheckerDelegate::~LongTouchCheckerDelegate() {
  // Asking for the existing instance avoids creating a checker just to clear it.
  LongTouchChecker* checker = LongTouchChecker::existing();
  if (checker && checker->getDelegate() == this) checker->touchCheckClear();
}

LongTouchChecker* LongTouchChecker::sharedDirector() {
  if (!instance) {
    instance = new LongTouchChecker();
    instance->init();
  }
  return instance;
}

LongTouchChecker* LongTouchChecker::existing() { return instance; }

void LongTouchChecker::addTo(engine::Node* layer) { reparentNode(this, layer, getLocalZOrder()); }

void LongTouchChecker::touchCheckBegin(LongTouchCheckerDelegate* delegate, int value, int value2) {
  m_delegate = delegate;
  m_checkValue = value;
  m_checkValue2 = value2;
  m_elapsed = 0;
  unschedule(kTickTimer);
  schedule([this](float dt) { tick(dt); }, kTickSeconds, kTickTimer);
}

void LongTouchChecker::tick(float dt) {
  // An owner that left the stage no longer shows what was pressed.
  auto* owner = dynamic_cast<engine::Node*>(m_delegate);
  // A delegate that is not a Node gives a null owner and skips the stage test.
  if (!m_delegate || (owner && !owner->isRunning())) {
    touchCheckClear();
    return;
  }
  m_elapsed += dt;
  if (m_elapsed <= kHoldSeconds) return;
  // The delegate is told before the clear, since the clear wipes the two values it may read.
  m_delegate->touchCheckDetect();
  touchCheckClear();
}

void LongTouchChecker::touchCheckMoved(const std::vector<engine::Touch*>& touches) {
  if (touches.empty() || !touches.front()) return;
  const engine::Vec2 step = touches.front()->getDelta();
  if (std::fabs(step.x + step.y) >= kMoveDistance) touchCheckClear();
}

void LongTouchChecker::touchCheckEnded() { touchCheckClear(); }

void LongTouchChecker::touchCheckClear() {
  m_delegate = nullptr;
  m_elapsed = 0;
  m_checkValue = 0;
  m_checkValue2 = 0;
  unschedule(kTickTimer);
}

// tick needs strictly more than kHoldSeconds, so the time added by the next tick carries the press
// over.
void LongTouchChecker::forceEndTimer() { m_elapsed = kHoldSeconds; }

void LongTouchChecker::onExit() {
  touchCheckClear();
  Node::onExit();
}
