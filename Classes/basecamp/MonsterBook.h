#pragma once
// The shared monster book: a card for every row of the monster table at its highest
// level with every skill at its highest level, sorted by one of seven buttons. A
// tapped card opens the monster's detail page in its book mode; opening the day's
// book monster marks it as looked at.
#include <vector>

#include "core/SharedWindow.h"
#include "framework/CommonFrameLayer.h"

class MonsterBox;
class ScrollLayer;
namespace engine {
class MenuItemSprite;
class Touch;
}  // namespace engine

class MonsterBook : public CommonFrameLayer, public SharedWindow<MonsterBook> {
 public:
  enum SortKind {
    Sort_Number = 0,
    Sort_Rarity = 1,
    Sort_Species = 2,
    Sort_Attribute = 3,
    Sort_Character = 4,
    Sort_Hp = 5,
    Sort_Attack = 6,
  };
  static constexpr int kSortKinds = 7;
  static constexpr int kCloseTag = 100;
  static constexpr float kCardScale = 1.1f;
  static constexpr float kListWidth = 470.0f;
  static constexpr int kCardsPerRow = 5;
  static constexpr float kCardGap = 12.0f;

  // One card in the sort.
  struct MonsterList {
    int monId = 0;
    int key = 0;
    MonsterBox* card = nullptr;
  };

  using CommonFrameLayer::init;
  bool init() override;
  // Sorts and places the cards; `keepOffset` keeps the scroll position.
  void monDrawUpdate(bool keepOffset);
  void onEnter() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  engine::Vec2 getScrollLayerPosition() const;
  void setScrollLayerPosition(const engine::Vec2& offset);

  int getSortKind() const { return m_sortKind; }
  engine::MenuItemSprite* getSortButton(int kind) const;
  ScrollLayer* getScrollLayer() const { return m_scroll; }
  // The cards in shown order.
  const std::vector<MonsterList>& getShownOrder() const { return m_sorted; }
  MonsterBox* getCard(int monId) const;

 private:
  friend class SharedWindow<MonsterBook>;
  MonsterBook() = default;

  void sortButtonClicked(engine::Ref* sender);
  void closeButtonClicked(engine::Ref* sender);
  int sortKey(int monId) const;
  void openCard(int monId);

  int m_sortKind = Sort_Number;
  float m_listHeight = 0.0f;
  ScrollLayer* m_scroll = nullptr;
  std::vector<engine::MenuItemSprite*> m_sortButtons;
  std::vector<MonsterList> m_sorted;
};
