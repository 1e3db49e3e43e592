/*
 * Defines the integers that select a popup's kind and the tags its buttons use. The enum is
 * unscoped, so a kind converts to int without a cast, while turning an int into a kind needs one.
 */
#pragma once
// The 46 kinds of popup; the numbers are what callers and the default answer test.
enum PopupType : int {
  // Values run from 0 to 45 without a gap, each written out so that inserting a line cannot shift
  // those after it.
  PopupType_Message = 0,
  PopupType_NetworkErrorToTitle = 1,
  PopupType_NetworkErrorRetry = 2,
  PopupType_MessageToTitle = 3,
  PopupType_Fusion = 4,
  PopupType_Evolution = 5,
  PopupType_Enchant = 6,
  PopupType_SkillLevelUp = 7,
  PopupType_TeamPageAdd = 8,
  PopupType_DungeonOption = 9,
  PopupType_StaminaRecharge = 10,
  PopupType_BattlePtRecharge = 11,
  PopupType_TowerTokenRecharge = 12,
  PopupType_ConfirmBuy = 13,
  PopupType_MessageOnly = 14,
  PopupType_BattleExit = 15,
  PopupType_YesNo16 = 16,
  PopupType_RuneUnequip = 17,
  PopupType_YesNo18 = 18,
  PopupType_UserInfoConfirm = 19,
  PopupType_NewContentsOpen = 20,
  PopupType_InvenExtend = 21,
  PopupType_YesNo22 = 22,
  PopupType_YesNo23 = 23,
  PopupType_MachineChange = 24,
  PopupType_LanguageChange = 25,
  PopupType_MasteryEnchant = 26,
  PopupType_BattleContinue = 27,
  PopupType_YesNo28 = 28,
  PopupType_YesNo29 = 29,
  PopupType_PlatformConnectSuggest = 30,
  PopupType_PlatformDataLoad = 31,
  PopupType_PlatformDataLoadGameRestart = 32,
  PopupType_PlatformDataLoad2DeleteNowData = 33,
  PopupType_PlatformDataLoad2DeleteNowData2 = 34,
  PopupType_PlatformDataLoadFailed = 35,
  PopupType_Coupon = 36,
  PopupType_UpdateNeeded = 37,
  PopupType_Maintenance = 38,
  PopupType_DataOutdated = 39,
  PopupType_MessageToHub40 = 40,
  PopupType_MessageToHub41 = 41,
  PopupType_Message42 = 42,
  PopupType_YesNo43 = 43,
  PopupType_TowerSelect = 44,
  PopupType_GuildMake = 45,
};
// One more than the last value, 45; nothing ties the two together, so appending a kind means
// raising this by hand.
constexpr int kPopupTypeCount = 46;

// Button tags shared by the kinds.
constexpr int kPopupTagYes = 0;
// No, Ok and Close share the value 1, so the tag alone cannot tell them apart.
constexpr int kPopupTagNo = 1;
constexpr int kPopupTagOk = 1;
constexpr int kPopupTagClose = 1;
