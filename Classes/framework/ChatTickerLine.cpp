/*
 * Turns one received chat message into a ticker line and shortens text to a given width. lineFor
 * resets the result, then compares the message's stype with the announcement table, the system
 * table and two single kinds; the first match alone decides. The helpers fill only what their kind
 * needs, and check the message before they write, so a false return leaves an empty white line.
 */
#include "framework/ChatTickerLine.h"

#include <algorithm>

#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/TableLookup.h"
#include "core/TextManager.h"
#include "network/ReceivedData.h"

namespace {

using engine::Color3B;

constexpr Color3B kWhite(255, 255, 255);
constexpr Color3B kAnnouncementCyan(12, 255, 246);
constexpr Color3B kPurple(208, 58, 251);
constexpr Color3B kSecondColor(226, 239, 248);

struct AnnouncementKind {
  const char* stype;
  int textId;
  Color3B color;
  bool withRarity;  // whether the text takes the rarity as "%3"
};

const AnnouncementKind kAnnouncements[] = {
    {"gacha", 119, kWhite, true},        {"mon_piece", 210, kWhite, true},
    {"mon_ev", 211, kWhite, true},       {"gacha_free", 260, kWhite, true},
    {"gacha_coupon", 261, kWhite, true}, {"raid", 187, kAnnouncementCyan, false},
};

struct SystemKind {
  const char* stype;
  Color3B color;
};

const SystemKind kSystemLines[] = {
    {"notice", Color3B(15, 218, 101)},
    {"enter", Color3B(49, 219, 230)},
    {"event", Color3B(254, 209, 72)},
};

bool announcementLine(const AnnouncementKind& kind, const ReceivedData& message,
                      ChatTickerLine& out) {
  const monData* monster = findMonsterRow(message.mon_id);
  if (!monster) return false;
  const std::string name = monster->getName();
  const std::string rarity = std::to_string(monster->getRare());
  // The texts take the nickname, the monster's name and the rarity number; "raid" has no place for
  // a rarity and passes null instead.
  out.text = TextManager::sharedDirector()->getText(TextKind_UI, kind.textId, message.nick.c_str(),
                                                    name.c_str(),
                                                    kind.withRarity ? rarity.c_str() : nullptr);
  out.defaultColor = kind.color;
  out.setsHighlight = true;
  out.highlight = ChatTickerLine::rarityColor(monster->getRare());
  out.secondColor = kSecondColor;
  // Counts bytes, not characters: a nickname of two three-byte characters gives 6.
  out.nicknameBytes = message.nick.size();
  out.setsTag = true;
  out.tag = message.mon_id;
  return true;
}

bool chatLine(const ReceivedData& message, ChatTickerLine& out) {
  if (!ChatTickerLine::isShownChat(message)) return false;
  out.text = message.nick + " : " + message.msg;
  // The 2 adds the space and the colon after the nickname, so a nickname of 5 bytes colours the
  // first 7.
  out.nicknameBytes = message.nick.size() + 2;
  // A leader not in the table only costs the line its tag; an announcement without its monster is
  // dropped whole.
  if (findMonsterRow(message.leader_mon_id)) {
    out.setsTag = true;
    out.tag = message.leader_mon_id;
  }
  return true;
}

bool towerClearLine(const ReceivedData& message, ChatTickerLine& out) {
  if (message.msg.empty()) return false;
  out.text = TextManager::sharedDirector()->getText(TextKind_UI, 262, message.nick.c_str(),
                                                    message.msg.c_str());
  out.defaultColor = kAnnouncementCyan;
  out.setsHighlight = true;
  out.highlight = kPurple;
  out.secondColor = kAnnouncementCyan;
  out.nicknameBytes = message.nick.size();
  return true;
}

}  // namespace

const engine::Color3B ChatTickerLine::kNicknameColor(255, 175, 68);

// Ranks other than 4, 5 and 6 share the last colour, higher ones included.
engine::Color3B ChatTickerLine::rarityColor(int rarity) {
  switch (rarity) {
    case 6:
      return kPurple;
    case 5:
      return Color3B(41, 184, 250);
    case 4:
      return Color3B(244, 216, 62);
    default:
      return Color3B(207, 238, 97);
  }
}

bool ChatTickerLine::isShownChat(const ReceivedData& message) {
  // The check works on a copy, so the message stays as received even if the check edits its
  // argument.
  std::string checked = message.msg;
  return !message.msg.empty() && GameUtil::inputTextCheck(checked, false) &&
         !GameData::sharedDirector()->isBlockList(message.nick);
}

bool ChatTickerLine::lineFor(const ReceivedData& message, ChatTickerLine& out) {
  out = ChatTickerLine();
  out.defaultColor = kWhite;
  for (const AnnouncementKind& kind : kAnnouncements) {
    if (message.stype == kind.stype) return announcementLine(kind, message, out);
  }
  for (const SystemKind& kind : kSystemLines) {
    if (message.stype != kind.stype) continue;
    if (message.msg.empty()) return false;
    out.text = message.msg;
    out.defaultColor = kind.color;
    return true;
  }
  if (message.stype == "chat") return chatLine(message, out);
  if (message.stype == "tower_clear") return towerClearLine(message, out);
  return false;
}

// Adds one character at a time and measures the prefix with its dots. With 10 units a byte and
// limit 50, "abcdef" measures 60; "a..." gives 40 and goes on, "ab..." gives 50 and is returned.
// The result can thus be as wide as the limit or a little wider.
std::string ChatTickerLine::fitToWidth(const std::string& text, float limit,
                                       const std::function<float(const std::string&)>& measure) {
  if (measure(text) < limit) return text;
  std::string candidate = "...";
  // A step needs a byte size of at least 1 to move on. An empty text that is not narrower than the
  // limit skips the loop and gives "..." alone.
  for (size_t at = 0; at < text.size();) {
    // A broken sequence at the end never reaches past the text.
    const size_t length = std::min(
        text.size() - at,
        static_cast<size_t>(GameUtil::getUTF8ByteSize(static_cast<unsigned char>(text[at]))));
    at += length;
    candidate = text.substr(0, at) + "...";
    if (measure(candidate) >= limit) break;
  }
  return candidate;
}
