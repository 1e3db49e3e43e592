/*
 * Drives text lookup from JSON tables to finished strings. A load fills one kind of text, then
 * getText finds the row by kind and id, takes the column of the stored language and puts the
 * arguments into its placeholders. Lookups that find nothing answer with the word "null", not a
 * null pointer. The language is a stored setting shared with every lookup, so tests set it before
 * they compare texts, and the last test checks how the device supplies it when none is stored.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.h"
#include "core/JsonParser.h"
#include "core/Language.h"
#include "core/StartupTexts.h"
#include "core/TextManager.h"
#include "core/UserDefaultKey.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/UserDefault.h"
#include "support/FixtureTables.h"
#include "support/TestEnvironment.h"

namespace {

// A failed parse is reported together with its text but does not stop the test, so the caller
// still gets a value.
Json::Value parsed(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(JsonParser::parse(text.data(), text.size(), value)) << text;
  return value;
}

// Reads the setting directly, because getLanguage() can itself write it. The default of -1 tells a
// missing entry from Korean, which is 0.
int storedLanguage() {
  return engine::UserDefault::getInstance()->getIntegerForKey(
      GameData::getDataKey(UserDefaultKey_Language), -1);
}

class TextManagerTest : public ::testing::Test {
 protected:
  // Without a stored language the first lookup would take the one of the device, and the English
  // texts expected below would depend on it.
  void SetUp() override { setLanguage(Language_English); }

  // An ASSERT in a helper leaves only the helper, so after a failed load the calling test still
  // runs on and reports its own mismatches.
  void loadFixtureTexts() {
    Json::Value ui = parsed(test::FixtureTables::plainText("DT_UI"));
    Json::Value naming = parsed(test::FixtureTables::plainText("DT_NAMING"));
    Json::Value text = parsed(test::FixtureTables::plainText("DT_TEXT"));
    ASSERT_TRUE(texts_->DataLoadUI(&ui));
    ASSERT_TRUE(texts_->DataLoadNaming(&naming));
    ASSERT_TRUE(texts_->DataLoadText(&text));
  }

  // Members are built in the order they are declared, so the environment is in place before the
  // text manager is first asked for.
  test::TestEnvironment environment_;
  TextManager* texts_ = TextManager::sharedDirector();
};

TEST_F(TextManagerTest, StartupRowsAnswerInEveryLanguageBeforeAnyTable) {
  ASSERT_EQ(kStartupTextCount, 42u);
  const char* const loggingIn[kLanguageCount] = {"로그인 중...", "Logging in...", "ログイン中...",
                                                 "正在登录...", "正在登入..."};
  // The rows are checked in each language after switching, with no reload in between: the language
  // is looked up at the time of the call.
  for (int language = 0; language < kLanguageCount; ++language) {
    setLanguage(language);
    EXPECT_STREQ(texts_->getText(TextKind_UI, 0), loggingIn[language]) << language;
    for (size_t i = 0; i < kStartupTextCount; ++i) {
      EXPECT_STRNE(texts_->getText(TextKind_UI, kStartupTexts[i].id), "")
          << "row " << kStartupTexts[i].id << " language " << language;
    }
  }
  setLanguage(Language_English);
  EXPECT_STREQ(texts_->getText(TextKind_UI, 12),
               "The game is under maintenance.\n\nPlease try again later.");
  EXPECT_STREQ(texts_->getText(TextKind_UI, 237),
               "Rest stamina provided! Receive free bonus stamina by connecting now!");
  // UI id 15 has no start-up row, and the other two kinds have no text 0 before a table is loaded.
  EXPECT_STREQ(texts_->getText(TextKind_UI, 15), "null");
  EXPECT_STREQ(texts_->getText(TextKind_Naming, 0), "null");
  EXPECT_STREQ(texts_->getText(TextKind_Text, 0), "null");
}

// Arguments are numbered by their place among the non-null ones, and each fills one placeholder
// only. With a, null, b, c the numbers are a=1, b=2, c=3, so "%1%2%3%4" becomes "abc%4". In "%1
// then %1" a single x fills the first place and the second stays as written.
TEST_F(TextManagerTest, PlaceholdersFilledInOnePassAgainstTheStoredText) {
  Json::Value document = parsed(R"([
    {"index": 1, "en": "%1 and %2"},
    {"index": 2, "en": "%1 then %1"},
    {"index": 3, "en": "%2 before %1"},
    {"index": 4, "en": "%1%2%3%4"},
    {"index": 5, "en": "no places", "ko": "장소 없음"},
    {"index": 6, "en": "100% of %1"},
    {"index": 7, "en": "line\\nbreak"}])");
  // In the raw string the row 7 text holds two backslashes, which JSON reads as one. The stored
  // text thus has a backslash and an n, and the lookup turns that pair into a line break.
  ASSERT_TRUE(texts_->DataLoadText(&document));
  struct Case {
    int id;
    const char* a1;
    const char* a2;
    const char* a3;
    const char* a4;
    const char* result;
  };
  const Case cases[] = {
      {1, "A", "B", nullptr, nullptr, "A and B"},
      {1, nullptr, "7", nullptr, nullptr, "7 and %2"},  // a null argument takes no number
      {2, "x", nullptr, nullptr, nullptr, "x then %1"},
      {3, "one", "two", nullptr, nullptr, "two before one"},
      {1, "%2", "B", nullptr, nullptr, "%2 and B"},  // an argument is not filled again
      {4, "a", nullptr, "b", "c", "abc%4"},
      {4, "1", "2", "3", "4", "1234"},
      {5, "unused", nullptr, nullptr, nullptr, "no places"},
      {6, "it", nullptr, nullptr, nullptr, "100% of it"},
      {7, nullptr, nullptr, nullptr, nullptr, "line\nbreak"},
  };
  for (const Case& c : cases) {
    EXPECT_STREQ(texts_->getText(TextKind_Text, c.id, c.a1, c.a2, c.a3, c.a4), c.result) << c.id;
  }
  // An unknown id and an unknown kind end the same way, so neither needs a check by the caller
  // before the lookup.
  EXPECT_STREQ(texts_->getText(TextKind_Text, 99), "null");
  EXPECT_STREQ(texts_->getText(7, 1), "null");
  setLanguage(Language_Korean);
  EXPECT_STREQ(texts_->getText(TextKind_Text, 5), "장소 없음");
}

// Results are handed out from ten slots in turn. The first call and the nine in the loop use all
// ten, so a caller that needs a text for longer than nine further lookups must copy it.
TEST_F(TextManagerTest, TheEleventhResultOverwritesTheFirst) {
  const char* first = texts_->getText(TextKind_UI, 2);
  for (int i = 0; i < 9; ++i) texts_->getText(TextKind_UI, 1);
  EXPECT_STREQ(first, "Checking data...");  // still valid after nine more calls
  // The eleventh takes the first one's slot; a shorter text keeps its buffer.
  const char* eleventh = texts_->getText(TextKind_UI, 0);
  // Comparing addresses, not contents, shows that the slot itself is used again; the old pointer
  // now reads the new text.
  EXPECT_EQ(eleventh, first);
  EXPECT_STREQ(first, "Logging in...");
}

TEST_F(TextManagerTest, TablesFromTheFixtureInFiveLanguages) {
  loadFixtureTexts();
  // DT_UI replaced the start-up rows: it has no text 12.
  EXPECT_STREQ(texts_->getText(TextKind_UI, 0), "Log in");
  EXPECT_STREQ(texts_->getText(TextKind_UI, 12), "null");
  const char* const gold[kLanguageCount] = {"kim님, 30 골드를 받았습니다", "kim, you got 30 gold",
                                            "kimさん、30ゴールド獲得", "kim，获得30金币",
                                            "kim，獲得30金幣"};
  for (int language = 0; language < kLanguageCount; ++language) {
    setLanguage(language);
    EXPECT_STREQ(texts_->getText(TextKind_UI, 100, "kim", "30"), gold[language]) << language;
  }
  setLanguage(Language_English);
  EXPECT_STREQ(texts_->getText(TextKind_UI, 101), "first line\nsecond line");
  // The text has a third place but only two arguments are given, so "%1"-style filling must leave
  // a visible marker for it. Here the marker is itself "%1", which shows that placeholders are
  // consumed as the fixture stores them.
  EXPECT_STREQ(texts_->getText(TextKind_Text, 9500, "Ember", "Drop"), "Ember hits Drop for %1");
  // Naming texts come back as stored.
  EXPECT_STREQ(texts_->getText(TextKind_Naming, 6, "ignored"), "Mechanic");

  // Clearing does not leave UI empty: the start-up rows answer again, while naming texts are gone
  // until the next load.
  texts_->Clear();
  EXPECT_STREQ(texts_->getText(TextKind_UI, 0), "Logging in...");
  EXPECT_STREQ(texts_->getText(TextKind_Naming, 6), "null");
}

// Species run from 1 to 6 and types from 1 to 8; the ids just outside either range give "null".
TEST_F(TextManagerTest, SpeciesAndTypeTexts) {
  loadFixtureTexts();
  EXPECT_STREQ(texts_->getMonsterSpeciesText(1), "Machine");
  EXPECT_STREQ(texts_->getMonsterSpeciesText(6), "Human");
  EXPECT_STREQ(texts_->getMonsterSpeciesText(0), "null");
  EXPECT_STREQ(texts_->getMonsterSpeciesText(7), "null");
  EXPECT_STREQ(texts_->getMonsterTypeText(1), "Mechanic");
  EXPECT_STREQ(texts_->getMonsterTypeText(5), "Dark");
  EXPECT_STREQ(texts_->getMonsterTypeText(6), "Attack");  // naming text 31
  EXPECT_STREQ(texts_->getMonsterTypeText(8), "Support");
  EXPECT_STREQ(texts_->getMonsterTypeText(9), "null");
}

// A null pointer and a bad document are refused differently. The null pointer leaves the loaded
// table as it was, while a bad document also empties it, even when its first row is good.
TEST_F(TextManagerTest, ReadersRefuseWhatIsNotATable) {
  Json::Value good = parsed(R"([{"index": 1, "en": "one"}, {"index": 1, "en": "second one"}])");
  ASSERT_TRUE(texts_->DataLoadText(&good));
  EXPECT_STREQ(texts_->getText(TextKind_Text, 1), "one");  // the first row of an id wins

  EXPECT_FALSE(texts_->DataLoadText(nullptr));
  EXPECT_STREQ(texts_->getText(TextKind_Text, 1), "one");  // untouched

  struct Case {
    const char* what;
    const char* document;
  };
  const Case refused[] = {
      {"empty list", "[]"},
      {"a number", "5"},
      {"a row that is not an object", R"([{"index": 2, "en": "two"}, 3])"},
      {"a text where the id belongs", R"([{"index": "two", "en": "two"}])"},
      {"an object where a text belongs", R"([{"index": 2, "en": {"x": 1}}])"},
  };
  for (const Case& c : refused) {
    // The good table is loaded again for each case, so a "null" afterwards proves that this very
    // document emptied it and not the one before.
    ASSERT_TRUE(texts_->DataLoadText(&good));
    Json::Value document = parsed(c.document);
    EXPECT_FALSE(texts_->DataLoadText(&document)) << c.what;
    EXPECT_STREQ(texts_->getText(TextKind_Text, 1), "null") << c.what;
  }
  // A default Json::Value is a JSON null. Refusing it for UI takes the start-up rows away too, so
  // even text 0 is missing.
  Json::Value nullDocument;
  EXPECT_FALSE(texts_->DataLoadUI(&nullDocument));
  EXPECT_STREQ(texts_->getText(TextKind_UI, 0), "null");
}

TEST_F(TextManagerTest, LanguageComesFromTheDeviceTheFirstTime) {
  // The device language belongs to a shared object, so it is kept here and put back at the end for
  // later tests.
  auto* files = engine::FileUtils::getInstance();
  const std::string previousDevice = files->getDeviceLanguage();
  struct Case {
    const char* device;
    int language;
  };
  const Case cases[] = {{"ko", 0},    {"en", 1},    {"ja", 2},    {"zh", 3}, {"zh_CN", 3},
                        {"zh-CN", 3}, {"zh_TW", 4}, {"zh_HK", 4}, {"fr", 1}, {"", 1}};
  auto* store = engine::UserDefault::getInstance();
  const std::string key = GameData::getDataKey(UserDefaultKey_Language);
  for (const Case& c : cases) {
    // A valid stored language wins over the device, so the entry has to go before each case or the
    // first answer would repeat.
    store->removeKey(key);
    files->setDeviceLanguage(c.device);
    EXPECT_EQ(getLanguage(), c.language) << c.device;
    // Asking for the language also stores the answer, so the device is consulted only until a
    // valid value exists.
    EXPECT_EQ(storedLanguage(), c.language) << c.device;
  }
  files->setDeviceLanguage("ja");
  store->setIntegerForKey(key, 7);  // out of range: as if missing
  EXPECT_EQ(getLanguage(), Language_Japanese);
  // The setter treats the two ends differently. A value too high is stored as Korean, but -2 is
  // stored as given, and the next read finds it out of range and falls back to the device, here
  // Japanese.
  setLanguage(9);
  EXPECT_EQ(storedLanguage(), Language_Korean);
  setLanguage(-2);
  EXPECT_EQ(storedLanguage(), -2);
  EXPECT_EQ(getLanguage(), Language_Japanese);
  setLanguage(Language_TraditionalChinese);
  EXPECT_EQ(getLanguage(), Language_TraditionalChinese);
  files->setDeviceLanguage(previousDevice);
}

}  // namespace
