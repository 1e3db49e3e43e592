#pragma once
// A node of the scene graph. Nothing is drawn; a node keeps the state a renderer
// would read (position, anchor, size, scale, rotation, visibility, opacity, colour,
// grey drawing, z-order) so tests can inspect what a screen shows.
//
// Children are ordered by local z-order, then by arrival (a child added, or whose
// z-order changed, goes after the others of its z-order). A node's timers and actions
// run only while it is running, i.e. part of the running scene.
#include <functional>
#include <string>
#include <vector>

#include "engine/base/AffineTransform.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"

namespace engine {

class Action;

class Node : public Ref {
 public:
  // Public for createAndInit; build nodes with create().
  Node();
  static constexpr int kInvalidTag = -1;

  static Node* create();
  ~Node() override;

  virtual bool init() { return true; }

  // --- Children ---
  // Keeps the child's own z-order and tag.
  virtual void addChild(Node* child);
  virtual void addChild(Node* child, int localZOrder);
  virtual void addChild(Node* child, int localZOrder, int tag);
  // `cleanup` also stops the child's actions and timers (recursively).
  virtual void removeChild(Node* child, bool cleanup = true);
  void removeChildByTag(int tag, bool cleanup = true);
  void removeAllChildren();
  virtual void removeAllChildrenWithCleanup(bool cleanup);
  void removeFromParent();
  void removeFromParentAndCleanup(bool cleanup);
  // Moves `child` to z-order `localZOrder`, after the children already there.
  void reorderChild(Node* child, int localZOrder);

  // The first child with that tag or name, or null.
  Node* getChildByTag(int tag) const;
  Node* getChildByName(const std::string& name) const;
  const std::vector<Node*>& getChildren() const { return children_; }
  size_t getChildrenCount() const { return children_.size(); }
  Node* getParent() const { return parent_; }

  void setTag(int tag) { tag_ = tag; }
  int getTag() const { return tag_; }
  void setName(const std::string& name) { name_ = name; }
  const std::string& getName() const { return name_; }
  void setLocalZOrder(int localZOrder);
  int getLocalZOrder() const { return localZOrder_; }

  // --- Geometry ---
  void setPosition(const Vec2& position) { position_ = position; }
  void setPosition(float x, float y) { position_ = Vec2(x, y); }
  const Vec2& getPosition() const { return position_; }
  void setPositionX(float x) { position_.x = x; }
  void setPositionY(float y) { position_.y = y; }
  float getPositionX() const { return position_.x; }
  float getPositionY() const { return position_.y; }

