/*
 * Puts a dimmed layer over the owner, with a frame in its middle and a menu for buttons. The frame
 * and the menu are children of dim_, so they share its scale and go when it is removed. The
 * constructor builds all three, and addButton then places buttons relative to the frame.
 */
#include "basecamp/GotchaPopupFrame.h"

#include "core/GameUtil.h"
#include "engine/director/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kDesignWidth = 640.0f;
constexpr engine::GLubyte kDimOpacity = 128;
constexpr int kMenuZOrder = 2;

}  // namespace

GotchaPopupFrame::GotchaPopupFrame(engine::Node* owner, const std::string& frameName,
                                   float frameWidth) {
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  // The width is fixed and the height follows the window's shape, so a single scale fills the
  // screen: a window of 1280 by 1920 gives 640 by 960 at scale 2.
  const engine::Size size(kDesignWidth, kDesignWidth * win.height / win.width);
  dim_ = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimOpacity), size.width, size.height);
  dim_->setScale(win.width / kDesignWidth);
  dim_->setAnchorPoint({0.0f, 0.0f});
  dim_->setPosition(0, 0);
  owner->addChild(dim_);
  frame_ = GameUtil::makeFrame(frameName, frameWidth, true);
  frame_->setPosition(size.width / 2, size.height / 2);
  dim_->addChild(frame_);
  menu_ = engine::Menu::create();
  menu_->setPosition(0, 0);
  dim_->addChild(menu_, kMenuZOrder);
}

engine::MenuItemSprite* GotchaPopupFrame::addButton(const std::string& picture, bool localised,
                                                    const engine::Vec2& offset, int tag,
                                                    const engine::MenuItem::Callback& callback) {
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  engine::Sprite* disabled = nullptr;
  GameUtil::createButton(localised ? GameUtil::getFileName2MultiLanguage(picture.c_str()) : picture,
                         "", &normal, &pressed, &disabled);
  auto* button = engine::MenuItemSprite::create(normal, pressed, disabled, callback);
  // The menu sits at the origin of dim_, so frame coordinates hold in it unchanged. With the frame
  // at (320, 480), an offset of (200, -100) puts the button at (520, 380).
  button->setPosition(frame_->getPosition() + offset);
  menu_->addChild(button, 0, tag);
  return button;
}
