/*
 * Presses one fixed button on the current popup when its kind is one the host knows: the kind
 * selects a tag, the tag selects the menu item, and the popup's own buttonClick does the rest. A
 * popup left unanswered can instead be described by its kind and first text.
 */
#include "PopupAnswers.h"

#include <algorithm>

#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "framework/CommonPopup.h"
#include "framework/PopupManager.h"

namespace {

// The answer the host gives to a kind, or -1.
int answerTag(PopupType kind) {
  switch (kind) {
    case PopupType_PlatformDataLoad:
      return kPopupTagYes;  // load the linked account
    case PopupType_PlatformDataLoadGameRestart:
      return 0;  // its only button
    default:
      // Tag 0 is a real button, so "no answer" has to be negative.
      return -1;
  }
}

const engine::Label* firstText(const engine::Node& node) {
  for (const engine::Node* child : node.getChildren()) {
    if (auto* label = dynamic_cast<const engine::Label*>(child);
        label && !label->getString().empty()) {
      return label;
    }
    // Depth first: an earlier child's whole subtree is tried before the next child.
    if (const engine::Label* found = firstText(*child)) return found;
  }
  return nullptr;
}

}  // namespace

bool answerStartFlowPopup() {
  CommonPopup* popup = PopupManager::sharedDirector()->currentPopup();
  // A popup that takes no touch yet is left alone; the caller may ask again on a later frame.
  if (!popup || !popup->isTouchEnabled() || !popup->getMenu()) return false;
  const int tag = answerTag(popup->getKind());
  if (tag < 0) return false;
  auto* button = dynamic_cast<engine::MenuItem*>(popup->getMenu()->getChildByTag(tag));
  if (!button) return false;
  popup->buttonClick(button);
  return true;
}

std::string describePopup(const CommonPopup& popup) {
  std::string text = "kind " + std::to_string(popup.getKind());
  if (const engine::Label* label = firstText(popup)) {
    std::string message = label->getString();
    std::replace(message.begin(), message.end(), '\n', ' ');
    text += ": \"" + message + "\"";
  }
  return text;
}
