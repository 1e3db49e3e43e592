/*
 * Runs the static text, time, version and picture-name helpers of GameUtil against tables of
 * inputs and expected results. The pure helpers are called directly, while tests that depend on
 * the clock or the game state first create a TestEnvironment, and PackagedTextTest adds packaged
 * assets to it. Some helpers edit the string they are given or keep state between calls, such as
 * the revision text and the slots for picture names. In those tests the order of the calls is part
 * of what is checked.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/DataSheet.h"
#include "core/GameData.h"
#include "core/GameUtil.h"
#include "core/Language.h"
#include "engine/base/Clock.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"

namespace {

// Text is coded byte by byte with lower-case hex digits, so one character of three UTF-8 bytes
// gives three groups. The dot is encoded as well, although the URL standard counts it among the
// unreserved characters: "a.b c" becomes "a%2eb%20c".
TEST(UrlCodingTest, EncodesAllButUnreservedBytesAndDecodesBack) {
  struct Case {
    std::string text;
    std::string encoded;
  };
  const Case cases[] = {
      {"a.b c", "a%2eb%20c"},
      {"Az09-_~", "Az09-_~"},
      {"+", "%2b"},
      {"\xEA\xB0\x80", "%ea%b0%80"},  // one Hangul syllable, three groups
      {"", ""},
  };
  // Both directions use the same row. A blank is written as %20 and a plus sign as %2b, so the
  // decoder can leave a bare '+' as it is.
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::urlEncode(c.text), c.encoded) << c.text;
    EXPECT_EQ(GameUtil::urlDecode(c.encoded), c.text) << c.encoded;
  }
}

// A '%' needs two more characters to count as a group; with fewer it is copied unchanged. Two
// characters that are not hex digits are still consumed, so the five characters "a%zzb" give three
// bytes. Expected texts with a zero byte carry an explicit length, because a plain literal would
// end at that byte.
TEST(UrlCodingTest, DecodingStaysInsideTheText) {
  struct Case {
    std::string encoded;
    std::string decoded;
  };
  const Case cases[] = {
      {"100%", "100%"},                   // a lone '%' at the end
      {"%4", "%4"},                       // one digit only
      {"a%zzb", std::string("a\0b", 3)},  // not hexadecimal: a zero byte
      {"%00x", std::string("\0x", 2)},
      {"a+b", "a+b"},
      {"%41%42", "AB"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameUtil::urlDecode(c.encoded), c.decoded) << c.encoded;
  // Both letter cases are accepted: 15 x 16 + 15 = 255. The result must not come back as a signed
  // char, which would compare as -1.
  EXPECT_EQ(GameUtil::hexToChar('f', 'F'), 0xFF);
  EXPECT_EQ(GameUtil::charToHex(0xAB), "ab");
}

// Three bytes make four letters. One byte left over gives two letters and "==", two give three
// letters and "=". The last row reaches the two symbols at the end of the alphabet: FB FF splits
// into 62, 63 and 60, which are '+', '/' and '8'.
TEST(Base64Test, PadsToWholeGroups) {
  struct Case {
    std::string bytes;
    std::string encoded;
  };
  const Case cases[] = {{"", ""},
                        {"f", "Zg=="},
                        {"fo", "Zm8="},
                        {"foo", "Zm9v"},
                        {"foob", "Zm9vYg=="},
                        {"fooba", "Zm9vYmE="},
                        {"foobar", "Zm9vYmFy"},
                        {"\xFB\xFF", "+/8="}};
  for (const Case& c : cases) {
    EXPECT_EQ(GameUtil::base64_encode(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                      static_cast<unsigned>(c.bytes.size())),
              c.encoded)
        << c.bytes;
  }
}

// The size is read from the lead byte alone, and the letter count moves on by that size.
TEST(Utf8Test, SequenceSizesAndLetterCounts) {
  EXPECT_EQ(GameUtil::getUTF8ByteSize('a'), 1);
  EXPECT_EQ(GameUtil::getUTF8ByteSize(0x80), 1);  // a continuation byte counts 1
  EXPECT_EQ(GameUtil::getUTF8ByteSize(0xC3), 2);
  EXPECT_EQ(GameUtil::getUTF8ByteSize(0xEA), 3);
  EXPECT_EQ(GameUtil::getUTF8ByteSize(0xF0), 4);
  // The literal is split before "1" because a hex escape takes in every hex digit that follows it.
  // Two syllables and one digit make three letters.
  EXPECT_EQ(GameUtil::getUTF8LetterCount("\xEA\xB0\x80\xEB\x82\x98"
                                         "1"),
            3);
  // A sequence cut off at the end counts once and is not read past.
  EXPECT_EQ(GameUtil::getUTF8LetterCount(std::string("a\xEA", 2)), 2);
  EXPECT_EQ(GameUtil::getUTF8LetterCount(""), 0);
}

class InputTextCheckTest : public ::testing::Test {
 protected:
};

// Strict mode takes letters, digits, Hangul syllables, kana and the tested ideographs, and refuses
// blanks, punctuation and single jamo. Loose mode lets those through as well. Control characters,
// broken UTF-8 and characters beyond U+FFFF are refused in loose mode too. The rows for U+3DBF and
// U+3DC0 stand on either side of a range end.
TEST_F(InputTextCheckTest, AllowedCharactersByStrictness) {
  struct Case {
    std::string text;
    bool strict;
    bool accepted;
  };
  const Case cases[] = {
      {"Hero01", true, true},
      {"\xEA\xB0\x80\xED\x9E\xA3", true, true},  // Hangul syllables U+AC00, U+D7A3
      {"\xE3\x81\x82\xE3\x82\xA2", true, true},  // hiragana and katakana
      {"\xE3\xB6\xBF", true, true},              // U+3DBF, the last of its range
      {"\xE3\xB7\x80", true, false},             // U+3DC0
      {"\xE4\xB8\x80", true, true},              // U+4E00
      {"a b", true, false},
      {"a-b", true, false},
      {"a b", false, true},
      {"a-b!?", false, true},
      {"\xE3\x84\xB1", true, false},  // compatibility jamo U+3131
      {"\xE3\x84\xB1", false, true},
      {"a\tb", false, false},  // control characters never
      {std::string("a\0b", 3), false, false},
      {"\xF0\x9F\x98\x80", false, false},  // outside the plane: surrogates
      {"\xC3\x28", false, false},          // invalid UTF-8
      {"\xED\xA0\x80", false, false},      // an encoded surrogate
      {"", true, true},
  };
  for (const Case& c : cases) {
    // The check takes its text by reference and may edit it, so it gets a copy and the table row
    // stays usable for the message.
    std::string text = c.text;
    EXPECT_EQ(GameUtil::inputTextCheck(text, c.strict), c.accepted)
        << "'" << c.text << "' strict " << c.strict;
  }
}

// Blanks are removed from the caller's own string before the word search, so "b a d" is found as
// "bad". The string stays changed even when the text is refused. The word also counts inside a
// longer one, as in "notbadatall".
TEST_F(InputTextCheckTest, BlanksGoBeforeTheForbiddenWordCheck) {
  DataSheet::getInstance()->m_badWordSet = {"bad"};
  std::string text = "b a d";
  EXPECT_FALSE(GameUtil::inputTextCheck(text, false));
  EXPECT_EQ(text, "bad");
  std::string fine = "good name";
  EXPECT_TRUE(GameUtil::inputTextCheck(fine, false));
  EXPECT_EQ(fine, "goodname");
  std::string badInside = "notbadatall";
  EXPECT_FALSE(GameUtil::inputTextCheck(badInside, true));
}

// The number of pieces is the number of separators plus one: "a,,b," has three commas and gives
// four pieces. An empty text therefore gives one empty piece, not an empty list.
TEST(TextEditTest, SplitKeepsEmptyPieces) {
  struct Case {
    std::string text;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"a,,b,", {"a", "", "b", ""}},
      {"abc", {"abc"}},
      {"", {""}},
      {",", {"", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(GameUtil::split(c.text, ','), c.pieces) << c.text;
}

// The whole text is gone through five times. With "ab" to "b" each pass removes one "a", so seven
// become two. With "x" to "xx" each pass doubles the length: 2, 4, 8, 16, 32, 64.
TEST(TextEditTest, ReplaceRunsFivePasses) {
  std::string text = "aaaaaaab";
  GameUtil::replaceString(text, "ab", "b");  // one "a" goes per pass
  EXPECT_EQ(text, "aab");
  std::string grows = "xx";
  GameUtil::replaceString(grows, "x", "xx");  // searching on after each replacement ends
  EXPECT_EQ(grows, std::string(64, 'x'));
  // An empty search text would match at every position, so it has to leave the text alone.
  std::string untouched = "abc";
  GameUtil::replaceString(untouched, "", "z");
  EXPECT_EQ(untouched, "abc");
  EXPECT_EQ(GameUtil::int2string(-42), "-42");
}

// The argument is in seconds: 3725 = 1 x 3600 + 2 x 60 + 5. Negative times count as 0.
TEST(TimeTest, HoursMinutesAndTicks) {
  EXPECT_EQ(GameUtil::getHour(3725), 1);
  EXPECT_EQ(GameUtil::getMinute(3725), 2);
  EXPECT_EQ(GameUtil::getHour(-5), 0);
  EXPECT_EQ(GameUtil::getMinute(-5), 0);
  test::TestEnvironment environment;
  engine::Clock::getInstance()->setSimulated(1000.25);
  EXPECT_EQ(GameUtil::getTickCount(), 1000250u);
  // 4294968.5 seconds are 4294968500 ms, and less 4294967296 that leaves 1204. Code that compares
  // ticks must expect this jump back.
  engine::Clock::getInstance()->setSimulated(4294968.5);  // wraps past 2^32 ms
  EXPECT_EQ(GameUtil::getTickCount(), 1204u);
}

// The zero-version flag overrides the normal version text for as long as it is set. The fast speed
// is twice the battle speed factor.
TEST(GameStateTextTest, VersionAndFastSpeedFollowTheGameState) {
  test::TestEnvironment environment;
  GameData* game = GameData::sharedDirector();
  game->reportZeroVersion = false;
  EXPECT_EQ(GameUtil::getPgmVer(), "1.0.5");
  game->reportZeroVersion = true;
  EXPECT_EQ(GameUtil::getPgmVer(), "0.0.0");
  game->reportZeroVersion = false;
  game->battleSpeedFactor = 4;
  EXPECT_FLOAT_EQ(GameUtil::getFastGameSpeed(), 8.0f);
  game->battleSpeedFactor = 1;
  EXPECT_FLOAT_EQ(GameUtil::getFastGameSpeed(), 2.0f);
}

// Members are built in the order written and destroyed in reverse, so the environment is there for
// the whole life of the assets.
class PackagedTextTest : public ::testing::Test {
 protected:
  test::TestEnvironment environment_;
  test::PackagedAssets assets_;
};

// Without a revision file a fixed text is noted instead. A second init reads again, and line
// breaks become blanks, which leaves one at the end.
TEST_F(PackagedTextTest, InitNotesThePathAndTheRevision) {
  GameUtil::init();
  EXPECT_EQ(GameUtil::getWritablePath(), environment_.writablePath());
  EXPECT_EQ(GameUtil::Revision, "revisionReadFailed");
  assets_.write("revision", "r123\nbuilt\n");
  GameUtil::init();
  EXPECT_EQ(GameUtil::Revision, "r123 built ");
}

// The language suffix goes before ".png", or at the end of a name without it. A ".png" name is
// changed just when the localized file exists and is not empty; otherwise the plain name comes
// back. Korean uses the plain name.
TEST_F(PackagedTextTest, PicturesByLanguage) {
  assets_.write("text_ok_en.png", "picture");
  assets_.write("text_empty_en.png", "");
  struct Case {
    int language;
    const char* name;
    const char* result;
  };
  const Case cases[] = {
      {Language_Korean, "text_ok.png", "text_ok.png"},
      {Language_English, "text_ok.png", "text_ok_en.png"},
      {Language_English, "text_missing.png", "text_missing.png"},
      {Language_English, "text_empty.png", "text_empty.png"},
      {Language_English, "play", "play_en"},  // no check without ".png"
      {Language_Japanese, "play", "play_jp"},
      {Language_SimplifiedChinese, "play", "play_ch"},
      {Language_TraditionalChinese, "play", "play_cz"},
  };
  for (const Case& c : cases) {
    setLanguage(c.language);
    EXPECT_STREQ(GameUtil::getFileName2MultiLanguage(c.name), c.result) << c.name;
  }
}

// Results are pointers into ten slots used in turn. A returned name therefore lasts for nine more
// calls, and a caller that needs it longer has to copy it.
TEST_F(PackagedTextTest, TheEleventhPictureNameReusesTheFirstSlot) {
  setLanguage(Language_Korean);
  GameUtil::init();
  const char* first = GameUtil::getFileName2MultiLanguage("first");
  for (int i = 0; i < 9; ++i) GameUtil::getFileName2MultiLanguage("other");
  EXPECT_STREQ(first, "first");  // still valid after nine more calls
  const char* eleventh = GameUtil::getFileName2MultiLanguage("eleventh");
  // This compares the pointers, not the texts: the eleventh call wrote into the slot that the
  // first call returned.
  EXPECT_EQ(eleventh, first);
  EXPECT_STREQ(first, "eleventh");
}

}  // namespace
