/*
 * Draws a row of tabs as pairs of sprites in the same place, shows the chosen one by hiding its
 * cover, and finds the tab under a touch. add must run before show and at, which look the sprites
 * up by tag without a null check. The tags depend on `count`, so the same count has to go to all
 * three functions.
 */
#include "modes/ListTabs.h"

#include "core/GameUtil.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "modes/GuildScreen.h"

namespace ListTabs {

namespace {
constexpr float kFirstTabX = 46.0f;
constexpr float kTabStep = 68.0f;
constexpr float kTabY = 316.0f;
const engine::Color3B kChosenCaption(10, 26, 65);
const engine::Color3B kCaption(255, 255, 255);
}  // namespace

void add(engine::Node* panel, const int* captions, int count) {
  for (int tab = 0; tab < count; ++tab) {
    const float x = kFirstTabX + tab * kTabStep;
    engine::Sprite* on = engine::Sprite::create("tab_on.png");
    on->setPosition(x, kTabY);
    panel->addChild(on, 0, tab);
    const engine::Size size = on->getContentSize();
    engine::Label* caption = GuildScreen::addLabel(on, GuildScreen::ui(captions[tab]), 12.0f,
                                                   {size.width / 2, size.height / 2}, {0.5f, 0.5f});
    // With two tabs the "on" sprites have tags 0 and 1, the covers 2 and 3, and the captions 4 and
    // 5.
    caption->setTag(2 * count + tab);
    caption->setLocalZOrder(1);
    GameUtil::setScale2Width(caption, size.width - 10.0f);
    engine::Sprite* off = engine::Sprite::create("tab_off.png");
    off->setPosition(x, kTabY);
    panel->addChild(off, 0, count + tab);
  }
}

void show(engine::Node* panel, int tab, int count) {
  for (int n = 0; n < count; ++n) {
    // A `tab` outside the range, such as -1, leaves every tab covered.
    panel->getChildByTag(count + n)->setVisible(n != tab);
    panel->getChildByTag(n)
        ->getChildByTag(2 * count + n)
        ->setColor(n == tab ? kChosenCaption : kCaption);
  }
}

int at(const engine::Node* panel, const engine::Vec2& worldPoint, int count) {
  const engine::Vec2 local = panel->convertToNodeSpace(worldPoint);
  for (int tab = 0; tab < count; ++tab) {
    if (panel->getChildByTag(tab)->getBoundingBox().containsPoint(local)) return tab;
  }
  return -1;
}

}  // namespace ListTabs
