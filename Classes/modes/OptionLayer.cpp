/*
 * Builds the settings board's main page once and afterwards only shows or hides its nodes as the
 * player moves between pages. Presses on the toggles and buttons made here arrive at
 * menuButtonClicked, which acts on the item's tag; the four switches are saved before they take
 * effect. Server replies and popup answers come back later through callbacks, so an account link
 * or a coupon runs over several calls. m_page tells the close button, the back key and the reply
 * handler which page is up. onEnter notes the push setting, and the close button compares against
 * it.
 */
#include "modes/OptionLayer.h"

#include <json/value.h>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/SoundId.h"
#include "core/SoundManager.h"
#include "core/UserDefaultKey.h"
#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"
#include "framework/LanguageFont.h"
#include "framework/PopupManager.h"
#include "framework/WebAddress.h"
#include "network/NetworkManager.h"
#include "network/RequestPath.h"

namespace {

constexpr int kMusicOnSound = 8;
// Seconds per frame: battery saving halves the drawing from 60 to 30 frames a second.
constexpr double kBatterySavingInterval = 1.0 / 30.0;
constexpr double kNormalInterval = 1.0 / 60.0;
constexpr float kVersionFontSize = 8.0f;
// Indexed by row, and the row is also the toggle's tag, Tag_Music 0 to Tag_Battery 3. This array,
// kRowPictures and those tags must keep one order, or a switch would save under another setting's
// key.
const int kStoredKeys[] = {UserDefaultKey_SoundBGM, UserDefaultKey_SoundEFFECT,
                           UserDefaultKey_PushAlarm, UserDefaultKey_BatteryLow};
const char* const kRowPictures[] = {"text_background_sound.png", "text_sound_effect.png",
                                    "text_push_alarm.png", "text_battery_low.png"};

// A static inside the function is built on first use, so the address can be set before any board
// exists and is shared by all boards.
std::string& communityAddress() {
  static std::string address;
  return address;
}

engine::UserDefault* store() { return engine::UserDefault::getInstance(); }

// A key never written reads as 0, which the toggle rows show as off.
int stored(int key) { return store()->getIntegerForKey(GameData::getDataKey(key), 0); }

engine::Sprite* languagePicture(const char* name) {
  return engine::Sprite::create(GameUtil::getFileName2MultiLanguage(name));
}

}  // namespace

OptionLayer* OptionLayer::create() { return engine::createAndInit<OptionLayer>(); }

void OptionLayer::setCommunityAddress(const std::string& address) { communityAddress() = address; }

// Looks only among the menu's direct children, hidden ones included. The language buttons hang on
// the board itself and are not found here.
engine::Node* OptionLayer::getButton(int tag) const { return m_menu->getChildByTag(tag); }

void OptionLayer::drawFrame() {
  m_page = Page_Main;
  showNodes(m_languageNodes, false);
  // Later calls come from the language page; the nodes still exist, so showing them is enough and
  // nothing is added twice.
  if (!m_mainNodes.empty()) {
    showNodes(m_mainNodes, true);
    return;
  }
  const engine::Size board = m_board->getContentSize();
  engine::Sprite* title = languagePicture("text_setting.png");
  title->setPosition(board.width / 2, 300);
  title->setScale(0.8f);
  m_board->addChild(title);
  m_mainNodes.emplace_back(title);
  for (int row = 0; row < 4; ++row) addToggleRow(row, kRowPictures[row], kStoredKeys[row]);
  // The buttons are 65 apart in both layouts. Without the coupon the remaining three start at 210
  // instead of 243, which keeps the column centred near 145; getButton(Tag_Coupon) is then null.
  if (m_pGameData->versionInfo.review_yn == 0) {
    addMainButton(Tag_Account, "text_option_account.png", 243);
    addMainButton(Tag_Language, "text_option_language.png", 178);
    addMainButton(Tag_Community, "text_option_site.png", 113);
    addMainButton(Tag_Coupon, "text_option_coupon.png", 48);
  } else {
    addMainButton(Tag_Account, "text_option_account.png", 210);
    addMainButton(Tag_Language, "text_option_language.png", 145);
    addMainButton(Tag_Community, "text_option_site.png", 80);
  }
  const engine::Size win = engine::Director::getInstance()->getWinSize();
  m_versionLabel = engine::Label::createWithTTF("", currentLanguageFont(), kVersionFontSize);
  m_versionLabel->setAnchorPoint({1.0f, 0.0f});
  m_versionLabel->setPosition(win.width - 4, 20);
  // Added to the layer, not to the board or m_mainNodes, so the version stays visible when the
  // pages change.
  addChild(m_versionLabel, 1);
  updateVersionLabel();
}

