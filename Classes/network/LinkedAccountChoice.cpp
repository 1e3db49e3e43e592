/*
 * Handles the two popups of the linked-account offer. Loading stores the account and opens the
 * second popup, whose answer calls goOn; refusing calls goOn at once.
 */
#include "network/LinkedAccountChoice.h"

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/UserDefault.h"
#include "framework/PopupArgument.h"
#include "framework/PopupManager.h"
#include "framework/PopupType.h"

namespace LinkedAccountChoice {

bool answer(CommonPopupCallLayer* asker, int kind, int tag, const std::function<void()>& goOn) {
  if (kind == PopupType_PlatformDataLoadGameRestart) {
    goOn();
    return true;
  }
  if (kind != PopupType_PlatformDataLoad) return false;
  // The clears empty the game state, the linked account with it.
  const GameData::LinkedAccount linked = GameData::sharedDirector()->linkedAccount;
  GameUtil::gameUserDataClear();
  GameUtil::gameLoadingDataClear();
  if (tag != 0) {
    // Set after the clears, so they cannot reset it.
    GameData::sharedDirector()->refusedLinkFlag = true;
    goOn();
    return true;
  }
  auto* store = engine::UserDefault::getInstance();
  store->setIntegerForKey(GameData::getDataKey(UserDefaultKey_AccountID), linked.account);
  GameData::setAccountPassword(linked.pwd);
  // Flushed before the notice opens, so the new account is already stored if the app is closed
  // while it shows. goOn waits for the answer to that notice.
  store->flush();
  PopupManager::sharedDirector()->pushPopup(
      asker, PopupType_PlatformDataLoadGameRestart,
      PopupArgument::ofTextAndNumber(linked.nickname, linked.lv));
  return true;
}

}  // namespace LinkedAccountChoice
