#pragma once
// The platform alert that answers a redeemed deep-link coupon ("/deepLinkCouponUse") by
// its result state; null for a state that shows none.
const char* deepLinkCouponAlert(int state);
