#pragma once
// The panel that edits a five-monster defence team: the arena deck (kind 0) or the guild
// match deck (kind 1). Its owner places it in the left half of a two-panel window while
// the shared monster list fills the right half and hands the list's taps to
// selectMonster. Slot 0 is the leader; the complete button saves the deck with the
// server only while a leader stands and the team's cost is within the player's maximum.
// Leaving without a save puts the deck back as it was when the panel opened.
#include <array>
#include <vector>

#include "core/PartyData2.h"
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/LongTouchCheckerDelegate.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine
class MonsterBox;

class Basecamp_ArenaTeamSetting : public CommonLayer,
                                  public CommonPopupCallLayer,
                                  public LongTouchCheckerDelegate {
 public:
  enum Kind { Kind_Arena = 0, Kind_GuildMatch = 1 };
  static constexpr int kSameFamilyText = 272;
  static constexpr int kCompleteTag = 0;
  static constexpr int kSummaryZOrder = 10;

  // Public for createAndInit; build it with create().
  Basecamp_ArenaTeamSetting() = default;
  // Null when set-up fails. A kind other than 0 or 1 shows the panel without a deck.
  static Basecamp_ArenaTeamSetting* create(int kind);

  using CommonLayer::init;
  virtual bool init(int kind);
  void touchCheckDetect() override;
  void callback_allTouchEnable(bool enabled) override;

  // A panel inside its owner's window: it joins no current-layer chain.
  void onEnter() override;
  void onExit() override;
  // The owner hands on the save's reply: a refusal keeps the panel editing.
  void callback_network(int requestId, int subId) override;
  // Forwarded to the shared monster list as well.
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void onTouchCancelled(engine::Touch* touch) override;

  // Takes the card's monster out of the team, or puts it into the first empty slot.
  void selectMonster(MonsterBox* card);
  // Redraws the slots, the leader's skill and the cost.
  void teamSetting();
  // Saves the deck with the server.
  void complete();
  void setTouchEnabledTrue() { setTouchEnabled(true); }

  // --- what owners and tests read ------------------------------------------------------
  int getKind() const { return m_kind; }
  bool isCompleted() const { return m_completed; }
  // True when the complete button takes taps: a leader and the cost within the maximum.
  bool canComplete() const;
  int teamCost() const;
  engine::Sprite* getCompleteButton() const { return m_completeButton; }
  engine::Node* getFrame() const { return m_frame; }
  // The card drawn in `slot` (0 leader to 4), null for an empty slot.
  MonsterBox* getSlotCard(int slot) const;
  const std::vector<engine::Node*>& getTeamNodes() const { return m_teamNodes; }

 private:
  bool editsDeck() const { return m_kind == Kind_Arena || m_kind == Kind_GuildMatch; }
  int* deck() const;
  void addTeamNode(engine::Node* node);
  void drawLeaderSkill(int leaderSeq);
  void drawCost(int cost);
  bool sharesFamilyWithTeam(int monsterId) const;
  MonsterBox* slotCardAt(const engine::Vec2& world) const;
  void restoreUnlessCompleted();

  int m_kind = Kind_Arena;
  std::array<int, PartyData2::kPlaceCount> m_backup{};
  bool m_completed = false;
  // The seq of the slot card a touch began on; 0 when none or the press went long.
  int m_pressedSeq = 0;
  engine::Node* m_frame = nullptr;
  engine::Sprite* m_completeButton = nullptr;
  std::vector<engine::Node*> m_teamNodes;
};
