#pragma once
// The arena's current ranking, slid in by the arena window for its ranking button: the
// season countdown and the player's record on the left, the ranking rows (place, leader
// monster, level, nickname, rating, tier badge) and the player's ranking line on the
// right. A tap on a row's leader opens its summary. Last season's ranking derives from
// it and shows that season's rows and record without a countdown.
#include "framework/CommonPopupCallLayer.h"
#include "framework/CommonTwoFrameLayer.h"
#include "modes/ArenaScreen.h"
#include "modes/GuildScreen.h"

class ScrollLayer;
struct ArenaRank;
struct ArenaRankInfo;
namespace engine {
class Label;
class Layer;
class Node;
class Sprite;
class Touch;
}  // namespace engine

class Basecamp_ArenaRanking : public CommonTwoFrameLayer, public CommonPopupCallLayer {
 public:
  static constexpr float kRowHeight = 68.0f;
  static constexpr int kSummaryZOrder = 10;
  // The leader card's square in a row.
  static constexpr float kLeaderX = 66.0f;
  static constexpr float kLeaderY = 2.0f;
  static constexpr float kLeaderSide = 50.0f;

  // Public for createAndInit; build it with create().
  Basecamp_ArenaRanking() = default;
  static Basecamp_ArenaRanking* create();

  bool init() override;
  void callback_allTouchEnable(bool enabled) override;
  virtual void drawTimePanel();
  virtual void drawRankRecordBox();
  virtual engine::Node* makeTitleBar(float width);
  virtual void drawRank();
  void update(float dt) override;
  void moveOutEnd() override;
  void onExit() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;

  engine::Node* getRankBox(ArenaRank* row);

  ScrollLayer* getScrollList() const { return m_window.scrollList; }
  engine::Sprite* getListPanel() const { return m_window.listPanel; }
  engine::Label* getTimeLabel() const { return m_timeLabel; }
  engine::Node* getInfoLayer() const { return m_window.infoLayer; }

 protected:
  // The record box and the rows of `ranking`.
  void drawRecordBoxOf(const ArenaRankInfo& ranking);
  void drawRankOf(ArenaRankInfo& ranking);

  GuildScreen::ListWindow m_window;
  engine::Label* m_timeLabel = nullptr;

 private:
  GuildScreen::ListTouch m_listTouch;
};
