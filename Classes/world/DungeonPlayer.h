#pragma once
// The player's avatar in the dungeon walk: one skeleton that faces a walk direction
// and plays idle, walking, encounter and pick-up animations, with a looping footstep
// sound while it walks. It also carries the bag menu that opens over it when the walk
// finds another player's bag: close, the owner's profile, a friend request.
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
class SkeletonAnimation;
}  // namespace engine

class DungeonPlayer : public engine::Node {
 public:
  enum Animation {
    Animation_Idle = 0,
    Animation_Walk = 1,
    Animation_Encounter = 2,
    Animation_Treasure = 3,
    Animation_Event = 4,
    Animation_Bag = 5,
  };
  enum BagButton { BagButton_Close = 1, BagButton_Profile = 2, BagButton_AddFriend = 3 };
  static constexpr int kBagMenuTag = 0;
  static constexpr int kBagMenuDepth = 50000;

  // Public for createAndInit; build it with create().
  DungeonPlayer() = default;
  static DungeonPlayer* create();

  void setDirection(int direction) { direction_ = direction; }
  int getDirection() const { return direction_; }
  void startAnimation(int kind);
  int getAnimationKind() const { return kind_; }

  // Shows the bag menu on the area map at the avatar's place.
  void addBagMenu();
  void menuButtonClicked(engine::Ref* sender);
  void setAddFriendButtonDisable();
  virtual void setTouchEnabled(bool enabled);

  engine::SkeletonAnimation* getSkeleton() const { return skeleton_.get(); }
  engine::Menu* getBagMenu() const { return bagMenu_.get(); }

  void onExit() override;
  bool init() override;

 private:
  void applyEventSkin();

  engine::RefPtr<engine::SkeletonAnimation> skeleton_;
  engine::RefPtr<engine::Menu> bagMenu_;
  engine::RefPtr<engine::MenuItemSprite> addFriendButton_;
  int direction_ = 0;
  int kind_ = Animation_Idle;
};