// Needs the label that drawFrame makes. The developer panel calls it again after raising
// debugLevel, which appends " on".
void OptionLayer::updateVersionLabel() {
  m_versionLabel->setString("ver " + GameUtil::getPgmVer() +
                            (m_pGameData->debugLevel > 0 ? " on" : ""));
}

void OptionLayer::addToggleRow(int row, const char* labelPicture, int storedKey) {
  // Rows go down from 244 in steps of 65: 244, 179, 114, 49.
  const float y = 244.0f - 65.0f * static_cast<float>(row);
  engine::Sprite* panel = engine::Sprite::create("setting_pannel.png");
  panel->setAnchorPoint({0.0f, 0.5f});
  panel->setPosition(24, y);
  engine::Sprite* label = languagePicture(labelPicture);
  label->setAnchorPoint({0.0f, 0.5f});
  label->setPosition(12, panel->getContentSize().height / 2);
  panel->addChild(label);
  m_board->addChild(panel);
  m_mainNodes.emplace_back(panel);

  engine::MenuItemToggle* toggle = addToggle("on_button.png", "off_button.png", row, {224, y});
  // The on picture is index 0 and the off picture index 1, so the stored value is turned round: 0
  // selects index 1, anything else index 0.
  toggle->setSelectedIndex(stored(storedKey) == 0 ? 1 : 0);
  m_mainNodes.emplace_back(toggle);
}

void OptionLayer::addMainButton(int tag, const char* textPicture, float y) {
  m_mainNodes.emplace_back(addBoardButton(
      "common_button_2.png", GameUtil::getFileName2MultiLanguage(textPicture), tag, {400, y}));
}

engine::MenuItemSprite* OptionLayer::addBoardButton(const char* picture,
                                                    const std::string& textPicture, int tag,
                                                    const engine::Vec2& at) {
  // createButton hands both sprites back through these pointers.
  engine::Sprite* normal = nullptr;
  engine::Sprite* pressed = nullptr;
  GameUtil::createButton(picture, textPicture, &normal, &pressed, nullptr);
  engine::MenuItemSprite* button = engine::MenuItemSprite::create(
      normal, pressed, nullptr, [this](engine::Ref* sender) { menuButtonClicked(sender); });
  button->setTag(tag);
  button->setPosition(at);
  m_menu->addChild(button);
  return button;
}

engine::MenuItemToggle* OptionLayer::addToggle(const char* first, const char* second, int tag,
                                               const engine::Vec2& at) {
  engine::MenuItemToggle* toggle = engine::MenuItemToggle::createWithCallback(
      [this](engine::Ref* sender) { menuButtonClicked(sender); },
      {engine::MenuItemSprite::create(engine::Sprite::create(first), nullptr),
       engine::MenuItemSprite::create(engine::Sprite::create(second), nullptr)});
  toggle->setTag(tag);
  toggle->setPosition(at);
  m_menu->addChild(toggle);
  return toggle;
}

// Hidden nodes stay attached to their parents and held by the lists, so a page returns with its
// toggles as they were left.
void OptionLayer::showNodes(const std::vector<engine::RefPtr<engine::Node>>& nodes, bool shown) {
  for (const auto& node : nodes) node->setVisible(shown);
}

