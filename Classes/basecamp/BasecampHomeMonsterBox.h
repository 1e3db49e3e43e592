#pragma once
// The monster window of the monster house: the shared monster list in box mode with an
// information panel beside it. A card tapped in the list shows its monster there: a
// large figure, an information page (card, rarity, captions, cost, level and
// experience, the three stats and the seven ratings in a scrolling box) and a skill
// page. Four buttons switch the pages, open the monster detail screen and lock or
// unlock the monster on the server. The arrow slides the panel out and back.
#include <array>
#include <string>

#include "basecamp/MonsterBox.h"
#include "engine/base/RefPtr.h"
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"

class ScrollLayer;
struct UserMonster;
namespace engine {
class MenuItemSprite;
class Ref;
class SkeletonAnimation;
class Sprite;
class Touch;
}  // namespace engine

class BasecampHomeMonsterBox : public CommonTwoFrameLayer, public CommonPopupCallLayer {
 public:
  enum Button { Button_Info = 0, Button_Skill = 1, Button_Detail = 2, Button_Lock = 3 };
  enum Page { Page_Info = 0, Page_Skill = 1, Page_Rune = 2 };
  static constexpr int kButtonCount = 4;
  static constexpr int kPageCount = 3;
  static constexpr float kPanelWidth = 268.0f;
  static constexpr float kSlideSeconds = 0.2f;
  static constexpr int kRatingCount = 7;
  static constexpr float kRatingStep = 14.0f;
  static constexpr float kRatingContentHeight = 84.0f;

  // Public for createAndInit; build it with create().
  BasecampHomeMonsterBox() = default;
  bool init() override;
  static BasecampHomeMonsterBox* create();

  void callback_allTouchEnable(bool enabled) override;
  void callback_network(int requestId, int subId) override;
  void callback_twoFrameLayer(int op, int value, engine::Node* node) override;
  void moveOutEnd() override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  // Shows the card's monster on the pages and marks the card.
  void setShowMonster(MonsterBox* card);
  void setMonsterInfo();
  void setMonsterSkillInfo();
  // The rune page stays empty here.
  void setMonsterRuneInfo();
  // One stat row of the information page: 0 HP, 1 attack, 2 speed.
  void makeStatTextBox(int row, MonsterBox* card);
  // The lock picture that matches the shown monster.
  void setMonsterLockButton();
  // The buttons' actions, by tag.
  void setMonsterInfoLayerType(int tag);
  void openMonsterInfoBox(bool open);

  // The skill name's level suffix: "(LV.3)", "(LV.MAX)" at the skill's highest level,
  // nothing for skills of grade 3.
  static std::string skillLevelSuffix(int level, int maxLevel, int grade);

  // --- what tests read -----------------------------------------------------------------
  const UserMonster* getShownMonster() const;
  int getShownSeq() const { return m_shownSeq; }
  MonsterBox* getChosenCard() const { return m_chosenCard.get(); }
  MonsterBox* getInfoCard() const { return m_infoCard; }
  engine::MenuItemSprite* getButton(int tag) const;
  engine::Node* getPage(int page) const;
  engine::Sprite* getLockedPicture() const { return m_lockedPicture; }
  engine::Sprite* getUnlockedPicture() const { return m_unlockedPicture; }
  engine::Sprite* getArrow() const { return m_arrow; }
  engine::SkeletonAnimation* getFigure() const { return m_figure; }
  ScrollLayer* getRatingScroll() const { return m_ratingScroll; }
  bool isPanelOpen() const { return m_panelOpen; }

 private:
  // Where the pages' layout starts, in the page panel.
  engine::Vec2 basePoint() const;
  void menuButtonClicked(engine::Ref* sender);

  int m_shownSeq = 0;
  int m_shownRow = 0;
  // The list may drop its cards on a redraw.
  engine::RefPtr<MonsterBox> m_chosenCard;
  MonsterBox* m_infoCard = nullptr;
  engine::SkeletonAnimation* m_figure = nullptr;
  engine::Sprite* m_arrow = nullptr;
  engine::SkeletonAnimation* m_arrowGlow = nullptr;
  std::array<engine::Node*, kPageCount> m_pages{};
  std::array<engine::MenuItemSprite*, kButtonCount> m_buttons{};
  engine::Sprite* m_lockedPicture = nullptr;
  engine::Sprite* m_unlockedPicture = nullptr;
  ScrollLayer* m_ratingScroll = nullptr;
  bool m_panelOpen = false;
};
