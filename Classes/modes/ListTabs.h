#pragma once
// The tabs over a list panel of the arena and guild screens, 68 apart from x 46: a
// "tab_on" sprite with its caption (tags 0.. and 2 * count + n) under a "tab_off"
// sprite (tags count + n) for each tab; the chosen tab's "tab_off" hides so that its
// "tab_on" shows, its caption darkened. Most lists have three tabs.
#include "engine/base/Types.h"

namespace engine {
class Node;
}

namespace ListTabs {

constexpr int kCount = 3;
constexpr int kOffTag = 3;
constexpr int kCaptionTag = 6;

// `count` tabs with the UI texts `captions` on `panel`.
void add(engine::Node* panel, const int* captions, int count);
template <int Count>
void add(engine::Node* panel, const int (&captions)[Count]) {
  add(panel, captions, Count);
}
// Shows `tab` of `count` as the chosen one.
void show(engine::Node* panel, int tab, int count = kCount);
// The tab of `count` whose "tab_on" sprite holds the world point; -1 for none.
int at(const engine::Node* panel, const engine::Vec2& worldPoint, int count = kCount);

}  // namespace ListTabs
