#pragma once
// One collection on the collection window: its name, its member cards (grey for a
// monster never owned), its reward and the receive button, dimmed while incomplete and
// replaced by a received note once its reward was taken.
#include <vector>

#include "engine/scene/Layer.h"

class MonsterBox;
struct collectionData;
namespace engine {
class Sprite;
}

class CollectionListBox : public engine::Layer {
 public:
  // Public for createAndInit; build it with create().
  CollectionListBox() = default;
  static CollectionListBox* create();
  bool init() override;

  // Builds the row for a collection-table row; nothing happens for a missing row.
  void setCollectionInfo(const collectionData* collection);
  // Greys the cards and sets the button by the collection's state.
  void drawCollectionInfo();
  // The receive button in row coordinates; empty (width 0) while it cannot be pressed.
  const engine::Rect& getSelectButtonBoundingBox() const { return m_buttonRect; }
  // The monster id of the first member card holding the point (row coordinates); 0
  // when none does.
  int getMonsterIndex(const engine::Vec2& point) const;

  const collectionData* getCollection() const { return m_collection; }
  const std::vector<MonsterBox*>& getCards() const { return m_cards; }
  engine::Sprite* getButton() const { return m_button; }
  // The received note, once the reward was taken.
  engine::Node* getReceivedNote() const { return m_receivedNote; }

 private:
  const collectionData* m_collection = nullptr;  // the table owns it
  std::vector<MonsterBox*> m_cards;
  std::vector<int> m_cardMonsters;
  engine::Sprite* m_button = nullptr;
  engine::Node* m_receivedNote = nullptr;
  engine::Rect m_buttonRect;
};
