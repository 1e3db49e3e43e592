#pragma once
// The popup that spends a raid key to open a new raid: the keys of the raid window's tab
// (the five ordinary keys, or the special key) with the number owned; a tapped key shows
// its name and count, and the call button sends the raid's creation with it. The raid
// window stays in sight under it without touch, and hears the reply.
#include <vector>

#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Ref;
class Touch;
}  // namespace engine

class Basecamp_RaidOpenPopup : public CommonLayer, public CommonPopupCallLayer {
 public:
  enum ButtonTag { Button_Close = 0, Button_Call = 1 };
  static constexpr int kGlowTag = 0;
  static constexpr int kNoKeyText = 99;
  static constexpr int kCountText = 17;

  // Public for createAndInit; build it with create().
  Basecamp_RaidOpenPopup() = default;
  // `kind`: the raid window's tab; 0 lists the ordinary keys, others the special key.
  static Basecamp_RaidOpenPopup* create(int kind);
  bool initWithType(int kind);
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void callback_allTouchEnable(bool enabled) override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // The part ids of the keys a kind lists, ascending.
  static std::vector<int> keysOfKind(int kind);
  void setSelectKey(int partId);
  void menuButtonClicked(engine::Ref* sender);

  // --- what tests read ---------------------------------------------------------------
  int getSelectedKey() const { return m_selectedKey; }
  const std::vector<engine::Node*>& getKeyBoxes() const { return m_keyBoxes; }
  engine::MenuItemSprite* getButton(int tag) const { return m_buttons[tag]; }
  engine::Label* getNameLabel() const { return m_name; }
  engine::Label* getCountLabel() const { return m_count; }

 private:
  int ownedCount(int partId) const;

  int m_kind = 0;
  int m_selectedKey = -1;
  std::vector<engine::Node*> m_keyBoxes;
  engine::Label* m_name = nullptr;
  engine::Label* m_count = nullptr;
  engine::Menu* m_menu = nullptr;
  engine::MenuItemSprite* m_buttons[2] = {};
};
