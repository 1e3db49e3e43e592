/*
 * Lets m_held drop repeated calls, so pushes and pops on the shared top bar alternate.
 */
#include "world/TopBarTouchHold.h"

#include "framework/MenuTopUi.h"

void TopBarTouchHold::hold() {
  if (m_held) return;
  m_held = true;
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void TopBarTouchHold::release() {
  if (!m_held) return;
  m_held = false;
  MenuTopUi::sharedDirector()->popTouchDisable();
}
