#pragma once
// Whether the player's record is linked to the account the platform (or Facebook) is
// signed in with now: a linked account is not empty and is that account.
struct UserInfo;

namespace PlatformAccounts {

bool isPlatformLinked(const UserInfo& player);
bool isFacebookLinked(const UserInfo& player);

}  // namespace PlatformAccounts
