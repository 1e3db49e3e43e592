#pragma once
// The small monster detail box that opens over any screen: the monster's card, name,
// number, character, species, rarity, level and experience, HP, attack and speed with
// their bonuses, cost and four skills; a touch on a skill explains it until the touch
// ends. It shows an owned monster, a monster-table row with given levels, or a battle
// stat block of an own or an opposing fighter. It covers the window below without
// hiding it, and on closing hands that window an empty node tagged 100 through
// callback_childLayer (an owner clears its long-press flag on it).
#include "basecamp/RarityStars.h"
#include "basecamp/ShownMonster.h"
#include "core/MonCreateData.h"
#include "core/SharedWindow.h"
#include "engine/base/RefPtr.h"
#include "framework/CommonLayer.h"

struct CustomMonsterData;
struct monData;
namespace engine {
class Label;
class LayerColor;
class ProgressTimer;
class Sprite;
}  // namespace engine
class LabelTTFScroll;

class MonsterInfoMiniLayer : public CommonLayer, public SharedWindow<MonsterInfoMiniLayer> {
 public:
  static constexpr int kCloseTag = 100;
  static constexpr int kSkillSlots = ShownMonster::kSkillSlots;
  static constexpr int kStatRows = 3;  // HP, attack, speed
  static constexpr engine::GLubyte kDimOpacity = 150;

  bool init() override;
  void onEnter() override;
  void onExit() override;
  bool keyBackClicked() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // An owned monster; false (nothing changes) when the seq is not above 0, nobody
  // holds it or its row is missing.
  bool monSetting(int seq);
  // A monster-table row with these levels; false when the id is not above 0 or has no row.
  bool monSettingID(int monId, int level, int enchant, int skill1, int skill2, int skill3,
                    int skill4);
  // A battle stat block (a negative seq is an opponent's); false when its id has no row.
  bool monSetting(const MonCreateData& block);
  // An opponent's monster summary, shown as its stat block.
  bool monSetting(const CustomMonsterData& summary);

  using CommonLayer::activity;
  // Shows the box at `zOrder`, against the left (`left`) or right edge at equal margins
  // from the edge and the bottom, over a backdrop dimmed to 150 with `dim`.
  virtual void activity(bool left, bool dim, int zOrder);

  // --- what tests read ---------------------------------------------------------------
  int getSeq() const { return m_shown.seq; }
  const monData* getRow() const { return m_shown.row; }
  engine::Sprite* getBox() const { return m_box; }
  engine::LayerColor* getBackdrop() const { return m_backdrop; }
  engine::Node* getCard() const { return m_card; }
  engine::Sprite* getBadge() const { return m_badge; }
  const RarityStars& getStars() const { return m_stars; }
  LabelTTFScroll* getNameLabel() const { return m_name; }
  engine::Label* getNumberLabel() const { return m_number; }
  engine::Label* getCharacterLabel() const { return m_character; }
  engine::Label* getSpeciesLabel() const { return m_species; }
  engine::Label* getLevelLabel() const { return m_level; }
  engine::ProgressTimer* getExperienceBar() const { return m_experience; }
  // Rows 0 HP, 1 attack, 2 speed.
  engine::Label* getStatLabel(int row) const { return m_stat[row]; }
  engine::Label* getBonusLabel(int row) const { return m_bonus[row]; }
  engine::Label* getCostLabel() const { return m_cost; }
  // Null for a slot without a known skill.
  engine::Sprite* getSkillIcon(int slot) const { return m_skillIcons[slot]; }
  engine::Node* getSkillPopup() const { return m_skillPopup.get(); }
  CommonLayer* getOwner() const { return m_owner.get(); }

 private:
  friend class SharedWindow<MonsterInfoMiniLayer>;
  MonsterInfoMiniLayer() = default;

  engine::Label* addLabel(float size, const engine::Vec2& at, const engine::Vec2& anchor);
  void draw();
  void drawStats();
  void drawSkills();
  void closeBox();
  void removeSkillPopup();

  // The shown monster; a block's seq is negative for an opponent's fighter.
  ShownMonster m_shown;
  bool m_hasBlock = false;
  MonCreateData m_block;

  engine::RefPtr<CommonLayer> m_owner;
  engine::LayerColor* m_backdrop = nullptr;
  engine::Sprite* m_box = nullptr;
  engine::Sprite* m_badge = nullptr;
  engine::Node* m_card = nullptr;
  RarityStars m_stars;
  LabelTTFScroll* m_name = nullptr;
  engine::Label* m_number = nullptr;
  engine::Label* m_character = nullptr;
  engine::Label* m_species = nullptr;
  engine::Label* m_level = nullptr;
  engine::ProgressTimer* m_experience = nullptr;
  engine::Label* m_stat[kStatRows] = {};
  engine::Label* m_bonus[kStatRows] = {};
  engine::Label* m_cost = nullptr;
  engine::Sprite* m_skillIcons[kSkillSlots] = {};
  engine::RefPtr<engine::Node> m_skillPopup;
};
