#pragma once
// Runs the actions of every node, in the order the nodes got their first action and,
// per node, in the order the actions were added. Actions added during a frame start
// in the next one. A paused target's actions neither run nor gather time. Actions may stop
// actions or remove nodes, their own or others, from inside a step.
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/base/RefPtr.h"

namespace engine {

class Action;
class Node;

class ActionManager {
 public:
  ActionManager();
  ~ActionManager();
  ActionManager(const ActionManager&) = delete;
  ActionManager& operator=(const ActionManager&) = delete;

  // Starts `action` on `target`; `paused` pauses the target (it never resumes it).
  void addAction(Action* action, Node* target, bool paused);
  void removeAction(Action* action);
  void removeActionByTag(int tag, const Node* target);
  void removeAllActionsFromTarget(const Node* target);
  // Removes every action and forgets every paused state.
  void removeAllActions();

  Action* getActionByTag(int tag, const Node* target) const;
  int getNumberOfRunningActionsInTarget(const Node* target) const;

  void pauseTarget(const Node* target);
  void resumeTarget(const Node* target);
  bool isTargetPaused(const Node* target) const;

  void update(float dt);

 private:
  struct Element {
    Node* target;
    // Removed actions leave a null slot until the frame's update is over.
    std::vector<RefPtr<Action>> actions;
  };

  Element* find(const Node* target) const;
  void dropRemoved();

  std::vector<std::unique_ptr<Element>> elements_;
  std::unordered_map<const Node*, Element*> byTarget_;
  std::unordered_set<const Node*> pausedTargets_;
  bool updating_ = false;
};

}  // namespace engine
