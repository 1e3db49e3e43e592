// The settings board's account link: asking the server whether the platform account
// is linked, linking it, or loading the other game account linked to it; and the
// coupon's result.
#include <json/value.h>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/UserDefault.h"
#include "framework/CommonScene.h"
#include "framework/CommonPopup.h"
#include "framework/DataLoadingIndicate.h"
#include "framework/PopupManager.h"
#include "framework/SceneId.h"
#include "modes/OptionLayer.h"
#include "network/RequestPath.h"

namespace {

// Separate keys keep the login wait and the delayed popup apart in the scheduler.
const char* const kCheckLoginKey = "optionCheckLogin";
const char* const kMachineChangeKey = "optionMachineChange";

enum AccountCheckResult { Check_Linked = 0, Check_NotLinked = 1 };

// The message of a coupon result.
int couponText(int result) {
  // Codes without a case, 4 among them, get the general text 216; for example result 3 gives 248
  // and result 4 gives 216.
  switch (result) {
    case 0:
      return 215;
    case 1:
      return 246;
    case 2:
      return 247;
    case 3:
      return 248;
    case 5:
      return 249;
    default:
      return 216;
  }
}

}  // namespace

void OptionLayer::pushPopupMachineChange() {
  PopupManager::sharedDirector()->pushPopup(this, PopupType_MachineChange);
}

void OptionLayer::showMessage(int textId) {
  PopupManager::sharedDirector()->pushPopup(
      this, PopupType_Message, TextManager::sharedDirector()->getText(TextKind_UI, textId));
}

// Carries each popup's answer to the next step. In the account popup, tags 4 and 5 log in to and
// out of the platform account, 6 and 7 do the same for Facebook.
void OptionLayer::callback_PopupButton(int kind, int tag) {
  CommonPopupCallLayer::callback_PopupButton(kind, tag);
  PopupManager* popups = PopupManager::sharedDirector();
  switch (kind) {
    case PopupType_MachineChange:
      if (tag == 4) {
        const std::string account = GameUtil::getPlatformAccount();
        // Without a platform account the login must run first, and its answer arrives in
        // callback_account. With one, the server can be asked straight away.
        if (account.empty()) {
          GameUtil::callPlatformLogin();
        } else {
          askLinkedAccount(Login_Google, account);
        }
      } else if (tag == 5) {
        GameUtil::callPlatformLogout();
      } else if (tag == 6) {
        GameUtil::facebookLogin();
      } else if (tag == 7) {
        GameUtil::facebookLogout();
      }
      break;
    case PopupType_LanguageChange:
      if (tag == kPopupTagYes) changeLanguage();
      break;
    case PopupType_PlatformDataLoad2DeleteNowData:
      // Loading the other account clears the local game data, so it takes two confirmations in a
      // row. Any answer but yes, at either one, leads back to the account popup.
      if (tag == kPopupTagYes) {
        popups->pushPopup(this, PopupType_PlatformDataLoad2DeleteNowData2);
      } else {
        pushPopupMachineChange();
      }
      break;
    case PopupType_PlatformDataLoad2DeleteNowData2:
      if (tag == kPopupTagYes) {
        loadLinkedAccount();
      } else {
        pushPopupMachineChange();
      }
      break;
    default:
      break;
  }
}

void OptionLayer::askLinkedAccount(int kind, const std::string& platformAccount) {
  // Kept for the reply: when the server answers that the account is not linked, linkAccount reads
  // this to know which kind to link.
  m_loginKind = kind;
  Json::Value parameters(Json::objectValue);
  parameters[kind == Login_Google ? "gpgs_account" : "fb_account"] = platformAccount;
  send_network(Request_AccountCheck, 0, parameters);
}

void OptionLayer::callback_account() {
  // Touch stays off and the loading sign stays up until checkLogin undoes both, 7 seconds later.
  setTouchEnabled(false);
  DataLoadingIndicate::getInstance()->startDataLoading(true);
  scheduleOnce([this](float) { checkLogin(); }, kAccountCheckWaitSeconds, kCheckLoginKey);
}

void OptionLayer::checkLogin() {
  DataLoadingIndicate::getInstance()->endDataLoading();
  setTouchEnabled(true);
  const std::string account = GameUtil::getPlatformAccount();
  // Still no account after the wait counts as a login that did not succeed, and the popup offers
  // the choice again.
  if (account.empty()) {
    pushPopupMachineChange();
  } else {
    askLinkedAccount(Login_Google, account);
  }
}

void OptionLayer::callback_facebookLogin(bool success) {
  const std::string id = GameUtil::getFacebookAccount();
  // A success without an account id is treated like a failure, since there would be nothing to ask
  // the server about.
  if (success && !id.empty()) {
    askLinkedAccount(Login_Facebook, id);
    return;
  }
  setTouchEnabled(false);
  scheduleOnce([this](float) { pushPopupMachineChange(); }, kMachineChangeDelaySeconds,
               kMachineChangeKey);
}

void OptionLayer::answerAccountCheck(int result) {
  if (result == Check_Linked) {
    // The platform account may already belong to the game account being played; then there is
    // nothing to load and the account popup returns. A different game account starts the two
    // confirmations.
    const bool own = m_pGameData->linkedAccount.account == m_pGameData->userInfo.getAccount();
    if (own) {
      pushPopupMachineChange();
    } else {
      PopupManager::sharedDirector()->pushPopup(this, PopupType_PlatformDataLoad2DeleteNowData);
    }
  } else if (result == Check_NotLinked) {
    linkAccount();
  } else {
    pushPopupMachineChange();
  }
}

void OptionLayer::linkAccount() {
  const UserInfo& player = m_pGameData->userInfo;
  const bool google = m_loginKind == Login_Google;
  // A player who already has an account of this kind is refused before any request goes out. The
  // other kind does not matter: with a Facebook account set, a Google link can still proceed.
  if (!(google ? player.gpgs_account : player.fb_account).empty()) {
    PopupManager::sharedDirector()->pushPopup(this, PopupType_PlatformDataLoadFailed);
    return;
  }
  Json::Value parameters(Json::objectValue);
  if (google) {
    parameters["gpgs_account"] = GameUtil::getPlatformAccount();
  } else {
    parameters["fb_account"] = GameUtil::getFacebookAccount();
  }
  parameters["pwd"] = player.getPwd();
  send_network(Request_AccountLink, 0, parameters);
}

void OptionLayer::answerCoupon(int result) {
  PopupManager* popups = PopupManager::sharedDirector();
  // The entry popup is taken down first, so the message does not open on top of it. The check
  // keeps a different popup, or none, from being popped.
  if (const CommonPopup* open = popups->currentPopup(); open && open->getKind() == PopupType_Coupon)
    popups->popPopup(false);
  showMessage(couponText(result));
}

void OptionLayer::loadLinkedAccount() {
  // A copy, not a reference: the account and password must outlast the two clears below, which
  // work on the game's data.
  const GameData::LinkedAccount found = m_pGameData->linkedAccount;
  CommonScene* scene = getRunningScene();
  GameUtil::gameUserDataClear();
  GameUtil::gameLoadingDataClear();
  engine::UserDefault* store = engine::UserDefault::getInstance();
  // Written after the clears and flushed before the scene changes, so the title starts with the
  // new account's id and password already stored.
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), found.account);
  GameData::setAccountPassword(found.pwd);
  store->flush();
  if (scene) scene->replaceScene(SceneId_Title);
}
