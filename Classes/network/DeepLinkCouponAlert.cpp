/*
 * Maps a coupon result state to a fixed Japanese alert text with static lifetime.
 */
#include "network/DeepLinkCouponAlert.h"

const char* deepLinkCouponAlert(int state) {
  switch (state) {
    case 0:
      return "事前予約補償が支給されました。ゲーム内のメールボックスを確認してください。";
    case 1:
      return "既に使用されている\n事前予約リンクです。";
    case 2:
      return "不適切事前予約リンクです。";
    default:
      return nullptr;
  }
}
