#pragma once
// The three tabs over a list panel of the arena and guild screens: a "tab_on" sprite
// with its caption (tags 0-2) under a "tab_off" sprite (tags 3-5) for each tab; the
// chosen tab's "tab_off" hides so that its "tab_on" shows, its caption darkened.
namespace engine {
class Node;
}

namespace ListTabs {

constexpr int kCount = 3;
constexpr int kOffTag = 3;
constexpr int kCaptionTag = 6;

// The tabs with the UI texts `captions` on `panel`.
void add(engine::Node* panel, const int (&captions)[kCount]);
// Shows `tab` as the chosen one.
void show(engine::Node* panel, int tab);

}  // namespace ListTabs
