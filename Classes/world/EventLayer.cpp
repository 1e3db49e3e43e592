#include "world/EventLayer.h"

#include "core/DataSheet.h"
#include "core/TableLookup.h"
#include "framework/CommonScene.h"
#include "framework/MenuTopUi.h"
#include "framework/Reparent.h"
#include "world/EventLayerDelegate.h"

EventLayer* EventLayer::pEventLayer = nullptr;

EventLayer* EventLayer::sharedDirector() {
  if (!pEventLayer) {
    // Lives for the whole run.
    pEventLayer = new EventLayer();
    pEventLayer->init();
  }
  return pEventLayer;
}

bool EventLayer::init() { return Layer::init(); }

bool EventLayer::setEventID(int eventId) {
  if (eventId == 0) {
    const int ended = m_playingEventId;
    m_playingEventId = 0;
    if (ended != 0 && m_delegate) m_delegate->notifyEventEnd(ended);
    return true;
  }
  if (!findTableRow(DataSheet::getInstance()->m_eventDataMap, eventId)) return false;
  m_playingEventId = eventId;
  return true;
}

void EventLayer::setParentTouch(engine::Node* parent, bool enabled) {
  if (auto* scene = dynamic_cast<CommonScene*>(parent)) {
    if (CommonLayer* current = scene->getCurrentLayer()) {
      current->setTouchEnabled(enabled);
    } else {
      scene->setTouchEnabled(enabled);
    }
  } else if (auto* layer = dynamic_cast<engine::Layer*>(parent)) {
    layer->setTouchEnabled(enabled);
  }
}

void EventLayer::addTo(engine::Node* layer, EventLayerDelegate* delegate, int zOrder) {
  if (!layer) return;
  const bool wasAttached = getParent() != nullptr;
  reparentNode(this, layer, zOrder);
  setParentTouch(layer, false);
  setTouchEnabled(true);
  // One raise per attachment, so one removeUI always balances it.
  if (!wasAttached) MenuTopUi::sharedDirector()->pushTouchDisable();
  m_delegate = delegate;
}

void EventLayer::removeUI() {
  engine::Node* parent = getParent();
  if (!parent) return;
  setParentTouch(parent, true);
  removeFromParentAndCleanup(false);
  MenuTopUi::sharedDirector()->popTouchDisable();
}
