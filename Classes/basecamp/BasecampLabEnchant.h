#pragma once
// The laboratory's enchant screen: the shared monster list on the right half in enchant
// mode, and on the left the chosen monster with its HP and attack now and after one more
// enchant level, the gold price and the parts it needs. The enchant button asks before
// sending "/monsterEnhance"; a successful reply plays the enchant effect and shows the
// monster's new values, a refused one leaves the screen as it was.
#include <vector>

#include "engine/base/RefPtr.h"
#include "basecamp/BasecampLabTab.h"

class MaterialInfoLayer;
class MonsterBox;
struct monData;
namespace engine {
class Label;
class LabelAtlas;
class MenuItemSprite;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class BasecampLabEnchant : public BasecampLabTab {
 public:
  static constexpr int kHpPerLevel = 50;
  static constexpr int kAttackPerLevel = 10;
  static constexpr int kEnchantRequest = 12;
  static constexpr int kEnchantButtonTag = 0;
  static constexpr int kMaxLevelText = 176;

  // The gold the enchant from level `level` costs.
  static int priceOf(int level, int pricePerLevel);
  // How many of each part the enchant from `level` needs; a need below 1 counts as 1.
  static int partsNeeded(int level, int enchantNeed);
  // The level after one more enchant, capped at the monster's highest level.
  static int nextLevel(int level, int maxLevel);

  // Public for createAndInit; build it with create().
  BasecampLabEnchant() = default;
  ~BasecampLabEnchant() override;
  bool init() override;
  static BasecampLabEnchant* create();

  // Shows the owned monster `seq` on the left half; 0 empties it.
  void setEnchantData(int seq);
  void menuButtonClicked(engine::Ref* sender) override;
  void enchant();
  // The effect has played: the monster is shown with its new values.
  void endEffect();

  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* sender) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void callback_PopupButton(int kind, int tag) override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  int getSeq() const { return m_seq; }
  MonsterBox* getCard() const { return m_card; }
  engine::MenuItemSprite* getEnchantButton() const { return m_button; }
  engine::LabelAtlas* getPriceLabel() const { return m_price; }
  // Null for a slot not shown.
  engine::Sprite* getPartSlot(int slot) const { return m_partSlots[slot]; }
  engine::Label* getPartLabel(int slot) const { return m_partLabels[slot]; }
  MaterialInfoLayer* getPartInfo() const { return m_partInfo.get(); }
  // The values on the panel: rows HP then attack, columns now then next.
  engine::Label* getValueLabel(int row, int column) const { return m_values[row][column]; }
  engine::Label* getBonusLabel(int row, int column) const { return m_bonus[row][column]; }

 private:
  void clearLeft();
  void drawPanel(int level, int maxLevel);
  void drawParts(int level);
  void closePartInfo();

  int m_seq = 0;
  MonsterBox* m_card = nullptr;
  const monData* m_monData = nullptr;
  engine::LabelAtlas* m_price = nullptr;
  engine::Sprite* m_partSlots[2] = {nullptr, nullptr};
  engine::Label* m_partLabels[2] = {nullptr, nullptr};
  engine::Label* m_values[2][2] = {};
  engine::Label* m_bonus[2][2] = {};
  engine::RefPtr<MaterialInfoLayer> m_partInfo;
};
