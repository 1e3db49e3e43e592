#pragma once
// What the one-line chat ticker of a scene shows for one chat message: the text by
// the message's kind, its colours and the tag (a monster id) a tap on it shows, and
// the text shortened to the ticker's width. Which kinds are shown:
// - monster announcements (gacha, raid, mon_piece, mon_ev, gacha_free, gacha_coupon)
//   when their monster is in the table, the highlight by the monster's rarity;
// - chat lines with a text that passes the input check from a nickname not blocked;
// - system lines (notice, enter, event, tower_clear) with a text.
// Anything else, the made "error" message included, shows nothing.
#include <functional>
#include <string>

#include "engine/base/Types.h"

struct ReceivedData;

struct ChatTickerLine {
  std::string text;
  engine::Color3B defaultColor;
  // The multi-colour pair (the bracketed part, and the rest), when the kind sets it;
  // otherwise the label keeps the pair the previous message left.
  bool setsHighlight = false;
  engine::Color3B highlight;
  engine::Color3B secondColor;
  // The first bytes of the text drawn in the nickname colour (0: none).
  size_t nicknameBytes = 0;
  // The label's tag, when the kind sets it.
  bool setsTag = false;
  int tag = 0;

  static const engine::Color3B kNicknameColor;

  // The highlight of a monster announcement by the monster's rarity.
  static engine::Color3B rarityColor(int rarity);
  // Whether a chat message's words may be shown: not empty, passing the input check,
  // from a nickname that is not blocked.
  static bool isShownChat(const ReceivedData& message);

  // False when the message shows nothing.
  static bool lineFor(const ReceivedData& message, ChatTickerLine& out);
  // The text whole when `measure` finds it narrower than `limit`; otherwise the
  // shortest prefix of whole UTF-8 characters that, followed by "...", is measured at
  // least as wide as the limit, or the whole text followed by "..." when none is.
  static std::string fitToWidth(const std::string& text, float limit,
                                const std::function<float(const std::string&)>& measure);
};
