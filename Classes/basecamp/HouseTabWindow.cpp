/*
 * Lets a tab window pass touch on to the shared monster list, and on closing detaches list and
 * window before sliding the house back in.
 */
#include "basecamp/HouseTabWindow.h"

#include "basecamp/Basecamp_Home.h"
#include "basecamp/MonsterInvenLayer.h"
#include "engine/base/RefPtr.h"
#include "framework/CommonTwoFrameLayer.h"

void HouseTabWindow::setListTouchEnabled(bool enabled) {
  if (MonsterInvenLayer::pSingleton && MonsterInvenLayer::pSingleton->getParent())
    MonsterInvenLayer::pSingleton->setTouchEnabled(enabled);
}

void HouseTabWindow::leave(CommonTwoFrameLayer* window) {
  // Fetched before anything is removed, and retained so the removals cannot free it.
  engine::RefPtr<Basecamp_Home> house(dynamic_cast<Basecamp_Home*>(window->getPreviousLayer()));
  if (MonsterInvenLayer::pSingleton) MonsterInvenLayer::pSingleton->removeFromParent();
  window->removeFromParent();
  if (house) house->comeIn();
}
