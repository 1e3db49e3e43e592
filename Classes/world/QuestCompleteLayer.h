#pragma once
// The full-screen banner of a handed-in quest, closed by its confirm button. While it
// is on the stage the top bar is untouchable.
#include <vector>

#include "framework/CommonLayer.h"

namespace engine {
class LayerColor;
class Menu;
class Node;
class Ref;
}  // namespace engine

class QuestCompleteLayer : public CommonLayer {
 public:
  // Public for createAndInit; build it with create().
  QuestCompleteLayer() = default;
  static QuestCompleteLayer* create();

  // Builds the banner of the quest; false (and the layer leaves) when the quest table
  // lacks it.
  bool setQuestID(int questId);
  void menuButtonClicked(engine::Ref* sender);
  void setTouchEnabled(bool enabled) override;
  void onEnter() override;
  void onExit() override;

  int getQuestId() const { return m_questId; }
  engine::Menu* getMenu() const { return m_menu; }
  // The reward boxes shown, first reward first.
  const std::vector<engine::Node*>& getRewardBoxes() const { return m_rewardBoxes; }

 private:
  int m_questId = 0;
  engine::LayerColor* m_dim = nullptr;
  engine::Menu* m_menu = nullptr;
  std::vector<engine::Node*> m_rewardBoxes;
};
