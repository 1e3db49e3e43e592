#pragma once
// The profile board. For the player: the leader and team of the selected team page,
// level, team cost limit, maximum stamina, the leader skill, the six mastery slots and
// the effects of the equipped masteries; a usable slot opens the mastery page, where a
// mastery is chosen for the slot (refused when a deck or team page would then cost
// more than the limit) and enchanted with parts. For another player (the last
// "/usrQuery" reply) the same overview from that player's record, without the page.
#include "engine/base/RefPtr.h"
#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"

class ScrollLayer;
struct MasteryData;
namespace engine {
class Label;
class Menu;
class MenuItemSprite;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class UserInfoLayer : public CommonFrame2Layer, public CommonPopupCallLayer {
 public:
  enum Page { Page_Overview = 0, Page_Mastery = 1 };
  enum ButtonTag { Tag_Enchant = 1, Tag_Equip = 2 };
  // Nodes of the mastery page by tag.
  enum DetailTag {
    Detail_PartThumb = 0,
    Detail_NameLine = 1,
    Detail_PartCount = 2,
    Detail_Description = 3,
    Detail_NextLevel = 4,
    Detail_Title = 5,
    Detail_LeftArrow = 6,
    Detail_RightArrow = 7,
  };
  static constexpr int kSlotCount = 6;
  static constexpr int kEquippedMarkTag = 3;
  static constexpr int kSelectionTag = 1000;
  static constexpr int kEffectTag = 2;

  // Public for the factory; build it with create().
  UserInfoLayer() = default;
  // `other` 1 shows the player of the last "/usrQuery" reply, 0 the player's own; the
  // second value is kept and changes nothing.
  static UserInfoLayer* create(int other, int second);
  virtual bool init(int other, int second);
  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  void drawFrame() override;
  void close() override;
  void callback_network(int requestId, int subId) override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void drawFrameUserInfo();
  void drawFrameMastery();
  void selectMastery(int masteryId);
  void masteryScrollLayerArrowCheck();
  void menuButtonClicked(engine::Ref* sender);
  void endEffect(engine::Node* node);

  // The team-cost bonus of a mastery at a level: each effect of type 4 adds its base
  // value and its level-up value per level above 1.
  static int teamCostBonus(const MasteryData& mastery, int level);

  // --- what tests read ---------------------------------------------------------------
  bool isOther() const { return m_other; }
  int getSecond() const { return m_second; }
  int getPage() const { return m_page; }
  int getEditedSlot() const { return m_editedSlot; }
  int getSelectedMastery() const { return m_selectedMastery; }
  engine::Node* getOverview() const { return m_overview; }
  // Slot 0 to 5 of the overview.
  engine::Node* getSlot(int slot) const;
  engine::Node* getMasteryPage() const { return m_pageNode; }
  // The mastery page's icon of that mastery id (0: no mastery), or null.
  engine::Node* getMasteryIcon(int masteryId) const;
  engine::MenuItemSprite* getButton(int tag) const;
  engine::Node* getDetail(int tag) const;
  engine::Label* getNicknameLabel() const { return m_nickname; }
  engine::Label* getCostLabel() const { return m_cost; }
  engine::Label* getStaminaLabel() const { return m_stamina; }
  ScrollLayer* getEffectsList() const { return m_effects; }
  ScrollLayer* getMasteryList() const { return m_masteryList; }
  engine::Node* getPartPopup() const { return m_partPopup.get(); }

 private:
  int slotCount() const;
  int equippedMastery(int slot) const;
  // The shown player's level of a mastery; 0 when not owned.
  int masteryLevel(int masteryId) const;
  bool isEquipped(int masteryId) const;
  void drawCharacterBox();
  void drawLeaderSkill(int monId);
  void drawEffects();
  void drawSlots();
  void addLevelMark(engine::Node* icon, int level) const;
  void markEquipped();
  void addDetail(engine::Node* node, int tag);
  void openPartPopup();
  void closePartPopup();
  void moveSelection(engine::Node* icon);
  bool costWouldExceed() const;

  bool m_other = false;
  int m_second = 0;
  int m_page = Page_Overview;
  engine::Node* m_overview = nullptr;
  engine::Node* m_slotNode = nullptr;
  engine::Menu* m_overviewMenu = nullptr;
  engine::Node* m_pageNode = nullptr;
  engine::Menu* m_pageMenu = nullptr;
  ScrollLayer* m_effects = nullptr;
  ScrollLayer* m_masteryList = nullptr;
  engine::Label* m_nickname = nullptr;
  engine::Label* m_cost = nullptr;
  engine::Label* m_stamina = nullptr;
  int m_editedSlot = 0;
  int m_selectedMastery = 0;
  int m_partId = 0;
  engine::RefPtr<engine::Node> m_partPopup;
  bool m_dragging = false;
};
