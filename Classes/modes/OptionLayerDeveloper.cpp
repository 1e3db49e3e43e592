// The settings board's developer panel, only in builds with TROVASK_DEVELOPER_PANEL:
// a login by nickname and password (the found account is loaded as from the account
// link) and the frame statistics and battle speed switches.
#ifdef TROVASK_DEVELOPER_PANEL
#include <json/value.h>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/LanguageFont.h"
#include "modes/OptionLayer.h"
#include "network/RequestPath.h"

namespace {

// The factor used while the switch is on; off sets it back to 1.
constexpr int kBattleSpeedUp = 4;
constexpr int kDeveloperBoxLength = 64;

}  // namespace

void OptionLayer::onTouchEnded(engine::Touch* touch) {
  // Touches on the panel itself do not feed the gesture, so it cannot be opened again from within.
  if (m_page == Page_Developer) return;
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  if (m_gesture.feed(touch->getLocation(), win)) drawChange();
}

void OptionLayer::drawChange() {
  m_page = Page_Developer;
  // A fresh gesture drops the progress made, so opening the panel another time takes the whole
  // gesture again.
  m_gesture = PopupDeveloperGesture();
  // Must come before updateVersionLabel, which reads it to add " on" to the version.
  m_pGameData->debugLevel = 1;
  updateVersionLabel();
  showNodes(m_mainNodes, false);
  showNodes(m_languageNodes, false);
  // Built on the first opening only; later ones show the same boxes with the text they hold.
  if (!m_developerNodes.empty()) {
    showNodes(m_developerNodes, true);
    return;
  }
  const float x = m_board->getContentSize().width / 2;
  const float boxY[] = {140, 95};
  // Box 0, at height 140, takes the nickname and box 1, at 95, the password;
  // developerButtonClicked reads them by these indices.
  for (int i = 0; i < 2; ++i) {
    engine::EditBox* box = engine::EditBox::create(engine::Size(200, 35), "editBox2.png");
    box->setPosition(x, boxY[i]);
    box->setFontColor(engine::Color3B(0, 0, 0));
    box->setMaxLength(kDeveloperBoxLength);
    box->setReturnType(engine::EditBox::ReturnType::DONE);
    m_board->addChild(box);
    m_developerBoxes[i] = box;
    m_developerNodes.emplace_back(box);
  }
  engine::MenuItemSprite* ok =
      addBoardButton("common_button.png", "text_check.png", Tag_DeveloperLogin, {x, 30});
  m_developerNodes.emplace_back(ok);

  // Each switch starts from the value in force now, so it matches a setting changed before the
  // panel was built.
  const struct {
    const char* caption;
    float x;
    int tag;
    bool on;
  } switches[] = {
      {"fps show", 70, Tag_FpsShow, engine::Director::getInstance()->isDisplayStats()},
      {"btsp up", 170, Tag_BattleSpeed, m_pGameData->battleSpeedFactor > 1},
  };
  for (const auto& each : switches) {
    engine::Label* caption = engine::Label::createWithTTF(each.caption, currentLanguageFont(), 12);
    caption->setPosition(each.x, 280);
    m_board->addChild(caption);
    m_developerNodes.emplace_back(caption);
    engine::MenuItemToggle* toggle =
        addToggle("off_button.png", "on_button.png", each.tag, {each.x, 240});
    toggle->setSelectedIndex(each.on ? 1 : 0);
    m_developerNodes.emplace_back(toggle);
  }
}

void OptionLayer::developerButtonClicked(int tag) {
  // The login button is no toggle, so the cast gives null and on stays false, which its case does
  // not use.
  auto* toggle = dynamic_cast<engine::MenuItemToggle*>(getButton(tag));
  const bool on = toggle && toggle->getSelectedIndex() == 1;
  switch (tag) {
    case Tag_DeveloperLogin: {
      Json::Value parameters(Json::objectValue);
      parameters["nickname"] = m_developerBoxes[0]->getText();
      parameters["pwd"] = m_developerBoxes[1]->getText();
      // The reply reaches callback_network while the page is still Page_Developer, and a result of
      // 0 loads the found account without the confirmations of the account link.
      send_network(Request_AccountCheck, 0, parameters);
      break;
    }
    case Tag_FpsShow: {
      engine::Director::getInstance()->setDisplayStats(on);
      engine::UserDefault* store = engine::UserDefault::getInstance();
      // The statistics switch is saved to the device, while the battle speed below changes only
      // the value in GameData.
      store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_FpsShow), on ? 1 : 0);
      store->flush();
      break;
    }
    case Tag_BattleSpeed:
      m_pGameData->battleSpeedFactor = on ? kBattleSpeedUp : 1;
      break;
    default:
      break;
  }
}
#endif
