#pragma once
// Refills bought with gems ("/buyItem"): the stamina and battle-point recharges that
// the top bar and the result screens offer. A player short of gems is offered the gem
// shop (popup kind 29) and nothing reaches the server.
class CommonPopupCallLayer;

enum GemRecharge { GemRecharge_Stamina = 1, GemRecharge_BattlePt = 2 };

// `caller` hears the shortage popup's answer. Nothing happens for a price below 1.
void buyGemRecharge(CommonPopupCallLayer* caller, GemRecharge kind);
