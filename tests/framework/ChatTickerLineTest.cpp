// What the chat ticker shows for each kind of message, and how a long text is
// shortened to the ticker's width.
#include <utf8.h>

#include <string>

#include "FrameworkTest.h"
#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/TextManager.h"
#include "engine/scene/Label.h"
#include "framework/ChatTickerLine.h"
#include "network/ReceivedData.h"

namespace {

using engine::Color3B;
using frameworktest::FrameworkTest;

constexpr Color3B kWhite(255, 255, 255);
constexpr Color3B kSecond(226, 239, 248);
// The highlight the table expects for a monster of rarity 6, and also for a cleared tower floor,
// which has no monster.
constexpr Color3B kPurple(208, 58, 251);
constexpr Color3B kCyan(12, 255, 246);

class ChatTickerLineTest : public FrameworkTest {
 protected:
  void SetUp() override {
    FrameworkTest::SetUp();
    Json::Value ui(Json::arrayValue);
    // Templates by text id. %1 takes the nickname, %2 the monster's name or, for a cleared tower,
    // the message text, and %3 the rarity.
    const std::pair<int, const char*> texts[] = {
        {119, "%1 drew [%2] %3"},   {187, "%1 found the raid boss [%2]"},
        {210, "%1 pieced [%2] %3"}, {211, "%1 evolved [%2] %3"},
        {260, "%1 free [%2] %3"},   {261, "%1 coupon [%2] %3"},
        {262, "%1 cleared [%2]"}};
    for (const auto& [id, text] : texts) ui.append(row(id, text));
    TextManager::sharedDirector()->DataLoadUI(&ui);
    Json::Value names(Json::arrayValue);
    names.append(row(9001, "Drake"));
    names.append(row(9002, "Golem"));
    TextManager::sharedDirector()->DataLoadText(&names);
    // The three rarities lead to three different highlight colours. 402 and 203 share the name
    // Golem, so their lines differ in rarity, colour and tag but not in name.
    addMonster(601, 9001, 6);
    addMonster(402, 9002, 4);
    addMonster(203, 9002, 2);
  }
  void TearDown() override {
    // The tables live in shared objects that outlast the fixture, so they are emptied to keep
    // these rows out of later tests.
    DataSheet::getInstance()->Clear();
    TextManager::sharedDirector()->Clear();
    FrameworkTest::TearDown();
  }

