/*
 * Turns a message kind and a text into one coloured label, with a table that maps each kind to its
 * colours. ChatLabel also carries the sender and monster of the line for a later tap. The monster
 * id has to be set before setString, which reads it to choose the highlight.
 */
#include "modes/ChatLabel.h"

#include "core/TableLookup.h"
#include "framework/ChatTickerLine.h"
#include "framework/MultiColorLabel2.h"
#include "network/ChatMessageKind.h"

namespace {

using engine::Color3B;

// How a message kind colours its line. A kind with highlight by rarity takes the
// announced monster's rarity colour for the bracketed part.
struct LineColours {
  int stype;
  Color3B text;
  enum Highlight { None, ByRarity, Fixed } highlight;
  // Read only when highlight is Fixed; rows of the other modes leave it empty.
  Color3B fixedHighlight;
  Color3B name;
};

constexpr Color3B kWhite(255, 255, 255);
constexpr Color3B kCyan(12, 255, 246);
constexpr Color3B kRed(255, 37, 37);
constexpr Color3B kGuildName(49, 219, 230);

// A kind without a row here makes setString return false, so a new message kind needs a row before
// it can be shown.
const LineColours kColours[] = {
    {ChatStype_Gacha,
     Color3B(226, 239, 248),
     LineColours::ByRarity,
     {},
     ChatTickerLine::kNicknameColor},
    {ChatStype_MonPiece,
     Color3B(226, 239, 248),
     LineColours::ByRarity,
     {},
     ChatTickerLine::kNicknameColor},
    {ChatStype_MonEv,
     Color3B(226, 239, 248),
     LineColours::ByRarity,
     {},
     ChatTickerLine::kNicknameColor},
    {ChatStype_GachaFree,
     Color3B(226, 239, 248),
     LineColours::ByRarity,
     {},
     ChatTickerLine::kNicknameColor},
    {ChatStype_GachaCoupon,
     Color3B(226, 239, 248),
     LineColours::ByRarity,
     {},
     ChatTickerLine::kNicknameColor},
    {ChatStype_Raid, kCyan, LineColours::ByRarity, {}, ChatTickerLine::kNicknameColor},
    {ChatStype_Chat, kWhite, LineColours::None, {}, ChatTickerLine::kNicknameColor},
    {ChatStype_GuildChat, kWhite, LineColours::None, {}, kGuildName},
    {ChatStype_Error, kRed, LineColours::None, {}, ChatTickerLine::kNicknameColor},
    {ChatStype_Notice,
     Color3B(15, 218, 101),
     LineColours::None,
     {},
     ChatTickerLine::kNicknameColor},
    {ChatStype_Enter, Color3B(49, 219, 230), LineColours::None, {}, ChatTickerLine::kNicknameColor},
    {ChatStype_Event, Color3B(254, 209, 72), LineColours::None, {}, ChatTickerLine::kNicknameColor},
    {ChatStype_TowerClear, kCyan, LineColours::Fixed, Color3B(208, 58, 251),
     ChatTickerLine::kNicknameColor},
    {ChatStype_LetterInvalid, kRed, LineColours::None, {}, ChatTickerLine::kNicknameColor},
};

const LineColours* coloursOf(int stype) {
  for (const LineColours& colours : kColours) {
    if (colours.stype == stype) return &colours;
  }
  return nullptr;
}

}  // namespace

ChatLabel* ChatLabel::create() { return engine::createAndInit<ChatLabel>(); }

void ChatLabel::setSender(int id, int level, const std::string& nickname) {
  m_senderId = id;
  m_senderLevel = level;
  m_senderNickname = nickname;
}

// An unknown kind returns before the old label is touched; a known kind replaces it.
bool ChatLabel::setString(int stype, const std::string& text, int fontSize, int nameLength) {
  const LineColours* colours = coloursOf(stype);
  if (!colours) return false;
  if (m_label) m_label->removeFromParent();
  m_label = MultiColorLabel2::create(text, fontSize, 0, colours->text, 0.0f);
  if (!m_label) return false;
  if (colours->highlight != LineColours::None) {
    const monData* monster = findMonsterRow(m_monsterId);
    // A monster id that is not in the table falls back to the colour of rarity 0.
    const Color3B highlight = colours->highlight == LineColours::Fixed
                                  ? colours->fixedHighlight
                                  : ChatTickerLine::rarityColor(monster ? monster->getRare() : 0);
    m_label->setMultiColor(highlight, colours->text);
  }
  // The length counts bytes from the start of the text, and 0 leaves the line without a name
  // colour.
  if (nameLength > 0) m_label->setNicknameColor(colours->name, 0, nameLength);
  // Called once the highlight and name colours are set, so that the label is built with them.
  m_label->updateMainLabel();
  m_label->setAnchorPoint({0.0f, 0.0f});
  m_label->setPosition(0.0f, 0.0f);
  addChild(m_label);
  // The chat window stacks lines and finds the tapped one by this size, so it must match the
  // label.
  setContentSize(m_label->getContentSize());
  return true;
}
