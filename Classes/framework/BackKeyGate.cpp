/*
 * The two global checks come before the null test, so they also hold back a caller without a
 * layer.
 */
#include "framework/BackKeyGate.h"

#include "engine/scene/Layer.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/PopupManager.h"

bool keyBackClickedEnable(const engine::Layer* layer) {
  if (DataLoadingIndicate::getInstance()->getDataLoading()) return false;
  if (!PopupManager::sharedDirector()->isPopupEmpty()) return false;
  if (!layer) return true;
  return layer->isTouchEnabled() && layer->isVisible();
}