  static Json::Value row(int id, const char* text) {
    Json::Value value;
    value["index"] = id;
    // The same text is stored for the five languages, so the expected lines do not depend on which
    // of them is selected.
    for (const char* language : {"ko", "en", "jp", "ch", "cz"}) value[language] = text;
    return value;
  }
  static void addMonster(int id, int name, int rarity) {
    monData& monster = DataSheet::getInstance()->m_monDataMap[id];
    monster.mon_id = id;
    // This is a text id, not the name itself: 9001 leads to "Drake" in the names loaded by SetUp.
    monster.mon_nm = name;
    monster.rare = rarity;
  }
  // Zero stands for no monster in both ids. The monster a message is about and the sender's leader
  // are separate fields, and a kind of message uses one or the other for its tag.
  static ReceivedData message(const char* stype, const char* nick, const char* msg, int monId = 0,
                              int leader = 0) {
    ReceivedData data;
    data.ptype = "data";
    data.stype = stype;
    data.nick = nick;
    data.msg = msg;
    data.mon_id = monId;
    data.leader_mon_id = leader;
    return data;
  }
};

TEST_F(ChatTickerLineTest, EachKindHasItsTextColoursAndTag) {
  struct Case {
    ReceivedData message;
    std::string text;
    Color3B color;
    bool setsHighlight;
    Color3B highlight;
    Color3B second;
    // Counts the bytes at the start of the line that belong to the nickname part. For "Ann drew"
    // that is 3; for "Bob : hi" it is 5, because the space and colon after the name are included.
    size_t nicknameBytes;
    // The tag is a monster id, and is set if that monster is in the table. A chat line with leader
    // 999, which is not there, is still shown but without a tag.
    bool setsTag;
    int tag;
  };
  // For example, "gacha" with monster 601 uses text 119; 601 has name 9001, "Drake", and rarity 6,
  // which gives "Ann drew [Drake] 6" with the purple highlight.
  const Case cases[] = {
      {message("gacha", "Ann", "", 601), "Ann drew [Drake] 6", kWhite, true, kPurple, kSecond, 3,
       true, 601},
      {message("mon_piece", "Ann", "", 402), "Ann pieced [Golem] 4", kWhite, true,
       Color3B(244, 216, 62), kSecond, 3, true, 402},
      {message("mon_ev", "Ann", "", 203), "Ann evolved [Golem] 2", kWhite, true,
       Color3B(207, 238, 97), kSecond, 3, true, 203},
      {message("gacha_free", "Ann", "", 601), "Ann free [Drake] 6", kWhite, true, kPurple, kSecond,
       3, true, 601},
      {message("gacha_coupon", "Ann", "", 601), "Ann coupon [Drake] 6", kWhite, true, kPurple,
       kSecond, 3, true, 601},
      {message("raid", "Ann", "", 402), "Ann found the raid boss [Golem]", kCyan, true,
       Color3B(244, 216, 62), kSecond, 3, true, 402},
      {message("chat", "Bob", "hi there", 0, 601),
       "Bob : hi there",
       kWhite,
       false,
       {},
       {},
       5,
       true,
       601},
      {message("chat", "Bob", "hi", 0, 999), "Bob : hi", kWhite, false, {}, {}, 5, false, 0},
      {message("notice", "", "maintenance at 3"),
       "maintenance at 3",
       Color3B(15, 218, 101),
       false,
       {},
       {},
       0,
       false,
       0},
      {message("enter", "", "welcome aboard"),
       "welcome aboard",
       Color3B(49, 219, 230),
       false,
       {},
       {},
       0,
       false,
       0},
      {message("event", "", "double drops"),
       "double drops",
       Color3B(254, 209, 72),
       false,
       {},
       {},
       0,
       false,
       0},
      {message("tower_clear", "Ann", "floor 30"), "Ann cleared [floor 30]", kCyan, true, kPurple,
       kCyan, 3, false, 0},
  };
  for (const Case& c : cases) {
    // A fresh line for each case, so fields that lineFor leaves alone hold their defaults and not
    // the values of the case before.
    ChatTickerLine line;
    ASSERT_TRUE(ChatTickerLine::lineFor(c.message, line)) << c.message.stype;
    EXPECT_EQ(line.text, c.text) << c.message.stype;
    EXPECT_EQ(line.defaultColor, c.color) << c.message.stype;
    EXPECT_EQ(line.setsHighlight, c.setsHighlight) << c.message.stype;
    // Without a highlight the two colours carry no meaning, so the empty ones in the table are not
    // compared.
    if (c.setsHighlight) {
      EXPECT_EQ(line.highlight, c.highlight) << c.message.stype;
      EXPECT_EQ(line.secondColor, c.second) << c.message.stype;
    }
    EXPECT_EQ(line.nicknameBytes, c.nicknameBytes) << c.message.stype;
    EXPECT_EQ(line.setsTag, c.setsTag) << c.message.stype;
    EXPECT_EQ(line.tag, c.tag) << c.message.stype;
  }
}

TEST_F(ChatTickerLineTest, WhatCannotBeShownShowsNothing) {
  // This is what hides the row from "Pest" below; a chat text such as "hello" is otherwise shown.
  GameData::sharedDirector()->blockList.insert("Pest");
  const ReceivedData hidden[] = {
      message("gacha", "Ann", "", 777),  // monster not in the table
      message("raid", "Ann", "", 0),
      message("chat", "Bob", ""),               // no text
      message("chat", "Pest", "hello"),         // blocked nickname
      message("chat", "Bob", "bad \xff byte"),  // refused by the input check
      message("notice", "", ""),
      message("event", "", ""),
      message("tower_clear", "Ann", ""),
      message("error", "", ""),  // the lost connection: the service reconnects
      message("letter_invalid", "", "x"),
      message("welcome", "", ""),
      message("ping", "", ""),
      message("", "", "no kind"),
  };
  for (const ReceivedData& data : hidden) {
    ChatTickerLine line;
    // The result alone is checked. A caller should not use the line when lineFor returns false.
    EXPECT_FALSE(ChatTickerLine::lineFor(data, line)) << data.stype << " " << data.msg;
  }
}

TEST_F(ChatTickerLineTest, ALongTextEndsInDotsWithoutCuttingACharacter) {
  // Ten points a character, as a label of fixed-width letters would measure.
  const auto byLetters = [](const std::string& text) {
    // utf8::distance throws on a broken sequence, so this measure is used with valid text only;
    // the broken one further down is measured by bytes.
    return 10.0f * static_cast<float>(utf8::distance(text.begin(), text.end()));
  };
  EXPECT_EQ(ChatTickerLine::fitToWidth("abcd", 41.0f, byLetters), "abcd");  // just below
  // A text exactly as wide as the limit is already shortened. Characters are added until the text
  // with its dots reaches the limit: "a..." measures 40, so it stops there.
  EXPECT_EQ(ChatTickerLine::fitToWidth("abcd", 40.0f, byLetters), "a...");
  // "abc..." measures 60 and is still below 65, so one more character is taken. The result, at 70,
  // is wider than the limit.
  EXPECT_EQ(ChatTickerLine::fitToWidth("abcdefgh", 65.0f, byLetters), "abcd...");
  EXPECT_EQ(ChatTickerLine::fitToWidth("가나다라마", 50.0f, byLetters), "가나...");

  // Measured by bytes, a multi-byte character still comes whole or not at all.
  const auto byBytes = [](const std::string& text) { return 10.0f * text.size(); };
  const std::string shortened = ChatTickerLine::fitToWidth("가나다라", 70.0f, byBytes);
  // The first syllable with dots is 6 bytes, 60 points, and falls short of 70. The next adds three
  // bytes at once and gives 90.
  EXPECT_EQ(shortened, "가나...");
  EXPECT_TRUE(utf8::is_valid(shortened.begin(), shortened.end()));
  // The text used up before the limit is reached: the whole text with the dots, and a
  // sequence broken at its end is not read past it.
  const auto wholeIsWide = [&](const std::string& text) {
    // Reports the bare text as far too wide, so shortening starts, while the versions with dots
    // keep their small byte widths and do not reach the limit.
    return text == "ab" || text == "ab\xe0" ? 1000.0f : byBytes(text);
  };
  EXPECT_EQ(ChatTickerLine::fitToWidth("ab", 90.0f, wholeIsWide), "ab...");
  // The last byte opens a three-byte sequence whose other two are absent. With dots the whole text
  // measures 60, below 65, so the end of the text stops the loop.
  EXPECT_EQ(ChatTickerLine::fitToWidth("ab\xe0", 65.0f, wholeIsWide), "ab\xe0...");

  // Through a real label: at most one character wider than the limit.
  engine::Label* measuring = engine::Label::createWithTTF("", "", 12.0f);
  ASSERT_NE(measuring, nullptr);
  const auto byLabel = [measuring](const std::string& text) {
    // One label is reused for the measurements; its size is read after the new string is set.
    measuring->setString(text);
    return measuring->getContentSize().width;
  };
  const std::string text = "이 문장은 티커보다 훨씬 긴 한국어 채팅 줄입니다";
  const float limit = 100.0f;
  const std::string fitted = ChatTickerLine::fitToWidth(text, limit, byLabel);
  // Needed before the next line: with a shorter string, size() - 3 would wrap round to a huge
  // position and substr would throw.
  ASSERT_GE(fitted.size(), 3u);
  EXPECT_EQ(fitted.substr(fitted.size() - 3), "...");
  // Shortening stops at the first width that reaches the limit, so the result is not below it. One
  // character earlier it still was, so the excess is at most one character, here measured by a
  // full-width syllable.
  EXPECT_GE(byLabel(fitted), limit);
  EXPECT_LE(byLabel(fitted), limit + byLabel("가"));
}

}  // namespace
