#pragma once
// The square monster card of every screen: the portrait in its attribute frame, a
// bottom line (level, stars, a stat or the id), the enchant level and the marks (team,
// lock, selection glow, grey). It takes no touches: owners hit-test it through its
// bounding box, which is centred on its position, and set its marks.
//
// It shows an owned monster by seq, a table monster by id with levels given by the
// caller (seq 0), or a placeholder: seq -2 an empty slot with a text, -3 an add slot.
#include "engine/scene/Layer.h"

namespace engine {
class Label;
class LabelAtlas;
class SkeletonAnimation;
class Sprite;
}  // namespace engine
struct monData;

class MonsterBox : public engine::Layer {
 public:
  static constexpr int kEmptySlotSeq = -2;
  static constexpr int kAddSlotSeq = -3;
  static constexpr int kNoMonsterId = 10000;
  static constexpr int kGlowTag = 1;

  enum BottomType {
    Bottom_None = 0,
    Bottom_Level = 1,
    Bottom_Hp = 2,
    Bottom_Attack = 3,
    Bottom_Speed = 4,
    Bottom_Stars = 5,
    Bottom_MonsterId = 6,
  };
  enum SelectMark { Select_None = 0, Select_Member = 1, Select_Leader = 2, Select_Sale = 3 };

  // Public for createAndInit; build cards with create().
  MonsterBox() = default;
  // A card with no monster; null when set-up fails.
  static MonsterBox* create();
  bool init() override;

  // A new card of the same monster (owned, placeholder or table data) with the same
  // scale, bottom line, team-mark and enchant requests, selection mark and grey flag.
  // The lock stays hidden until its owner sets it.
  MonsterBox* copy() const;

  // The card frame of a table attribute 1 to 5; null for any other.
  static const char* attributeFrame(int attribute);

  // Accepts -3, -2 or a held seq; anything else, or a held monster without a table
  // row, changes nothing.
  void setMonster(int seq);
  // A table monster; a missing row changes nothing unless the id is 10000 (no
  // monster) or a rarity symbol.
  void setMonsterID(int monId, int level, int enchantLevel, int active1Level, int active2Level,
                    int passiveLevel, int leaderLevel);
  // Reads the held monster of the card's seq again; nothing when it is gone.
  void updateData();

  void setShowBottomType(int type);
  int getShowBottomType() const { return m_bottomType; }
  void setShowSelect(int mark);
  int getShowSelect() const { return m_selectMark; }
  void setShowEquip(bool show);
  bool getShowEquip() const { return m_equipRequested; }
  void setShowEnchant(bool show);
  bool getShowEnchant() const { return m_enchantRequested; }
  void setShowLock(bool show);
  bool getShowLock() const { return m_locked; }
  void setGray(bool gray);
  bool getGray() const { return m_gray; }

  // With the enchant and rune bonuses when asked (owned cards only).
  int getHp(bool withBonus) const;
  int getAtk(bool withBonus) const;
  int getSpd(bool withBonus) const;

  // The card's rectangle in its parent, centred on its position.
  engine::Rect getBoundingBox() const override;

  int getSeq() const { return m_seq; }
  int getMonsterId() const { return m_monId; }
  int getLevel() const { return m_level; }
  int getEnchantLevel() const { return m_enchantLevel; }
  // 0 first active, 1 second active, 2 passive, 3 leader; 0 outside.
  int getSkillLevel(int index) const;
  bool isTeamMember() const { return m_teamMember; }
  // Owners that mark one team page or deck set the team flag themselves; the next
  // setMonster or updateData reads it back from every page and deck.
  void setTeamFlag(bool inTeam);
  bool isPlaceholder() const { return m_seq == kEmptySlotSeq || m_seq == kAddSlotSeq; }
  // Written by the monster list in its tower mode: whether the monster may go.
  void setEligible(bool eligible) { m_eligible = eligible; }
  bool isEligible() const { return m_eligible; }
  // The table row of the monster shown; null for placeholders and symbol cards.
  const monData* getMonData() const { return m_row; }

  engine::Sprite* getPortrait() const { return m_portrait; }
  engine::Sprite* getAttributeFrame() const { return m_frame; }
  engine::Sprite* getLockMark() const { return m_lockMark; }
  engine::SkeletonAnimation* getTeamMark() const { return m_teamMark; }
  engine::LabelAtlas* getNumberLabel() const { return m_numberLabel; }
  engine::Sprite* getLevelDecoration() const { return m_decoration; }
  engine::LabelAtlas* getEnchantLabel() const { return m_enchantLabel; }
  engine::Layer* getStarRow() const { return m_starRow; }
  engine::Label* getSlotText() const { return m_slotText; }

 private:
  void build();
  void buildPortrait();
  void buildStarRow();
  void showTeamMark();
  void applyGray();
  bool isRareSymbol() const;
  int stat(int which, bool withBonus) const;

  const monData* m_row = nullptr;
  int m_seq = 0;
  int m_monId = 0;
  int m_level = 0;
  int m_enchantLevel = 0;
  int m_skillLevels[4] = {};
  bool m_teamMember = false;
  bool m_locked = false;
  bool m_equipRequested = false;
  bool m_gray = false;
  bool m_eligible = true;
  int m_bottomType = Bottom_Level;
  int m_selectMark = Select_None;
  bool m_enchantRequested = true;

  engine::Sprite* m_portrait = nullptr;
  engine::Sprite* m_frame = nullptr;
  engine::Sprite* m_lockMark = nullptr;
  engine::SkeletonAnimation* m_teamMark = nullptr;
  engine::LabelAtlas* m_numberLabel = nullptr;
  engine::Sprite* m_decoration = nullptr;
  engine::LabelAtlas* m_enchantLabel = nullptr;
  engine::Layer* m_starRow = nullptr;
  engine::Label* m_slotText = nullptr;
};
