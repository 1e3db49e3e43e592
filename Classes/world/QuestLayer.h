#pragma once
// The quest list board: one row per running or done quest of the player, in quest-id
// order, each with its character, name, goal and rewards; daily quests count down
// their time left and leave the open list when it runs out. A tapped row opens its
// quest's detail box.
#include <vector>

#include "framework/CommonFrame2Layer.h"
#include "framework/CommonPopupCallLayer.h"

class ScrollLayer;
struct QuestDetailInfo;

class QuestLayer : public CommonFrame2Layer, public CommonPopupCallLayer {
 public:
  static constexpr float kRowHeight = 88.0f;
  static constexpr float kListWidth = 505.0f;
  static constexpr float kListHeight = 255.0f;
  // Tags inside a row.
  static constexpr int kHighlightTag = 0;
  static constexpr int kMarkerTag = 1;
  static constexpr int kTimeTag = 2;

  // Public for createAndInit; build it with create().
  QuestLayer() = default;
  static QuestLayer* create();

  bool init() override;
  void drawFrame() override;
  // One row, tagged with the quest id; null for a quest neither running nor done, or
  // one the quest table lacks.
  engine::Node* getQuestBox(const QuestDetailInfo* quest);
  // Drops the rows of quests that left the player's list, marks daily quests that are
  // now done, and lays the rows out again.
  void updateQuestList();
  void update(float dt) override;
  void reActivity() override;
  bool onTouchBegan(engine::Touch* touch) override;
  void onTouchMoved(engine::Touch* touch) override;
  void onTouchEnded(engine::Touch* touch) override;
  void callback_allTouchEnable(bool enabled) override;

  ScrollLayer* getScrollLayer() const { return m_scroll; }
  // The rows in list order.
  const std::vector<engine::Node*>& getRows() const { return m_rows; }

 private:
  struct Countdown {
    engine::Node* row;
    int seconds;  // as the list opened
  };

  void layOut();
  void showDoneMarker(engine::Node* row);
  static std::string clockText(int seconds);

  long long m_openedAt = 0;
  ScrollLayer* m_scroll = nullptr;
  std::vector<engine::Node*> m_rows;
  std::vector<Countdown> m_countdowns;
};