  // (0, 0) is the bottom left corner of the content, (1, 1) the top right.
  void setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }
  const Vec2& getAnchorPoint() const { return anchorPoint_; }
  Vec2 getAnchorPointInPoints() const;
  // When set, the position places the bottom left corner whatever the anchor.
  void ignoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }
  bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

  virtual void setContentSize(const Size& size) { contentSize_ = size; }
  const Size& getContentSize() const { return contentSize_; }

  void setScale(float scale);
  void setScale(float scaleX, float scaleY);
  void setScaleX(float scaleX) { scaleX_ = scaleX; }
  void setScaleY(float scaleY) { scaleY_ = scaleY; }
  // The horizontal scale; the two are equal unless set apart.
  float getScale() const { return scaleX_; }
  float getScaleX() const { return scaleX_; }
  float getScaleY() const { return scaleY_; }

  // Degrees, clockwise.
  void setRotation(float degrees) { rotation_ = degrees; }
  float getRotation() const { return rotation_; }

  // This node's content space to its parent's.
  AffineTransform getNodeToParentTransform() const;
  AffineTransform getNodeToWorldTransform() const;
  Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
  Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
  // The content rectangle in the parent's space.
  virtual Rect getBoundingBox() const;

  // --- Appearance ---
  virtual void setVisible(bool visible) { visible_ = visible; }
  bool isVisible() const { return visible_; }
  // Visible and every ancestor visible: a hidden node hides its whole subtree.
  bool isVisibleInTree() const;

  virtual void setOpacity(GLubyte opacity) { opacity_ = opacity; }
  GLubyte getOpacity() const { return opacity_; }
  // With cascading on, children are shown at their opacity times this node's.
  void setCascadeOpacityEnabled(bool enabled) { cascadeOpacity_ = enabled; }
  bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
  // The opacity a renderer would use, after the cascading of the ancestors.
  GLubyte getDisplayedOpacity() const;

  virtual void setColor(const Color3B& color) { color_ = color; }
  const Color3B& getColor() const { return color_; }

  // Scissor clipping: while on, this node's subtree is drawn only inside the scissor
  // rectangle, and a touch outside it reaches nothing of the subtree.
  void setClippingEnabled(bool enabled) { clipping_ = enabled; }
  bool isClippingEnabled() const { return clipping_; }
  // The clip in this node's own space; (0, 0) and the content size unless set.
  void setClippingRect(const Rect& rect);
  // The scissor rectangle in world points: the clip's bounding box in the world.
  virtual Rect getScissorRect() const;
  // False when this node or an ancestor clips the world point away.
  bool isInsideClipping(const Vec2& worldPoint) const;

  // Drawn in grey (a disabled or locked look).
  void setGrey(bool grey) { grey_ = grey; }
  bool isGrey() const { return grey_; }

  // --- Extra data ---
  // Not owned.
  void setUserData(void* data) { userData_ = data; }
  void* getUserData() const { return userData_; }
  // Retained while set.
  void setUserObject(Ref* object);
  Ref* getUserObject() const { return userObject_; }

  // --- Life cycle ---
  // Called when the node becomes part of the running scene; overrides call the base first.
  virtual void onEnter();
  // The scene's entering transition has finished.
  virtual void onEnterTransitionDidFinish();
  // The scene's leaving transition has started.
  virtual void onExitTransitionDidStart();
  // Called when the node leaves the running scene; overrides call the base.
  virtual void onExit();
  // Stops the actions and timers of this node and its subtree.
  virtual void cleanup();
  bool isRunning() const { return running_; }

  // --- Actions ---
  Action* runAction(Action* action);
  void stopAllActions();
  void stopAction(Action* action);
  void stopActionByTag(int tag);
  Action* getActionByTag(int tag) const;
  int getNumberOfRunningActions() const;

  // --- Timers ---
  // Fires `callback` every `interval` seconds, `repeat` extra times after the first
  // (Scheduler::kRepeatForever for ever), the first time after `delay`.
  void schedule(std::function<void(float)> callback, float interval, unsigned repeat, float delay,
                const std::string& key);
  void schedule(std::function<void(float)> callback, float interval, const std::string& key);
  // Every frame.
  void schedule(std::function<void(float)> callback, const std::string& key);
  void scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key);
  bool isScheduled(const std::string& key) const;
  void unschedule(const std::string& key);
  // Timers and the per-frame update.
  void unscheduleAllCallbacks();
  // Calls update(dt) every frame.
  void scheduleUpdate();
  void scheduleUpdateWithPriority(int priority);
  void unscheduleUpdate();
  virtual void update(float dt);

  // Pauses and resumes this node's timers and actions (not its children's).
  void pause();
  void resume();

 private:
  void insertChild(Node* child);
  void detachChild(Node* child, bool cleanup);
  // The children as they are now, each held alive while a walk over them runs:
  // a child's hook may remove a sibling.
  std::vector<RefPtr<Node>> childrenSnapshot() const;
  std::function<void(float)> keptAliveDuring(std::function<void(float)> callback);

  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  int tag_ = kInvalidTag;
  std::string name_;
  int localZOrder_ = 0;

  Vec2 position_;
  Vec2 anchorPoint_;
  bool ignoreAnchorPointForPosition_ = false;
  Size contentSize_;
  float scaleX_ = 1.0f;
  float scaleY_ = 1.0f;
  float rotation_ = 0.0f;

  bool visible_ = true;
  GLubyte opacity_ = 255;
  bool cascadeOpacity_ = false;
  Color3B color_;
  bool grey_ = false;
  bool clipping_ = false;
  bool clippingRectSet_ = false;
  Rect clippingRect_;

  void* userData_ = nullptr;
  Ref* userObject_ = nullptr;

  bool running_ = false;
  bool transitionFinished_ = false;
};

}  // namespace engine
