// The popups whose buttons act inside the popup: the coupon and guild-name forms and
// the update and maintenance pages; and the developer gesture's mark.
#include <string>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "core/TextManager.h"
#include "engine/scene/EditBox.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/Sprite.h"
#include "framework/CommonPopup.h"
#include "framework/LanguageFont.h"
#include "framework/RequestChannel.h"
#include "framework/WebAddress.h"

namespace {

constexpr int kCouponSendTag = 8;
constexpr int kCouponRequest = 90;
// Counted in bytes, not letters: two letters of three bytes each already pass.
constexpr size_t kCouponMinimumBytes = 5;
constexpr int kGuildMakeTag = 0;
constexpr int kGuildMakeRequest = 95;
constexpr int kGuildNameMinLetters = 3;
constexpr int kGuildNameMaxLetters = 8;
constexpr int kGuildMessageTag = 1;
constexpr engine::Color3B kRed(255, 0, 0);

std::string ui(int id, const char* a1 = nullptr, const char* a2 = nullptr) {
  return TextManager::sharedDirector()->getText(TextKind_UI, id, a1, a2);
}

}  // namespace

engine::EditBox* CommonPopup::addEditBox(float yOffset, int maxLength) {
  const engine::Size size = frameSize();
  engine::EditBox* box = engine::EditBox::create(engine::Size(200, 35), "editBox2.png");
  box->setTag(0);
  box->setPosition(size.width / 2, size.height / 2 + yOffset);
  box->setFontColor(engine::Color3B(255, 255, 255));
  box->setMaxLength(maxLength);
  box->setReturnType(engine::EditBox::ReturnType::DONE);
  box->setDelegate(this);
  m_frame->addChild(box, 1);
  return box;
}

void CommonPopup::makeCouponFrame() {
  const engine::Size size = frameSize();
  addTitle("coupon_title.png", size.height - 30);
  addCloseIcon();
  // The send button gets a menu of its own beside m_menu, which holds the close icon;
  // setTouchEnabled switches both.
  m_formMenu = engine::Menu::create();
  m_formMenu->setPosition(0, 0);
  m_formMenu->setTouchPriority(kMenuTouchPriority);
  m_frame->addChild(m_formMenu);
  addButton(m_formMenu, "common_button.png", "text_check.png", kCouponSendTag,
            {size.width / 2, 30});
  m_editBox = addEditBox(-10, 64);
}

void CommonPopup::makeGuildMake() {
  const engine::Size size = frameSize();
  const float x = size.width / 2;
  addTitle("guildui_make.png", size.height - 30);
  addCloseIcon();
  addWrappedText(ui(308), 16, size.width - 10, {x, 173});
  m_editBox = addEditBox(10, kGuildNameMaxLetters);
  m_editBox->setPlaceHolder(ui(286));

  const GameData& data = *GameData::sharedDirector();
  const int price = data.quellmarkDataInfo.guild_create_price;
  engine::Sprite* jewel = engine::Sprite::create("icon_jewelry.png");
  // Picture and price meet at the frame's middle: the picture ends 2 left of x and the number
  // starts 2 right of it.
  jewel->setAnchorPoint({1, 0.5f});
  jewel->setPosition(x - 2, 60);
  m_frame->addChild(jewel);
  engine::Label* priceLabel =
      engine::Label::createWithTTF(std::to_string(price), currentLanguageFont(), 20);
  priceLabel->setAnchorPoint({0, 0.5f});
  priceLabel->setPosition(x + 2, 60);
  m_frame->addChild(priceLabel);

  m_makeButton =
      addButton(m_menu, "common_button.png", "guildtext_make.png", kGuildMakeTag, {x, 30});
  // Empty until makeGuild or the price check below has something to say.
  m_formMessage = addWrappedText("", 16, size.width - 10, {x, 92});
  m_formMessage->setColor(kRed);
  m_formMessage->setTag(kGuildMessageTag);
  // With a price of 300 and 299 gems the button is off from the start; with exactly 300 it stays
  // on. The gems are compared here, not again in makeGuild.
  if (price > data.userInfo.gem) {
    m_makeButton->setEnabled(false);
    m_formMessage->setString(ui(316));
  }
}

// Returns true when the press was dealt with here, so buttonClick stops. In the two forms only the
// form's own button is taken; another tag returns false and reaches the caller.
bool CommonPopup::actOnPress(engine::MenuItem* item) {
  if (!item) return false;
  switch (m_kind) {
    case PopupType_Coupon:
      if (item->getTag() != kCouponSendTag) return false;
      sendCoupon();
      return true;
    case PopupType_GuildMake:
      if (item->getTag() != kGuildMakeTag) return false;
      makeGuild();
      return true;
    // This kind and the next take a press of any button, open their page and leave the popup on
    // the screen with touch on.
    case PopupType_UpdateNeeded:
      openUpdatePage();
      return true;
    case PopupType_Maintenance:
      openMaintenanceNotice();
      return true;
    default:
      return false;
  }
}

void CommonPopup::sendCoupon() {
  const std::string serial = m_editBox->getText();
  // A short code is dropped without a message and the form stays usable.
  if (serial.size() < kCouponMinimumBytes) return;
  // Off before the request leaves, so a second press cannot send the same coupon twice.
  setTouchEnabled(false);
  Json::Value parameters(Json::objectValue);
  parameters["coupon_serial"] = serial;
  parameters["pwd"] = GameData::sharedDirector()->userInfo.pwd;
  RequestChannel::send(kCouponRequest, 0, parameters);
}

// Checks the length, then the content, and sends only a name that passes both. A failed check
// writes its reason in the form and leaves touch on for another try.
void CommonPopup::makeGuild() {
  const std::string name = m_editBox->getText();
  // Letters, not bytes: a name of three letters at three bytes each is 9 bytes long but counts as
  // 3 and passes.
  const int letters = GameUtil::getUTF8LetterCount(name);
  if (letters < kGuildNameMinLetters || letters > kGuildNameMaxLetters) {
    m_formMessage->setString(ui(188, std::to_string(kGuildNameMinLetters).c_str(),
                                std::to_string(kGuildNameMaxLetters).c_str()));
    return;
  }
  // The check gets a copy, so the name sent further down is the text as typed.
  std::string checked = name;
  if (!GameUtil::inputTextCheck(checked, true)) {
    m_formMessage->setString(ui(307));
    return;
  }
  // Removes the reason left by an earlier failed try.
  m_formMessage->setString("");
  setTouchEnabled(false);
  Json::Value parameters(Json::objectValue);
  parameters["g_nm"] = name;
  RequestChannel::send(kGuildMakeRequest, 0, parameters);
}

void CommonPopup::openUpdatePage() {
  openWebAddress(GameData::sharedDirector()->versionInfo.update_url);
}

// The language code is part of the page's name: a base ending in "notice" with the code "en" gives
// "notice_en".
void CommonPopup::openMaintenanceNotice() {
  openWebAddress(GameData::sharedDirector()->versionInfo.notice_err_url + "_" +
                 languageCode(getLanguage()));
}

// Runs when the gesture is complete. The mark hangs by its top right corner from the frame's lower
// left corner, so it lies outside the picture.
void CommonPopup::showDeveloperVersion() {
  GameData::sharedDirector()->reportZeroVersion = true;
  engine::Label* mark = engine::Label::createWithTTF("ver " + GameUtil::getPgmVer() + " on",
                                                     currentLanguageFont(), 8);
  mark->setAnchorPoint({1, 1});
  mark->setPosition(0, 0);
  m_frame->addChild(mark);
}
