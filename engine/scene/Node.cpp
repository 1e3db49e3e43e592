/*
 * Implements the scene tree: ownership and order of children, transforms, inherited visibility,
 * clipping and opacity, and the life cycle. A parent holds one reference to each child and keeps
 * the list sorted by z order. Enter and exit calls travel from a node down to its children and
 * switch its timers and actions on and off through the director's scheduler and action manager.
 * Walks that call hooks use a snapshot of the children, because a hook may change the list.
 */
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {

Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }
ActionManager* actionManager() { return Director::getInstance()->getActionManager(); }

constexpr float kDegreesToRadians = 3.14159265358979323846f / 180.0f;

}  // namespace

Node::Node() = default;

Node* Node::create() { return createAndInit<Node>(); }

Node::~Node() {
  // A node that dies with timers or actions left must not be called back.
  scheduler()->unscheduleAllForTarget(this);
  scheduler()->resumeTarget(this);
  actionManager()->removeAllActionsFromTarget(this);
  actionManager()->resumeTarget(this);
  for (Node* child : children_) {
    // A child that someone else still retains outlives this node, so its parent pointer is cleared
    // before the reference is dropped.
    child->parent_ = nullptr;
    child->release();
  }
  if (userObject_) userObject_->release();
}

// --- Children ---

void Node::addChild(Node* child) {
  if (child) addChild(child, child->localZOrder_, child->tag_);
}

void Node::addChild(Node* child, int localZOrder) {
  if (child) addChild(child, localZOrder, child->tag_);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
  if (!child) {
    logError("Node::addChild: no child given");
    return;
  }
  // A node has one parent at a time; to move it, remove it from the old parent first.
  if (child->parent_ || child == this) {
    logError("Node::addChild: the child already has a parent, or is the parent itself");
    return;
  }
  child->retain();
  child->localZOrder_ = localZOrder;
  child->tag_ = tag;
  child->parent_ = this;
  insertChild(child);
  // A child added to a running node enters at once. If this node's transition is still going on,
  // the second call is left out here and comes later from onEnterTransitionDidFinish.
  if (running_) {
    child->onEnter();
    if (transitionFinished_) child->onEnterTransitionDidFinish();
  }
}

// upper_bound finds the place after children of equal z, so those keep the order they were added
// in. Inserting z 0 into 0, 0, 1 puts the child at index 2.
void Node::insertChild(Node* child) {
  auto position =
      std::upper_bound(children_.begin(), children_.end(), child->localZOrder_,
                       [](int z, const Node* other) { return z < other->localZOrder_; });
  children_.insert(position, child);
}

void Node::removeChild(Node* child, bool cleanup) {
  if (child && child->parent_ == this) detachChild(child, cleanup);
}

// The exit hooks and cleanup run while the child is still attached, so they can reach its parent.
// The extra reference keeps the child valid for the parent check after them, even if a hook
// removed it.
void Node::detachChild(Node* child, bool cleanup) {
  RefPtr<Node> keep(child);
  // The child's own state: its parent may be leaving the stage right now.
  if (child->isRunning()) {
    child->onExitTransitionDidStart();
    child->onExit();
  }
  if (cleanup) child->cleanup();
  // The exit hooks may have taken the child away already.
  if (child->parent_ != this) return;
  children_.erase(std::find(children_.begin(), children_.end(), child));
  child->parent_ = nullptr;
  child->release();
}

