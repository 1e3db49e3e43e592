#pragma once
// What the monster house's two-panel tab windows share: each holds the shared monster
// list in its right half while it is open, and gives the screen back to the house when
// it has slid out.
class CommonTwoFrameLayer;

namespace HouseTabWindow {

// The list's touch follows the window's while the list is in a window.
void setListTouchEnabled(bool enabled);
// `window` has slid out: the list leaves it, it leaves the stage and the house under it
// slides back in.
void leave(CommonTwoFrameLayer* window);

}  // namespace HouseTabWindow
