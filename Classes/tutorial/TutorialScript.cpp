/*
 * Hands the script to the shared EventLayer, or reports its end itself when there is no parent or
 * setEventID() refuses.
 */
#include "tutorial/TutorialScript.h"

#include "world/EventLayer.h"
#include "world/EventLayerDelegate.h"

namespace TutorialScript {

void play(int eventId, engine::Node* parent, EventLayerDelegate* delegate) {
  EventLayer* events = EventLayer::sharedDirector();
  if (parent && events->setEventID(eventId)) {
    events->addTo(parent, delegate, kZOrder);
  } else {
    delegate->notifyEventEnd(eventId);
  }
}

}  // namespace TutorialScript