void OptionLayer::menuButtonClicked(engine::Ref* sender) {
  SoundManager::getInstance()->playSound(SoundId_MenuSelect);
  auto* item = dynamic_cast<engine::Node*>(sender);
  if (!item) return;
  const int tag = item->getTag();
  switch (tag) {
    case Tag_Music:
    case Tag_Effects:
    case Tag_Push:
    case Tag_Battery:
      // The index is read as the state after the press, and index 0 is the on picture. The cast
      // relies on tags 0 to 3 being given to toggles alone.
      switchSetting(tag, static_cast<engine::MenuItemToggle*>(item)->getSelectedIndex() == 0);
      break;
    case Tag_Account:
      pushPopupMachineChange();
      break;
    case Tag_Language:
      drawLanguageSetting();
      break;
    case Tag_Community:
      openWebAddress(communityAddress());
      break;
    case Tag_Coupon:
      PopupManager::sharedDirector()->pushPopup(this, PopupType_Coupon);
      break;
    case Tag_LanguageOk:
      // Choosing the language already in use just returns to the main page. Another one asks
      // first, and changeLanguage runs only on a yes in callback_PopupButton.
      if (m_chosenLanguageTag == Tag_FirstLanguage + m_currentLanguage) {
        drawFrame();
      } else {
        PopupManager::sharedDirector()->pushPopup(this, PopupType_LanguageChange);
      }
      break;
    default:
#ifdef TROVASK_DEVELOPER_PANEL
      developerButtonClicked(tag);
#endif
      break;
  }
}

void OptionLayer::switchSetting(int tag, bool on) {
  // Saved and flushed before the effect, so the choice is on disk whatever follows. Sound effects
  // need no further step here and fall to the default case.
  store()->setIntegerForKey(GameData::getDataKey(kStoredKeys[tag]), on ? 1 : 0);
  store()->flush();
  switch (tag) {
    case Tag_Music:
      if (on) {
        SoundManager::getInstance()->playSound(kMusicOnSound);
      } else {
        SoundManager::getInstance()->stopSoundBGM();
      }
      break;
    case Tag_Push:
      if (!on) GameUtil::removeLocalPush();
      break;
    case Tag_Battery:
      engine::Director::getInstance()->setAnimationInterval(on ? kBatterySavingInterval
                                                               : kNormalInterval);
      break;
    default:
      break;
  }
}

void OptionLayer::onEnter() {
  CommonFrame2Layer::onEnter();
  // The value to compare with when closing. Switching push off and on again ends at the same
  // value, so no request is sent.
  m_pushOnEntry = stored(UserDefaultKey_PushAlarm);
}

void OptionLayer::closeButtonClicked(engine::Ref* sender) {
  switch (m_page) {
    case Page_Main:
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      if (stored(UserDefaultKey_PushAlarm) != m_pushOnEntry) {
        // The reply closes the board.
        send_network(Request_Option, 0, Json::Value(Json::objectValue));
      } else {
        close();
      }
      break;
    case Page_Language:
      SoundManager::getInstance()->playSound(SoundId_MenuSelect);
      drawFrame();
      break;
    default:
      CommonFrame2Layer::closeButtonClicked(sender);
      break;
  }
}

bool OptionLayer::keyBackClicked() {
  // False tells the caller that the key was not used, and the page stays as it is.
  if (!GameUtil::keyBackClickedEnable(this)) return false;
  if (m_page == Page_Main) {
    close();
  } else {
    drawFrame();
  }
  return true;
}

void OptionLayer::callback_allTouchEnable(bool enabled) { setTouchEnabled(enabled); }

void OptionLayer::callback_network(int requestId, int subId) {
  CommonFrame2Layer::callback_network(requestId, subId);
  const int result = NetworkManager::sharedDirector()->lastNetworkResult;
#ifdef TROVASK_DEVELOPER_PANEL
  // The panel's login uses the same request as the account link. Returning here keeps its reply
  // away from answerAccountCheck, which would offer linking; a result other than 0 does nothing
  // more.
  if (m_page == Page_Developer) {
    if (requestId == Request_AccountCheck && result == 0) loadLinkedAccount();
    return;
  }
#endif
  switch (requestId) {
    case Request_AccountCheck:
      answerAccountCheck(result);
      break;
    case Request_AccountLink:
      // A successful link opens the account popup again.
      if (result == 0) pushPopupMachineChange();
      break;
    case Request_CouponUse:
      answerCoupon(result);
      break;
    case Request_Option:
      // Closes whatever the result, so a failed request cannot hold the player on the board.
      close();
      break;
    default:
      break;
  }
}
