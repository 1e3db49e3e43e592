// Touch readings and the pause of a whole subtree, shared by every touch-driven screen.
#include <cmath>

#include "core/GameUtil.h"
#include "engine/input/Touch.h"
#include "engine/scene/Node.h"

namespace {

// The divisor the game's angles were always computed with; kept so that directions
// (and the art tuned to them) stay as they were.
constexpr double kGamePi = 3.14;
constexpr float kScrollDistance = 2.0f;

}  // namespace

float GameUtil::getAngle(const engine::Vec2& from, const engine::Vec2& to) {
  return static_cast<float>(std::atan2(to.y - from.y, to.x - from.x) * 180.0 / kGamePi);
}

engine::Vec2 GameUtil::getFirstTouchPoint(const std::vector<engine::Touch*>& touches) {
  return touches.empty() || !touches.front() ? engine::Vec2() : touches.front()->getLocation();
}

engine::Vec2 GameUtil::getPreTouchPoint(const std::vector<engine::Touch*>& touches) {
  return touches.empty() || !touches.front() ? engine::Vec2()
                                             : touches.front()->getPreviousLocation();
}

bool GameUtil::scrollCheck(const std::vector<engine::Touch*>& touches) {
  for (const engine::Touch* touch : touches) {
    if (!touch) continue;
    const engine::Vec2 moved = touch->getStartLocation() - touch->getPreviousLocation();
    if (std::fabs(moved.x) + std::fabs(moved.y) >= kScrollDistance) return true;
  }
  return false;
}

void GameUtil::recursivePauseSchedulerAndActions(engine::Node* node) {
  if (!node) return;
  node->pause();
  for (engine::Node* child : node->getChildren()) recursivePauseSchedulerAndActions(child);
}

void GameUtil::recursiveResumeSchedulerAndActions(engine::Node* node) {
  if (!node) return;
  node->resume();
  for (engine::Node* child : node->getChildren()) recursiveResumeSchedulerAndActions(child);
}