void Node::removeChildByTag(int tag, bool cleanup) {
  if (Node* child = getChildByTag(tag)) {
    removeChild(child, cleanup);
  } else {
    logWarning("Node::removeChildByTag: no child with tag %d", tag);
  }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

void Node::removeAllChildrenWithCleanup(bool cleanup) {
  // The snapshot holds references, so a child removed by another child's exit hook can still be
  // asked for its parent, and is then skipped.
  for (const auto& child : childrenSnapshot()) {
    if (child->parent_ == this) removeChild(child.get(), cleanup);
  }
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
  if (parent_) parent_->removeChild(this, cleanup);
}

// Takes the child out before changing its z, because insertChild relies on a sorted list. The
// parent's reference is kept and no enter or exit hook runs.
void Node::reorderChild(Node* child, int localZOrder) {
  if (!child || child->parent_ != this) return;
  children_.erase(std::find(children_.begin(), children_.end(), child));
  child->localZOrder_ = localZOrder;
  insertChild(child);
}

void Node::setLocalZOrder(int localZOrder) {
  if (parent_) {
    parent_->reorderChild(this, localZOrder);
  } else {
    localZOrder_ = localZOrder;
  }
}

// When several children share a tag, the first in z order is returned.
Node* Node::getChildByTag(int tag) const {
  for (Node* child : children_) {
    if (child->tag_ == tag) return child;
  }
  return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
  for (Node* child : children_) {
    if (child->name_ == name) return child;
  }
  return nullptr;
}

std::vector<RefPtr<Node>> Node::childrenSnapshot() const {
  return {children_.begin(), children_.end()};
}

// --- Geometry ---

Vec2 Node::getAnchorPointInPoints() const {
  return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
  scaleX_ = scaleX;
  scaleY_ = scaleY;
}

// Scales, then rotates, then moves the anchor onto the position. For an unrotated, unscaled 100 x
// 50 node with anchor (0.5, 0.5) at (200, 100), the anchor is (50, 25), so the origin lands at
// (150, 75).
AffineTransform Node::getNodeToParentTransform() const {
  const float radians = -rotation_ * kDegreesToRadians;  // clockwise
  const float cosine = std::cos(radians);
  const float sine = std::sin(radians);
  AffineTransform t;
  t.a = cosine * scaleX_;
  t.b = sine * scaleX_;
  t.c = -sine * scaleY_;
  t.d = cosine * scaleY_;
  // The anchor is the point that sits at the position.
  const Vec2 anchor = ignoreAnchorPointForPosition_ ? Vec2() : getAnchorPointInPoints();
  t.tx = position_.x - (t.a * anchor.x + t.c * anchor.y);
  t.ty = position_.y - (t.b * anchor.x + t.d * anchor.y);
  return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
  AffineTransform t = getNodeToParentTransform();
  // Goes from the node outwards, so each ancestor's transform is applied after those below it.
  // Nothing is cached; the cost grows with depth.
  for (const Node* p = parent_; p; p = p->parent_) t = t.then(p->getNodeToParentTransform());
  return t;
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
  return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
  return getNodeToWorldTransform().inverse().apply(worldPoint);
}

// The box is in the parent's coordinates, not in world points.
Rect Node::getBoundingBox() const {
  return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// --- Appearance ---

bool Node::isVisibleInTree() const {
  for (const Node* n = this; n; n = n->parent_) {
    if (!n->visible_) return false;
  }
  return true;
}

void Node::setClippingRect(const Rect& rect) {
  clippingRect_ = rect;
  clippingRectSet_ = true;
}

Rect Node::getScissorRect() const {
  // Without a clipping rectangle of its own, the node clips to its content area.
  const Rect local =
      clippingRectSet_ ? clippingRect_ : Rect(0, 0, contentSize_.width, contentSize_.height);
  return getNodeToWorldTransform().apply(local);
}

bool Node::isInsideClipping(const Vec2& worldPoint) const {
  for (const Node* n = this; n; n = n->parent_) {
    // The node itself and every clipping ancestor must contain the point; one miss is enough to
    // reject it.
    if (n->clipping_ && !n->getScissorRect().containsPoint(worldPoint)) return false;
  }
  return true;
}

GLubyte Node::getDisplayedOpacity() const {
  if (!parent_ || !parent_->cascadeOpacity_) return opacity_;
  // Opacities multiply up the tree until a parent that does not cascade. An opacity of 128 under a
  // displayed 128 gives 128 * 128 / 255 = 64.25, rounded to 64.
  return static_cast<GLubyte>(std::lround(opacity_ * parent_->getDisplayedOpacity() / 255.0));
}

void Node::setUserObject(Ref* object) {
  // Retain comes before release, so setting the same object again cannot destroy it in between.
  if (object) object->retain();
  if (userObject_) userObject_->release();
  userObject_ = object;
}

// --- Life cycle ---

void Node::onEnter() {
  running_ = true;
  // Reset on each entry, so a child added during the transition does not get the finished call
  // early.
  transitionFinished_ = false;
  resume();
  for (const auto& child : childrenSnapshot()) {
    // An earlier child's onEnter may have removed this one, so the parent is checked again before
    // the call.
    if (child->parent_ == this) child->onEnter();
  }
}

void Node::onEnterTransitionDidFinish() {
  transitionFinished_ = true;
  for (const auto& child : childrenSnapshot()) {
    if (child->parent_ == this) child->onEnterTransitionDidFinish();
  }
}

void Node::onExitTransitionDidStart() {
  for (const auto& child : childrenSnapshot()) {
    if (child->parent_ == this) child->onExitTransitionDidStart();
  }
}

void Node::onExit() {
  // Only pauses: timers and actions stay registered and go on at the next onEnter. Removing them
  // is the job of cleanup.
  pause();
  // Set before the children exit, so a child added by an exit hook is not entered.
  running_ = false;
  for (const auto& child : childrenSnapshot()) {
    if (child->parent_ == this) child->onExit();
  }
}

// Drops timers and actions for the whole subtree. After a removal with cleanup, a node that is
// added again has to schedule and run them anew.
void Node::cleanup() {
  stopAllActions();
  unscheduleAllCallbacks();
  for (const auto& child : childrenSnapshot()) child->cleanup();
}

// --- Actions ---

Action* Node::runAction(Action* action) {
  if (!action) return nullptr;
  // On a node that is not running the action is added paused, and the resume in onEnter starts it.
  actionManager()->addAction(action, this, !running_);
  return action;
}

void Node::stopAllActions() { actionManager()->removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { actionManager()->removeAction(action); }
void Node::stopActionByTag(int tag) { actionManager()->removeActionByTag(tag, this); }
Action* Node::getActionByTag(int tag) const { return actionManager()->getActionByTag(tag, this); }

int Node::getNumberOfRunningActions() const {
  return actionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- Timers ---

std::function<void(float)> Node::keptAliveDuring(std::function<void(float)> callback) {
  // A callback may remove this node from its parent; it stays alive until the call returns.
  return [this, callback = std::move(callback)](float dt) {
    RefPtr<Node> keep(this);
    callback(dt);
  };
}

void Node::schedule(std::function<void(float)> callback, float interval, unsigned repeat,
                    float delay, const std::string& key) {
  if (!callback) return;
  // The wrapped callback captures this as a plain pointer, which is why the destructor unschedules
  // everything. Like actions, timers of a node that is not running start paused.
  scheduler()->schedule(keptAliveDuring(std::move(callback)), this, interval, repeat, delay,
                        !running_, key);
}

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
  schedule(std::move(callback), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(std::function<void(float)> callback, const std::string& key) {
  schedule(std::move(callback), 0.0f, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
  // A repeat count of 0 means a single call, made after the delay.
  schedule(std::move(callback), 0.0f, 0, delay, key);
}

bool Node::isScheduled(const std::string& key) const {
  // The cast is needed because the scheduler takes a non-const target; the node is used here only
  // to look up the key.
  return scheduler()->isScheduled(key, const_cast<Node*>(this));
}

void Node::unschedule(const std::string& key) { scheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { scheduler()->unscheduleAllForTarget(this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
  // Goes through keptAliveDuring like the other timers, so update may remove this node from its
  // parent.
  scheduler()->scheduleUpdate(keptAliveDuring([this](float dt) { update(dt); }), this, priority,
                              !running_);
}

void Node::unscheduleUpdate() { scheduler()->unscheduleUpdate(this); }

void Node::update(float /*dt*/) {}

// Stops this node's own timers and actions only; children are not touched. During an exit, onExit
// reaches them one by one.
void Node::pause() {
  scheduler()->pauseTarget(this);
  actionManager()->pauseTarget(this);
}

void Node::resume() {
  scheduler()->resumeTarget(this);
  actionManager()->resumeTarget(this);
}

}  // namespace engine
