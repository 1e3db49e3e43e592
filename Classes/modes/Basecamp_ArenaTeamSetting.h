#pragma once
// The panel that edits a five-monster defence team: the arena deck (kind 0) or the guild
// match deck (kind 1). Its owner places it in the left half of a two-panel window while
// the shared monster list fills the right half and hands the list's taps to
// selectMonster. Slot 0 is the leader; the complete button saves the deck with the
// server only while a leader stands and the team's cost is within the player's maximum.
// Leaving without a save puts the deck back as it was when the panel opened.
#include "modes/DeckPanel.h"

class Basecamp_ArenaTeamSetting : public DeckPanel {
 public:
  enum Kind { Kind_Arena = 0, Kind_GuildMatch = 1 };
  static constexpr int kCompleteTag = 0;

  // Public for createAndInit; build it with create().
  Basecamp_ArenaTeamSetting() = default;
  // Null when set-up fails. A kind other than 0 or 1 shows the panel without a deck.
  static Basecamp_ArenaTeamSetting* create(int kind);

  using CommonLayer::init;
  virtual bool init(int kind);

  // The owner hands on the save's reply: a refusal keeps the panel editing.
  void callback_network(int requestId, int subId) override;
  // Forwarded to the shared monster list as well.
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;

  // Redraws the slots, the leader's skill and the cost.
  void teamSetting() override;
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

 protected:
  int* deck() const override;
  bool keepsEdits() const override { return m_completed; }

 private:
  bool editsDeck() const { return m_kind == Kind_Arena || m_kind == Kind_GuildMatch; }
  void drawCost(int cost);

  int m_kind = Kind_Arena;
  bool m_completed = false;
  engine::Sprite* m_completeButton = nullptr;
};
