#pragma once
// The board window (settings, friends, mail, chat, quests, achievements, raid, guild
// information and members, profile, attendance): a dimmed screen with a notice board
// that scales in, a close icon, and the content each board draws. It takes the current-
// layer place but leaves the window under it visible, and keeps the top bar
// untouchable for its whole time on the stage.
#include "framework/CommonLayer.h"

namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class CommonFrame2Layer : public CommonLayer {
 public:
  static constexpr float kScaleSeconds = 0.2f;

  bool init() override;
  virtual void closeButtonClicked(engine::Ref* sender);
  // Each board draws its content on the board here.
  virtual void drawFrame() = 0;

  // The board scales away, then the window leaves.
  void close() override;
  void setTouchEnabled(bool enabled) override;
  bool keyBackClicked() override;
  void onEnter() override;
  void onExit() override;

  engine::Sprite* getBoard() const { return m_board; }
  engine::MenuItemSprite* getCloseItem() const { return m_closeItem; }

 protected:
  // The board grows from nothing to its size on the window.
  void scaleIn();

  engine::Sprite* m_board = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::MenuItemSprite* m_closeItem = nullptr;
};
