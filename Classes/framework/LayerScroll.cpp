/*
 * Passes a given node to the marquee base, both at creation and when it is replaced later.
 */
#include "framework/LayerScroll.h"

LayerScroll* LayerScroll::create(engine::Node* layer, float boxWidth) {
  auto* holder = new LayerScroll();
  const bool ready = holder->init();
  if (ready) holder->setLayer(layer, boxWidth);
  return engine::autoreleasedOrNull(holder, ready);
}

void LayerScroll::setLayer(engine::Node* layer, float boxWidth) { hold(layer, boxWidth); }
