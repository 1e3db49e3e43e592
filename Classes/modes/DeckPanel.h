#pragma once
// The panel that edits a five-place deck beside the shared monster list: the defence
// decks of the arena and the guild match, and the tower deck. It draws the deck's cards
// (or empty boxes) in its frame, takes a tapped card out of the deck or a card the list
// hands on into the first empty place (one monster per evolution line), opens the
// summary on a long press of a deck card, and puts the deck back on leaving unless its
// owner kept the edits.
#include <array>
#include <vector>

#include "core/PartyData2.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/LongTouchCheckerDelegate.h"

namespace engine {
class Label;
class Sprite;
class Touch;
}  // namespace engine
class MonsterBox;

class DeckPanel : public CommonLayer, public CommonPopupCallLayer, public LongTouchCheckerDelegate {
 public:
  static constexpr int kSameFamilyText = 272;
  static constexpr int kSummaryZOrder = 10;
  static constexpr float kFrameWidth = 268.0f;
  static constexpr float kFrameHeight = 341.0f;

  void touchCheckDetect() override;
  void callback_allTouchEnable(bool enabled) override;
  // A panel inside its owner's window: it joins no current-layer chain.
  void onEnter() override;
  void onExit() override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  // Takes the card's monster out of the deck, or puts it into the first empty place.
  void selectMonster(MonsterBox* card);
  // Redraws the deck and what depends on it.
  virtual void teamSetting() = 0;

  engine::Node* getFrame() const { return m_frame; }
  // The card drawn in `slot` (0 leader to 4), null for an empty slot.
  MonsterBox* getSlotCard(int slot) const;
  const std::vector<engine::Node*>& getTeamNodes() const { return m_teamNodes; }

 protected:
  // The layer and its frame of the shared size, centred in the left half's height.
  bool initFrame();
  // The edited deck; null when the panel edits none.
  virtual int* deck() const = 0;
  // Whether the edits stay when the panel leaves (the deck was saved or entered).
  virtual bool keepsEdits() const = 0;
  // Keeps the deck as it is now, to put back on leaving.
  void backUpDeck();
  // Removes the drawn deck and its labels.
  void clearTeamNodes();
  void addTeamNode(engine::Node* node);
  // The deck's cards at `slotX(slot)`, `y`, or empty boxes for empty places.
  template <class SlotX>
  void drawSlots(SlotX slotX, float y) {
    for (int slot = 0; slot < PartyData2::kPlaceCount; ++slot) drawSlot(slot, slotX(slot), y);
  }
  // Starts the long-press check when the touch begins on a deck card; false elsewhere.
  bool beginSlotPress(engine::Touch* touch);
  // The leader's skill name at `nameAt` (in `nameColour`) and its detail below it.
  void drawLeaderSkill(const engine::Vec2& nameAt, const engine::Color3B& nameColour,
                       const engine::Vec2& detailAt);

  static engine::Label* label(const std::string& text, float size);
  static void tintWithChildren(engine::Node* node, const engine::Color3B& tint);

  engine::Node* m_frame = nullptr;

 private:
  void drawSlot(int slot, float x, float y);
  MonsterBox* slotCardAt(const engine::Vec2& world) const;

  std::array<int, PartyData2::kPlaceCount> m_backup{};
  std::vector<engine::Node*> m_teamNodes;
  // The seq of the deck card a touch began on; 0 when none or the press went long.
  int m_pressedSeq = 0;
};
