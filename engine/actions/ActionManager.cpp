#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() = default;
ActionManager::~ActionManager() = default;

ActionManager::Element* ActionManager::find(const Node* target) const {
  auto it = byTarget_.find(target);
  return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
  if (!action || !target) return;
  Element* element = find(target);
  if (!element) {
    elements_.push_back(std::make_unique<Element>(Element{target, {}}));
    element = elements_.back().get();
    byTarget_[target] = element;
  }
  element->actions.emplace_back(action);
  if (paused) pauseTarget(target);
  action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
  if (!action) return;
  if (Element* element = find(action->getTarget())) {
    for (auto& slot : element->actions) {
      if (slot.get() == action) slot = nullptr;
    }
  }
  dropRemoved();
}

void ActionManager::removeActionByTag(int tag, const Node* target) {
  if (Element* element = find(target)) {
    for (auto& slot : element->actions) {
      if (slot && slot->getTag() == tag) {
        slot = nullptr;
        break;
      }
    }
  }
  dropRemoved();
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
  if (Element* element = find(target)) {
    for (auto& slot : element->actions) slot = nullptr;
  }
  dropRemoved();
}

void ActionManager::removeAllActions() {
  for (auto& element : elements_) {
    for (auto& slot : element->actions) slot = nullptr;
  }
  pausedTargets_.clear();
  dropRemoved();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
  if (Element* element = find(target)) {
    for (const auto& slot : element->actions) {
      if (slot && slot->getTag() == tag) return slot.get();
    }
  }
  return nullptr;
}

int ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
  Element* element = find(target);
  if (!element) return 0;
  return static_cast<int>(std::count_if(element->actions.begin(), element->actions.end(),
                                        [](const RefPtr<Action>& a) { return bool(a); }));
}

void ActionManager::pauseTarget(const Node* target) { pausedTargets_.insert(target); }
void ActionManager::resumeTarget(const Node* target) { pausedTargets_.erase(target); }
bool ActionManager::isTargetPaused(const Node* target) const {
  return pausedTargets_.count(target) != 0;
}

void ActionManager::update(float dt) {
  updating_ = true;
  // By index and up to the sizes at the start: actions may add actions and targets.
  const size_t elementCount = elements_.size();
  for (size_t e = 0; e < elementCount; ++e) {
    Element& element = *elements_[e];
    if (isTargetPaused(element.target)) continue;
    // An action may remove its own node from the tree; it lives until the step ends. It is
    // held only once a live action shows it still lives: a node freed earlier in this frame
    // (by another node's action) leaves only null slots behind.
    RefPtr<Node> keepTarget;
    const size_t actionCount = element.actions.size();
    for (size_t i = 0; i < actionCount; ++i) {
      RefPtr<Action> action = element.actions[i];
      if (!action) continue;
      if (!keepTarget) keepTarget = element.target;
      action->step(dt);
      // Only finish it when nothing removed it during its step.
      if (action->isDone() && element.actions[i].get() == action.get()) {
        element.actions[i] = nullptr;
        action->stop();
      }
      if (isTargetPaused(element.target)) break;
    }
  }
  updating_ = false;
  dropRemoved();
}

void ActionManager::dropRemoved() {
  if (updating_) return;
  for (auto& element : elements_) {
    auto& actions = element->actions;
    actions.erase(
        std::remove_if(actions.begin(), actions.end(), [](const RefPtr<Action>& a) { return !a; }),
        actions.end());
  }
  // A partition, not remove_if: the emptied elements must still be readable at the end
  // (remove_if leaves moved-from, null pointers there).
  auto emptyBegin =
      std::stable_partition(elements_.begin(), elements_.end(),
                            [](const std::unique_ptr<Element>& e) { return !e->actions.empty(); });
  for (auto it = emptyBegin; it != elements_.end(); ++it) byTarget_.erase((*it)->target);
  elements_.erase(emptyBegin, elements_.end());
}

}  // namespace engine
