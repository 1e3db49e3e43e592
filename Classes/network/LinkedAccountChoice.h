#pragma once
// The player's answer to the offer to load the game account linked to the platform
// account (popup kind 31) and the notice that follows (kind 32), the same on every
// title scene.
#include <functional>

class CommonPopupCallLayer;

namespace LinkedAccountChoice {

// Acts on a button of popup kind 31 or 32 and returns true; false for other kinds.
// Either way the user data and the loaded data are cleared. Loading (kind 31, tag 0)
// stores the linked account's id and password as this device's account and opens
// kind 32 for `asker` with its nickname and level; refusing (any other tag) keeps in
// the game state that the link was refused, then `goOn` continues the start, as any
// button of kind 32 does.
bool answer(CommonPopupCallLayer* asker, int kind, int tag, const std::function<void()>& goOn);

}  // namespace LinkedAccountChoice
