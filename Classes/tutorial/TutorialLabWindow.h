#pragma once
// What the tutorial's fusion and enchant windows share: at the window's tutorial step, a
// help script when the window has slid in while its quest runs, and another after each
// reply once the quest is done. The scripts end through the window's own end handling.
#include "core/GameData.h"
#include "framework/CommonScene.h"
#include "tutorial/TutorialScript.h"
#include "tutorial/TutorialStep.h"

template <class Window>
class TutorialLabWindow : public Window {
 public:
  void comeInEnd() override {
    Window::comeInEnd();
    playAt(kQuestRunning, m_slidInEvent);
  }

  void callback_network(int requestId, int subId) override {
    Window::callback_network(requestId, subId);
    playAt(kQuestDone, m_questDoneEvent);
  }

 protected:
  TutorialLabWindow(int step, int questId, int slidInEvent, int questDoneEvent)
      : m_step(step),
        m_questId(questId),
        m_slidInEvent(slidInEvent),
        m_questDoneEvent(questDoneEvent) {}

 private:
  static constexpr int kQuestRunning = 1;
  static constexpr int kQuestDone = 2;

  void playAt(int progress, int eventId) {
    if (GameData::sharedDirector()->tutorialStep != m_step ||
        !TutorialStep::questAt(m_questId, progress, progress)) {
      return;
    }
    TutorialScript::play(eventId, CommonLayer::getRunningScene(), this);
  }

  const int m_step;
  const int m_questId;
  const int m_slidInEvent;
  const int m_questDoneEvent;
};
