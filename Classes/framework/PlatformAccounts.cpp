/*
 * Checks stored account ids against the ids reported at the moment of the call.
 */
#include "framework/PlatformAccounts.h"

#include "core/GameUtil.h"
#include "network/UserInfo.h"

namespace PlatformAccounts {

bool isPlatformLinked(const UserInfo& player) {
  // Two empty ids would compare equal, hence the first test.
  return !player.gpgs_account.empty() && player.gpgs_account == GameUtil::getPlatformAccount();
}

bool isFacebookLinked(const UserInfo& player) {
  return !player.fb_account.empty() &&
         player.fb_account == GameUtil::androidCallStringFunc("getFacebookID");
}

}  // namespace PlatformAccounts
