#pragma once
// The popup that opens on another player's chat line: the speaker's rank, nickname and
// leader monster, with a friend request and a block button. Its parent (the chat
// window) gets its touch back when it closes, and closes it on the friend request's
// reply.
#include <string>

#include "engine/scene/Layer.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine
class CommonPopupCallLayer;

class ChatPopup : public engine::Layer {
 public:
  enum ButtonTag { Tag_Close = 0, Tag_Leader = 1, Tag_FriendRequest = 2, Tag_Block = 3 };

  // `blockNoticeCaller` hears the popup that confirms a block (the chat window).
  static ChatPopup* create(const std::string& nickname, int senderId, int level,
                           int leaderMonsterId, bool requestAllowed,
                           CommonPopupCallLayer* blockNoticeCaller);
  bool init() override;
  void buttonClick(engine::Ref* sender);
  void close();

  void onEnter() override;
  void setTouchEnabled(bool enabled) override;

  engine::Sprite* getBackground() const { return m_background; }
  engine::MenuItemSprite* getButton(int tag) const;

 private:
  ChatPopup() = default;
  engine::MenuItemSprite* addButton(const char* picture, int tag, const engine::Vec2& at);
  void addCaption(int textId, const engine::MenuItemSprite* button);
  void addLeaderButton(float width);
  void sendFriendRequest();
  void block();

  std::string m_nickname;
  int m_senderId = 0;
  int m_level = 0;
  int m_leaderMonsterId = 0;
  bool m_requestAllowed = true;
  CommonPopupCallLayer* m_blockNoticeCaller = nullptr;
  engine::Sprite* m_background = nullptr;
  engine::Menu* m_menu = nullptr;
};
