#pragma once
// The draw popup of one capsule kind (0 social, 1 rare, 2 evolution): a single draw and
// a ten-draw with their prices; a draw the player cannot afford or has no room for is
// refused, otherwise its request is sent and the popup closes. The rare kind counts
// down to its free single draw and turns the button into the free one at 0.
#include <string>

#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
}  // namespace engine

class BasecampGotchaCapsule : public CommonLayer, public CommonPopupCallLayer {
 public:
  enum Button { Button_Close = 0, Button_One = 1, Button_Ten = 2 };

  // Public for create(); build it with create(kind).
  BasecampGotchaCapsule() = default;
  using CommonLayer::init;
  virtual bool init(int kind);
  static BasecampGotchaCapsule* create(int kind);

  void onEnter() override;
  void onExit() override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_PopupButton(int type, int tag) override;
  void menuButtonClicked(engine::Ref* sender);
  // One draw button's face: box, title, capsule picture, price or the free mark.
  engine::Node* createButton(const std::string& title, const std::string& capsule,
                             const std::string& currency, int price, bool pressed, bool free);

  // --- what tests read ---------------------------------------------------------------
  int getKind() const { return m_kind; }
  engine::MenuItemSprite* getButton(int tag) const;
  engine::Label* getCountdownLabel() const { return m_countdown; }

 private:
  engine::MenuItemSprite* addDrawButton(int tag, bool free);
  void updateCountdown();
  void drawOne();
  void drawTen();
  void refuse(int popupKind, int textId);
  void send(int requestId);

  int m_kind = 0;
  engine::Node* m_frame = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::Label* m_countdown = nullptr;
};
