#pragma once
// The character of a full-screen window: the portrait of one of the event scripts the
// window registers, picked at random and, where it can be, another one than last time.
#include <vector>

#include "engine/scene/Layer.h"
#include "world/EventPortrait.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class EnterEventLayer : public engine::Layer {
 public:
  // Public for createAndInit; build it with create().
  EnterEventLayer() = default;
  bool init() override;
  // Hidden, with touch off.
  static EnterEventLayer* create();

  // Registers the event when the event table holds it.
  bool regEventID(int eventId);
  // Shows the first row's portrait of a registered event other than the one drawn
  // last; false when nothing could be shown.
  bool drawEvent();
  // The portrait stands alone: the box stays hidden whatever is asked.
  void setScriptBoxVisible(bool) {}

  bool onTouchBegan(engine::Touch*) override { return false; }

  const std::vector<int>& getEventIds() const { return m_eventIds; }
  // The event of the portrait drawn last, 0 none.
  int getShownEventId() const { return m_shownEventId; }
  const EventPortrait& getSpeaker() const { return m_speaker; }

 private:
  engine::Layer* m_content = nullptr;
  engine::Sprite* m_scriptBox = nullptr;
  EventPortrait m_speaker;
  std::vector<int> m_eventIds;
  int m_shownEventId = 0;
};
