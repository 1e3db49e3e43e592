#pragma once
// What the laboratory's tab screens share: the two-half window on the laboratory's
// background with the tab's button on the left panel and the shared monster list on the
// right, the touch setting passed on to the list, the laboratory sliding back in when
// the screen has slid out, and the popups and long presses of their cards.
#include <functional>

#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"

class LongTouchCheckerDelegate;
namespace engine {
class MenuItemSprite;
class Ref;
class Touch;
}  // namespace engine

class BasecampLabTab : public CommonTwoFrameLayer, public CommonPopupCallLayer {
 public:
  static constexpr int kButtonSound = 20;
  static constexpr int kEffectSound = 16;
  static constexpr int kSummaryZOrder = 10;
  static constexpr int kSummaryCloseTag = 100;
  static constexpr float kSendDelay = 0.3f;
  // The part of the effect after which the monster is shown with its new values.
  static constexpr float kEffectShare = 0.4f;

  // Hides the top bar.
  ~BasecampLabTab() override;

  // The tab's button.
  virtual void menuButtonClicked(engine::Ref* sender) = 0;

  void moveOutEnd() override;
  void callback_allTouchEnable(bool enabled) override;
  void setTouchEnabled(bool enabled) override;

 protected:
  // The window, the tab's button (its localised picture `buttonText`, disabled), the
  // content nodes and the shared list on the right half in `listType`.
  bool initTab(const char* buttonText, int buttonTag, int listType);
  // A "Yes" was pressed: the button goes off and `send` runs a moment later.
  void sendAfterConfirm(std::function<void()> send);
  // The enchant effect's `animation` once over the big slot, under `parent` (a node at
  // the slot's origin), with its sound; the effect's length in seconds.
  float playSlotEffect(const char* animation, engine::Node* parent);
  // Popup kind 0 with a UI text.
  void showMessage(int uiText);
  // Popup kind 0 with the message of the refused reply.
  void showServerMessage();
  // Whether a world point falls on the node.
  static bool hits(const engine::Node* node, const engine::Vec2& world);
  static bool isOnLeftHalf(const engine::Touch* touch);
  // A long press of a card starts; a touch pressing hard fires at once.
  static void startLongPress(LongTouchCheckerDelegate* owner, const engine::Touch* touch, int value,
                             int value2);
  static void moveLongPress(engine::Touch* touch);
  // The summary popup for an owned monster, or for a table monster at level 1 when `seq`
  // is 0. Until it closes the screen ignores the list.
  void openSummary(int seq, int monId);

  engine::MenuItemSprite* m_button = nullptr;
  // What the screen shows of its monster: in the big slot, and on the panel below it.
  engine::Node* m_slotContent = nullptr;
  engine::Node* m_panelContent = nullptr;
};
