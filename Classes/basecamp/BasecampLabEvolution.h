#pragma once
// The laboratory's evolution screen. The shared monster list on the right half offers
// the monsters that can evolve; once one is chosen as the base it offers the monsters
// that may serve as its materials. The left half shows the base, one slot per material
// its table row asks for, the base beside its evolved form and the gold price. The
// evolve button checks the level and the team costs before asking; a successful
// "/monsterUpgrade" opens the detail page, which stages the evolution.
#include <vector>

#include "basecamp/BasecampLabTab.h"
#include "framework/LongTouchCheckerDelegate.h"

class MonsterBox;
struct monData;
namespace engine {
class LabelAtlas;
class MenuItemSprite;
class Ref;
class Sprite;
class Touch;
}  // namespace engine

class BasecampLabEvolution : public BasecampLabTab, public LongTouchCheckerDelegate {
 public:
  static constexpr int kEvolutionRequest = 11;
  static constexpr int kEvolveButtonTag = 1;
  static constexpr int kLockedText = 239;
  static constexpr int kInTeamText = 114;
  static constexpr int kBelowMaxLevelText = 164;
  static constexpr int kOverCostText = 165;
  static constexpr int kFirstVisitEvent = 5105;
  static constexpr int kFirstEvolutionEvent = 5106;

  enum TutorialState { Tutorial_None = 0, Tutorial_FirstEvent = 1, Tutorial_FirstEvolution = 2 };

  // One material slot: the grey template of the monster it asks for and the owned
  // monster placed on it.
  struct MaterialSlot {
    engine::Sprite* box = nullptr;
    MonsterBox* pattern = nullptr;
    MonsterBox* placed = nullptr;  // null while empty
    int seq = 0;                   // the placed monster's seq, 0 while empty
  };

  // Whether a slot asking for `slotId` takes a monster of `monId` and character
  // `monCha`: a rarity placeholder takes any monster that may battle, any other slot
  // only its own id.
  static bool slotAccepts(int slotId, int monId, int monCha);

  // Public for createAndInit; build it with create().
  BasecampLabEvolution() = default;
  bool init() override;
  static BasecampLabEvolution* create();

  // Chooses the base; 0 or the current base clears it, another seq while a base is
  // chosen changes nothing.
  void setEvolutionData(int seq);
  // Places the list card on the first free slot that takes it, or takes it off again.
  void addMaterialMonster(MonsterBox* card);
  void updateButton();
  // Whether every team page and deck stays within the cost limit once the base has
  // evolved.
  bool checkAfterEvolutionCost() const;
  void evolution();
  // Clears every material mark in the list.
  void removeSelectMonster();
  void menuButtonClicked(engine::Ref* sender) override;

  void callback_network(int requestId, int subId) override;
  void callback_childLayer(engine::Ref* sender) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void comeInEnd() override;
  void callback_PopupButton(int kind, int tag) override;
  void touchCheckDetect() override;

  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  int getBaseSeq() const { return m_baseSeq; }
  MonsterBox* getBaseCard() const { return m_baseCard; }
  MonsterBox* getEvolvedCard() const { return m_evolvedCard; }
  const std::vector<MaterialSlot>& getSlots() const { return m_slots; }
  // The placed monsters' seqs in slot order, as of the last button update.
  const std::vector<int>& getChosenMaterials() const { return m_chosen; }
  engine::MenuItemSprite* getEvolveButton() const { return m_button; }
  engine::LabelAtlas* getPriceLabel() const { return m_price; }
  int getTutorialState() const { return m_tutorial; }

 private:
  void clearLeft();
  void showBase();
  void buildSlots();
  void fillAutomatically();
  void drawPanel();
  // The base is gone: the list offers bases again.
  void returnToBaseList();
  void takeOff(MaterialSlot& slot);
  MaterialSlot* slotOfSeq(int seq);
  bool isOnTeam(int seq) const;
  // The seq (or, for a table card, 0 and the id) of the card under a world point.
  bool cardAt(const engine::Vec2& world, int& seq, int& monId) const;
  void playScript(int eventId);

  int m_baseSeq = 0;
  int m_baseLevel = 0;
  const monData* m_baseRow = nullptr;
  MonsterBox* m_baseCard = nullptr;
  MonsterBox* m_panelBaseCard = nullptr;
  MonsterBox* m_evolvedCard = nullptr;
  std::vector<MaterialSlot> m_slots;
  std::vector<int> m_chosen;
  engine::LabelAtlas* m_price = nullptr;
  engine::Vec2 m_savedScroll;
  int m_savedSortOrder = -1;
  int m_tutorial = Tutorial_None;
  bool m_touchOnLeft = false;
};
