#pragma once
// The detail box of one of the player's quests, opened from a row of the quest list or
// from a window's quest mark: the quest's goal, progress and rewards, and either "move"
// (a story quest: to the world map, aimed at the quest's area or dungeon) or "complete"
// (a daily quest: claims its reward). While it is on the stage the top bar is
// untouchable; it closes itself when it becomes the current window again after the
// quest-complete banner.
#include "framework/CommonLayer.h"
#include "framework/CommonPopupCallLayer.h"
#include "world/TopBarTouchHold.h"

class HighLightLayer;
namespace engine {
class Menu;
class MenuItemSprite;
class Ref;
class Sprite;
}  // namespace engine

class QuestDetailBox : public CommonLayer, public CommonPopupCallLayer {
 public:
  enum Button { Button_Close = 0, Button_Move = 1, Button_Complete = 2 };
  static constexpr int kQuestRewardRequest = 54;
  static constexpr float kScaleSeconds = 0.2f;

  // Public for createAndInit; build it with create().
  QuestDetailBox() = default;
  // Null when the quest is not among the player's quests or not in the quest table.
  // `row` is the list row it was opened from (null from a quest mark).
  static QuestDetailBox* create(int questId, engine::Node* row);

  void menuButtonClicked(engine::Ref* sender);
  void callback_network(int requestId, int subId) override;
  void close() override;
  void reActivity() override;
  bool keyBackClicked() override;
  void callback_allTouchEnable(bool enabled) override;
  void setTouchEnabled(bool enabled) override;
  void onEnter() override;
  void onExit() override;

  int getQuestId() const { return m_questId; }
  engine::Sprite* getPopup() const { return m_popup; }
  engine::MenuItemSprite* getButton(int tag) const;
  // The progress text, "count/target".
  const std::string& getProgressText() const { return m_progressText; }
  // The focus circle on the box's button while the first story quests run; else null.
  HighLightLayer* getFocus() const { return m_focus; }

 private:
  bool build(int questId, engine::Node* row);
  void addButton(int tag, const char* textPicture, const engine::Vec2& at);

  int m_questId = 0;
  engine::Node* m_row = nullptr;  // the list holds it while the box is open
  engine::Sprite* m_popup = nullptr;
  engine::Menu* m_menu = nullptr;
  std::string m_progressText;
  HighLightLayer* m_focus = nullptr;
  TopBarTouchHold m_topBarHold;
};
