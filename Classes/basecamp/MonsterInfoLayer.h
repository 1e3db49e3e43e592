#pragma once
// The one full-screen detail page of a monster: its animated model, name and enchant
// level, character and species, rarity, level and experience, HP, attack and speed
// with their bonuses, cost, four skills, evolution line, the parts its enchanting
// needs, and either its rune board (an owned monster that can battle) or its
// description. It shows an owned monster or a monster-table row with given levels; in
// the monster book (mode 2) it pages through the monster table, and after an
// evolution (mode 1) the staging plays over it first.
#include <random>
#include <vector>

#include "basecamp/RarityStars.h"
#include "basecamp/ShownMonster.h"
#include "core/SharedWindow.h"
#include "engine/base/RefPtr.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "framework/CommonFrameLayer.h"

struct monData;
namespace engine {
class Label;
class Layer;
class MenuItemSprite;
class ProgressTimer;
class Sprite;
}  // namespace engine
class LayerScroll;

class MonsterInfoLayer : public CommonFrameLayer, public SharedWindow<MonsterInfoLayer> {
 public:
  enum Mode { Mode_Plain = 0, Mode_AfterEvolution = 1, Mode_Book = 2 };
  static constexpr int kCloseTag = 0;
  static constexpr int kSkillSlots = ShownMonster::kSkillSlots;
  static constexpr int kStatRows = 3;  // HP, attack, speed
  static constexpr int kShownForms = 3;
  static constexpr int kRuneCells = 16;
  static constexpr float kAnimationCheckSeconds = 0.1f;

  using CommonFrameLayer::init;
  bool init() override;
  void onEnter() override;
  void onExit() override;
  void close() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // An owned monster; nothing happens when the seq is not above 0, nobody holds it or
  // its row is missing. `staging` is the staging's list of monster ids (mode 1).
  bool monSetting(int mode, int seq, const std::vector<int>& staging);
  // A monster-table row with these levels; nothing happens when the id is not above 0
  // or has no row.
  bool monSetting(int mode, int monId, int level, int enchant, int skill1, int skill2, int skill3,
                  int skill4, const std::vector<int>& staging);

  // --- what tests read ---------------------------------------------------------------
  int getMode() const { return m_mode; }
  int getSeq() const { return m_shown.seq; }
  const monData* getRow() const { return m_shown.row; }
  engine::SkeletonAnimation* getModel() const { return m_model.get(); }
  engine::Label* getOwnedCountLabel() const { return m_ownedCount; }
  engine::Layer* getNameLine() const { return m_nameLine.get(); }
  engine::Label* getCharacterLabel() const { return m_character; }
  engine::Label* getSpeciesLabel() const { return m_species; }
  engine::Label* getLevelLabel() const { return m_level; }
  engine::Label* getNumberLabel() const { return m_number; }
  engine::Label* getCostLabel() const { return m_cost; }
  engine::Label* getStatLabel(int row) const { return m_stat[row]; }
  engine::Label* getBonusLabel(int row) const { return m_bonus[row]; }
  engine::ProgressTimer* getExperienceBar() const { return m_experience; }
  engine::Sprite* getBadge() const { return m_badge; }
  const RarityStars& getStars() const { return m_stars; }
  engine::Sprite* getSkillPanel() const { return m_skillPanel; }
  engine::Sprite* getSkillIcon(int slot) const { return m_skillIcons[slot]; }
  // The evolution cards in line order, and the monster id each shows.
  const std::vector<engine::Node*>& getEvolutionCards() const { return m_evolutionCards; }
  const std::vector<int>& getEvolutionIds() const { return m_evolutionIds; }
  engine::Sprite* getEvolutionArrow(int n) const { return m_arrows[n]; }
  const std::vector<engine::Sprite*>& getPartPictures() const { return m_parts; }
  engine::Node* getRunePanel() const { return m_runePanel; }
  const std::vector<engine::Sprite*>& getRuneCells() const { return m_runeCells; }
  engine::Sprite* getDescriptionPanel() const { return m_descriptionPanel; }
  engine::Label* getDescriptionLabel() const { return m_description; }
  engine::Sprite* getPageArrow(int n) const { return m_pageArrows[n]; }
  engine::MenuItemSprite* getCloseItem() const { return m_closeItem; }
  engine::Node* getInfoPopup() const { return m_infoPopup.get(); }

 private:
  friend class SharedWindow<MonsterInfoLayer>;
  MonsterInfoLayer() = default;

  engine::Sprite* addPanel(const char* picture, const engine::Vec2& at);
  engine::Label* addLabel(engine::Node* parent, float size, const engine::Vec2& at,
                          const engine::Vec2& anchor);
  void draw();
  void drawModel();
  void drawNameLine();
  void drawStats();
  void drawSkills();
  void drawEvolutionLine();
  void drawParts();
  void drawRunesOrDescription();
  void clearShownPieces();
  void checkAnimation();
  void showInfo(engine::Node* popup);
  void removeInfoPopup();
  void turnPage(int step);
  bool touchSkill(const engine::Vec2& worldPoint);
  bool touchEvolutionCard(const engine::Vec2& worldPoint);
  bool touchPart(const engine::Vec2& worldPoint);

  int m_mode = Mode_Plain;
  std::vector<int> m_staging;
  ShownMonster m_shown;
  bool m_topBarWasVisible = false;
  std::minstd_rand m_motionDraw;

  engine::Sprite* m_room = nullptr;
  engine::Sprite* m_statsPanel = nullptr;
  engine::Sprite* m_evolutionPanel = nullptr;
  engine::Sprite* m_skillPanel = nullptr;
  engine::Sprite* m_costPanel = nullptr;
  engine::Sprite* m_partsBox = nullptr;
  engine::Node* m_runePanel = nullptr;
  engine::Sprite* m_descriptionPanel = nullptr;
  engine::Sprite* m_badge = nullptr;
  engine::MenuItemSprite* m_closeItem = nullptr;
  engine::Sprite* m_pageArrows[2] = {};
  engine::Sprite* m_arrows[2] = {};
  RarityStars m_stars;
  engine::RefPtr<engine::SkeletonAnimation> m_model;
  engine::Label* m_ownedCount = nullptr;
  LayerScroll* m_nameScroll = nullptr;
  engine::RefPtr<engine::Layer> m_nameLine;
  engine::Label* m_character = nullptr;
  engine::Label* m_species = nullptr;
  engine::Label* m_level = nullptr;
  engine::ProgressTimer* m_experience = nullptr;
  engine::Label* m_stat[kStatRows] = {};
  engine::Label* m_bonus[kStatRows] = {};
  engine::Label* m_cost = nullptr;
  engine::Label* m_number = nullptr;
  engine::Label* m_description = nullptr;
  engine::Sprite* m_skillIcons[kSkillSlots] = {};
  std::vector<engine::Node*> m_evolutionCards;
  std::vector<int> m_evolutionIds;
  std::vector<engine::Sprite*> m_parts;
  std::vector<engine::Sprite*> m_runeCells;
  engine::RefPtr<engine::Node> m_infoPopup;
};
