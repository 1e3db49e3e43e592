#pragma once
// The panel that slides in beside an island's view or the special-area list and lists
// the dungeons of one area. Creating it opens the battle context of its battle type (0
// an island area, 3 a special area). Above the boxes it shows the selected team page;
// tapping an enterable box hands over to the helping-friend choice.
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "framework/CommonLayer.h"
#include "world/TopBarTouchHold.h"
#include "framework/CommonPopupCallLayer.h"

namespace engine {
class Menu;
class MenuItem;
class Ref;
class Sprite;
class Touch;
}  // namespace engine
class DungeonBox;
class MonsterBox;
class ScrollLayer;
struct DungeonData;

class DungeonSelectLayer : public CommonLayer, public CommonPopupCallLayer {
 public:
  static constexpr int kCancelTag = 0;
  static constexpr int kTeamTag = 1;
  static constexpr int kDropCloseTag = 2;
  static constexpr int kDropTitleText = 68;
  static constexpr int kNoLeaderText = 121;
  static constexpr int kPartnerAppText = 256;
  static constexpr int kZOrder = 11;

  // `battleType` 0 or 3; `side` 0 the left edge, otherwise the right edge.
  static DungeonSelectLayer* create(int battleType, int side);

  void callback_PopupButton(int kind, int tag) override;
  void callback_allTouchEnable(bool enabled) override;
  virtual void drawDungeonList();
  virtual void createDropInfoFrame(const DungeonData* data);
  virtual void menuButtonClicked(engine::Ref* sender);
  virtual void updateSelectParty();

  void onEnter() override;
  void onExit() override;
  void activity(int zOrder) override;
  void close() override;
  void setTouchEnabled(bool enabled) override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  void moveMainFrame(bool in, float delay);

  int getBattleType() const { return m_battleType; }
  int getSide() const { return m_side; }
  engine::Sprite* getFrame() const { return m_frame.get(); }
  engine::MenuItem* getCancelButton() const { return m_cancelButton.get(); }
  engine::MenuItem* getTeamButton() const { return m_teamButton.get(); }
  ScrollLayer* getDungeonScroller() const { return m_scroller.get(); }
  const std::vector<engine::RefPtr<DungeonBox>>& getBoxes() const { return m_boxes; }
  const std::vector<engine::RefPtr<MonsterBox>>& getPartyCards() const { return m_partyCards; }
  const std::string& getPartnerUrl() const { return m_partnerUrl; }
  engine::Sprite* getDropInfoFrame() const { return m_dropFrame.get(); }
  ScrollLayer* getDropInfoScroller() const { return m_dropScroller.get(); }
  engine::MenuItem* getDropCloseButton() const { return m_dropClose.get(); }

 protected:
  DungeonSelectLayer();
  ~DungeonSelectLayer() override;
  virtual bool init(int battleType, int side);
  // A tap on `box` at `point` (the box's space), after the list has found it.
  virtual void tapBox(DungeonBox* box, const engine::Vec2& point);
  // On the box's drop-information button its drops, on its boss card the boss's
  // detail; false when the point is on neither.
  bool showBoxInfo(DungeonBox* box, const engine::Vec2& point);
  // The stamina button of the top bar, pressed for the player: it offers the refill.
  static void offerStaminaRefill();
  // False, with the no-leader message, when the selected team page has no leader.
  bool selectedPageHasLeader();

 private:
  bool init() override { return CommonLayer::init(); }
  // The dungeons the list shows, in order.
  std::vector<DungeonData> listedDungeons() const;
  void enterDungeon(const DungeonBox* box);
  void closeDropInfo();
  void tapDropInfo(const engine::Vec2& point);

  int m_battleType = 0;
  int m_side = 0;
  TopBarTouchHold m_topBarHold;
  engine::RefPtr<engine::Sprite> m_frame;
  engine::RefPtr<engine::Menu> m_buttonMenu;
  engine::RefPtr<engine::MenuItem> m_cancelButton;
  engine::RefPtr<engine::MenuItem> m_teamButton;
  engine::RefPtr<ScrollLayer> m_scroller;
  std::vector<engine::RefPtr<DungeonBox>> m_boxes;
  std::vector<engine::RefPtr<MonsterBox>> m_partyCards;
  int m_dungeonCount = 0;
  std::string m_partnerUrl;
  engine::RefPtr<engine::Sprite> m_dropFrame;
  engine::RefPtr<ScrollLayer> m_dropScroller;
  engine::RefPtr<engine::Menu> m_dropMenu;
  engine::RefPtr<engine::MenuItem> m_dropClose;
};
