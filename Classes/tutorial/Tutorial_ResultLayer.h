#pragma once
// The result window of the tutorial battle: the normal result, whose buttons lead back
// to the tutorial dungeon or the tutorial hub. After the first dungeon's clear it plays
// a script and points at the home button.
#include "battle/ResultLayer.h"
#include "engine/base/RefPtr.h"
#include "tutorial/TutorialCircle.h"

namespace engine {
class Sprite;
}

class Tutorial_ResultLayer : public ResultLayer {
 public:
  static constexpr int kHomeScript = 5008;
  static constexpr float kLoseButtonGap = 80.0f;

  // `type` 0 win, 1 lose, 2 dungeon clear. Null when the set-up fails.
  static Tutorial_ResultLayer* create(int type, bool firstClear);

  void notifyEventEnd(int eventId) override;
  void setWinFrame() override;
  void setLoseFrame() override;
  void setClearFrame() override;
  void menuButtonClicked(engine::Ref* sender) override;
  void goHome(bool afterWin) override;
  void goWorldMap(bool afterWin) override;
  void dungeonClearEvent() override;
  void dungeonClearEnd() override;
  // Back to the tutorial hub: enter state 1 after a win (`afterWin`), 2 otherwise.
  void goTuto(bool afterWin);

  const TutorialCircle& getCircle() const { return m_circle; }
  engine::Sprite* getArrow() const { return m_arrow.get(); }

 private:
  Tutorial_ResultLayer() = default;

  TutorialCircle m_circle;
  engine::RefPtr<engine::Sprite> m_arrow;
};
