#pragma once
// The laboratory's fusion screen: up to five material monsters, chosen in the shared
// monster list, are fed into a base monster for gold. Most materials give experience;
// a skill material raises a skill level and a rune material opens a rune cell, and each
// of those must be the only material. The left half shows the base, the five material
// slots, the experience bar with the experience still needed and gained, and the price.
// A successful "/monsterFusion" plays the effect of what rose; a refused one shows the
// server's message and checks the choice again.
#include <array>
#include <vector>

#include "basecamp/BasecampLabTab.h"
#include "framework/LongTouchCheckerDelegate.h"

class MonsterBox;
struct UserMonster;
struct monData;
namespace engine {
class Label;
class LabelAtlas;
class MenuItemSprite;
class ProgressTimer;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class BasecampLabFusion : public BasecampLabTab, public LongTouchCheckerDelegate {
 public:
  static constexpr int kFusionRequest = 10;
  static constexpr int kFusionButtonTag = 0;
  static constexpr int kMaxMaterials = 5;
  static constexpr int kRuneCells = 16;
  static constexpr int kSkills = 4;

  enum MaterialKind { Kind_Experience = 0, Kind_Skill = 7, Kind_Rune = 8 };
  // The refusals of a material, as UI text ids.
  enum Refusal {
    Refusal_None = 0,
    Refusal_Locked = 239,
    Refusal_InTeam = 114,
    Refusal_SkillsAtMax = 266,
    Refusal_RuneCellsOpen = 267,
    Refusal_SkillAlone = 264,
    Refusal_RuneAlone = 265,
  };
  static constexpr int kRareWarningText = 224;
  static constexpr int kRuneWarningText = 223;
  static constexpr int kConfirmText = 75;

  // What a candidate material is and what the base leaves room for.
  struct Candidate {
    bool locked = false;
    bool onTeam = false;
    int kind = Kind_Experience;
    bool skillRoom = true;  // a skill of the base is below its highest level
    bool runeRoom = true;   // a rune cell of the base is closed
  };

  static int materialKind(int monCha);
  // The first refusal of `candidate` joining materials of `chosenKinds`, in the order
  // the player meets them; Refusal_None when it may join.
  static int materialRefusal(const Candidate& candidate, const std::vector<int>& chosenKinds);
  // The bar's percent for a monster at `exp` between `minExp` and `maxExp` that gains
  // `gained`: whole, at most 100, and 100 when the range is empty.
  static int barPercent(int exp, int minExp, int maxExp, int gained);
  static bool hasSkillRoom(const UserMonster& monster);
  static bool hasClosedRuneCell(const UserMonster& monster);

  // Public for createAndInit; build it with create().
  BasecampLabFusion() = default;
  bool init() override;
  static BasecampLabFusion* create();

  // Chooses the base; 0 or the current base clears it. Another seq while a base is
  // chosen, or a chosen material, changes nothing.
  void setFusionData(int seq);
  void updateFusionMaterialMonster();
  void updateButton();
  bool isMaterialExist(int seq) const;
  void removeSelectMon(int seq);
  // Since the request was sent: whether a skill level rose, a rune cell opened.
  bool checkSkillLvUp() const;
  bool checkRuneSlotOpen() const;
  void fusion();
  void menuButtonClicked(engine::Ref* sender) override;
  // The effect has played: the base is shown with its new values.
  void endEffect();

  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* sender) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void callback_PopupButton(int kind, int tag) override;
  void touchCheckDetect() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  int getBaseSeq() const { return m_baseSeq; }
  MonsterBox* getBaseCard() const { return m_baseCard; }
  const std::vector<int>& getMaterials() const { return m_materials; }
  engine::Sprite* getSlot(int k) const { return m_slots[k]; }
  engine::ProgressTimer* getBar() const { return m_bar; }
  engine::Label* getNeededLabel() const { return m_needed; }
  engine::Label* getGainedLabel() const { return m_gained; }
  engine::LabelAtlas* getPriceLabel() const { return m_price; }
  engine::MenuItemSprite* getFusionButton() const { return m_button; }
  // Holds the effect while it plays.
  engine::Node* getEffectContent() const { return m_effectContent; }

 private:
  void drawBase();
  // The card in a slot, or the base card, under a world point: its seq, else 0.
  int seqAt(const engine::Vec2& world, bool& onBase) const;
  int kindOf(int seq) const;
  void askFusion(int uiText);
  // Materials the player no longer holds leave the choice.
  void dropVanishedMaterials();

  int m_baseSeq = 0;
  MonsterBox* m_baseCard = nullptr;
  std::vector<int> m_materials;
  std::array<engine::Sprite*, kMaxMaterials> m_slots{};
  engine::ProgressTimer* m_bar = nullptr;
  engine::Label* m_needed = nullptr;
  engine::Label* m_gained = nullptr;
  engine::LabelAtlas* m_price = nullptr;
  engine::Node* m_effectContent = nullptr;
  int m_shownPrice = 0;
  bool m_runeWarning = false;
  bool m_touchOnLeft = false;
  int m_skillSnapshot[kSkills] = {};
  bool m_runeSnapshot[kRuneCells] = {};
};
