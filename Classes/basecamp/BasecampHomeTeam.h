#pragma once
// The team pages of the monster house: one page of four slots (the first the leader)
// beside the shared monster list in team mode. A tap on a list card or a page card puts
// that monster in or takes it out; the arrows turn the pages, the last one offers a
// further page for gems, and the save button sends every page with the selected one.
// A long press on a page card shows the monster's summary.
// Leaving without saving brings back the pages and the page as they were at opening.
#include <vector>

#include "core/PartyInfo.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"
#include "framework/LongTouchCheckerDelegate.h"

class MonsterBox;
namespace engine {
class EditBox;
class Label;
class MenuItemSprite;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class BasecampHomeTeam : public CommonTwoFrameLayer,
                         public CommonPopupCallLayer,
                         public LongTouchCheckerDelegate {
 public:
  enum Button { Button_Previous = 0, Button_Next = 1, Button_Save = 2 };
  static constexpr int kLastPage = 4;
  static constexpr int kNameLetters = 12;
  static constexpr int kSameLineText = 272;
  static constexpr int kGemShortText = 171;
  static constexpr int kNoNameText = 69;
  static constexpr int kBadNameText = 307;

  // Public for createAndInit; build it with create().
  BasecampHomeTeam() = default;
  bool init() override;
  static BasecampHomeTeam* create();

  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* sender) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void close() override;
  void comeInEnd() override;
  void moveOutEnd() override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  // A long press on a page card shows that monster's summary.
  void touchCheckDetect() override;

  // Redraws the selected page.
  void teamSetting();
  // Puts the card's monster into the page or takes it out.
  void selectMonster(MonsterBox* card);
  void teampageAdd();
  void menuButtonClicked(engine::Ref* sender);

  // --- what tests read -----------------------------------------------------------------
  engine::MenuItemSprite* getButton(int tag) const;
  // The four slot nodes of the page: monster cards or empty pictures.
  const std::vector<engine::Node*>& getSlots() const { return m_slots; }
  engine::EditBox* getNameBox() const { return m_nameBox; }
  engine::Label* getPageLabel() const { return m_pageLabel; }
  engine::Label* getPageCostLabel() const { return m_pageCostLabel; }

 private:
  PartyData& selectedPage();
  // The page's card under a world point; null elsewhere.
  MonsterBox* pageCardAt(const engine::Vec2& world) const;
  // False (and the stored name back in the box) when the typed name fails the text
  // check; the box itself keeps it to twelve letters.
  bool storeTypedName();
  void showMessage(int text);

  engine::MenuItemSprite* m_buttons[3] = {};
  engine::Label* m_pageLabel = nullptr;
  engine::EditBox* m_nameBox = nullptr;
  engine::Sprite* m_slotLayer = nullptr;
  engine::Label* m_pageCostLabel = nullptr;
  engine::Label* m_skillDetail = nullptr;
  engine::Label* m_skillName = nullptr;
  std::vector<engine::Node*> m_slots;
  int m_pageOnOpen = 0;
  PartyInfo m_pagesOnOpen;
  bool m_tapOnPage = false;
};
