#pragma once
// The one event-script (dialogue) layer. It moves onto the screen that plays a script
// and keeps that screen's touch off while it is attached. This is the part the screen
// framework relies on: attaching, detaching, and whether a script plays.
#include "engine/scene/Layer.h"

class EventLayerDelegate;

class EventLayer : public engine::Layer {
 public:
  static EventLayer* pEventLayer;
  static EventLayer* sharedDirector();

  // Starts the script of that event-table id; false for an unknown id. Id 0 ends the
  // running script and tells the delegate which one ended.
  bool setEventID(int eventId);
  // True from a successful setEventID until the script ends.
  bool isEventPlaying() const { return m_playingEventId != 0; }

  // Moves onto `layer` at `zOrder`: the layer's touch goes off (for a CommonScene its
  // current layer's, or its own without one), this layer's comes on, the top bar is
  // made untouchable and `delegate` (not owned) hears of the script's end.
  void addTo(engine::Node* layer, EventLayerDelegate* delegate, int zOrder);
  // Undoes addTo; without a parent it does nothing.
  void removeUI();

 private:
  EventLayer() = default;
  bool init() override;
  static void setParentTouch(engine::Node* parent, bool enabled);

  EventLayerDelegate* m_delegate = nullptr;
  int m_playingEventId = 0;
};
