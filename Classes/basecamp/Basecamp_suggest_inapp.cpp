/*
 * Builds a popup that offers one package and hands the outcome back through suggestInappChoice in
 * the game state. init chooses the package and tags the picture with its index; a touch released
 * on the picture copies that tag into the game state, while the close button writes -1, and both
 * then close the popup. The touch block pushed in onEnter is popped in onExit, so the two must
 * stay paired.
 */
#include "basecamp/Basecamp_suggest_inapp.h"

#include <cstdlib>
#include <vector>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundManager.h"
#include "engine/input/Touch.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/LanguageFont.h"
#include "framework/MenuTopUi.h"

namespace {

constexpr int kButtonSound = 20;
constexpr int kCloseTag = 0;
constexpr int kStarter = 0;
const char* const kPictures[4] = {"suggest_starter_popup.png", "suggest_daily_popup.png",
                                  "suggest_weekly_popup.png", "suggest_month_popup.png"};
// Indexed by package like kPictures, so both tables must keep the same order: package 0 is priced
// as product 10, package 2 as product 8.
const int kProducts[4] = {10, 7, 8, 9};

// The static sits inside the function so it is constructed on first use, whatever order other
// static objects are initialised in.
Basecamp_suggest_inapp::Random& generatorSlot() {
  static Basecamp_suggest_inapp::Random generator;
  return generator;
}

long pick() { return generatorSlot() ? generatorSlot()() : lrand48(); }

}  // namespace

void Basecamp_suggest_inapp::setRandom(Random generator) { generatorSlot() = std::move(generator); }

Basecamp_suggest_inapp* Basecamp_suggest_inapp::create() {
  return engine::createAndInit<Basecamp_suggest_inapp>();
}

bool Basecamp_suggest_inapp::init() {
  if (!CommonFrameLayer::init(nullptr, engine::Color3B(255, 255, 255))) return false;
  m_background->setVisible(false);
  setCommonCloseButton(false);
  m_menu->setLocalZOrder(1);
  // Reset before anything can fail, so the choice reads -1 even when init returns false below.
  m_pGameData->suggestInappChoice = -1;
  const float w = m_designSize.width;
  const float h = m_designSize.height;
  m_contentLayer->addChild(engine::LayerColor::create(engine::Color4B(0, 0, 0, 128), w, h), -1);

  const UserInfo& user = m_pGameData->userInfo;
  int offered = -1;
  if (user.getPkgBuyEnableRemainDay(0) <= 0) {
    offered = kStarter;
  } else {
    std::vector<int> open;
    for (int package = 1; package <= 3; ++package) {
      if (user.getPkgBuyEnableRemainDay(package) < 1) open.push_back(package);
    }
    // With the starter pack and all three packages ruled out there is nothing to show; m_offer is
    // still null at this point.
    if (open.empty()) return false;
    const long draw = pick();
    // The sign is dropped because % keeps it and a negative index would fall outside the list.
    // With open = {1, 3}, a draw of -5 becomes 5, 5 % 2 is 1, and package 3 is offered.
    offered = open[static_cast<size_t>((draw < 0 ? -draw : draw) % static_cast<long>(open.size()))];
  }
  m_offer = engine::Sprite::create(GameUtil::getFileName2MultiLanguage(kPictures[offered]));
  m_offer->setPosition(w / 2, h / 2);
  m_offer->setTag(offered);
  m_contentLayer->addChild(m_offer);
  engine::Label* price = engine::Label::createWithTTF(GameUtil::getInappPrice(kProducts[offered]),
                                                      currentLanguageFont(), 14);
  price->setAnchorPoint({0.5f, 0.5f});
  // Measured in the picture's own space, since the label is its child and moves with it.
  price->setPosition(138, 87);
  m_offer->addChild(price);

  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton("icon_close.png", "", &normal, &pressed, nullptr);
  auto* close = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  close->setPosition(w / 2 + 238, h / 2 + 72);
  m_menu->addChild(close, 0, kCloseTag);
  return true;
}

void Basecamp_suggest_inapp::onEnter() {
  CommonFrameLayer::onEnter();
  MenuTopUi::sharedDirector()->pushTouchDisable();
}

void Basecamp_suggest_inapp::onExit() {
  MenuTopUi::sharedDirector()->popTouchDisable();
  CommonFrameLayer::onExit();
}

void Basecamp_suggest_inapp::menuButtonClicked(engine::Ref* /*sender*/) {
  m_pGameData->suggestInappChoice = -1;
  SoundManager::getInstance()->playSound(kButtonSound);
  close();
}

// Claiming the touch here is what lets its release reach onTouchEnded.
bool Basecamp_suggest_inapp::onTouchBegan(engine::Touch* /*touch*/) { return true; }

void Basecamp_suggest_inapp::onTouchEnded(engine::Touch* touch) {
  // The box's outer tenth (its close corner and edge) takes no offer.
  const engine::Vec2 point = m_offer->getParent()->convertToNodeSpace(touch->getLocation());
  // The bounding box is in the parent's space, which is why the touch was converted through the
  // parent and not through the picture itself.
  const engine::Rect box = m_offer->getBoundingBox();
  if (!box.containsPoint(point)) return;
  if (point.x >= 0.9f * box.getMaxX() || point.y >= 0.9f * box.getMaxY()) return;
  m_pGameData->suggestInappChoice = m_offer->getTag();
  close();
}
