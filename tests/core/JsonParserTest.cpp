/*
 * Checks the scrambling of data files and the JsonParser calls built on it. Files in the writable
 * folder are scrambled with the key held by ScrambleKey when written and unscrambled when read,
 * while packaged assets are read as plain text. The fixture's byte helpers bypass the parser, so
 * tests can look at the raw content of a file or put a damaged one in its place. Most read calls
 * here return no status, so a test passes in a null Json::Value and sees a failure by its staying
 * null.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/GameUtil.h"
#include "core/JsonParser.h"
#include "core/ScrambleKey.h"
#include "engine/storage/FileUtils.h"
#include "support/LogCapture.h"
#include "support/PackagedAssets.h"
#include "support/TestEnvironment.h"

namespace {

class JsonParserTest : public ::testing::Test {
 protected:
  // GameUtil keeps the writable path that init notes, so init has to run for every test's own
  // environment. That environment already exists, since members are built before SetUp.
  void SetUp() override { GameUtil::init(); }

  std::string pathOf(const std::string& name) const { return environment_.writablePath() + name; }
  std::string bytesOf(const std::string& name) const {
    return engine::FileUtils::getInstance()->getStringFromFile(pathOf(name));
  }
  // Names such as "dt/DT_MON" lie in a subfolder, which must exist before the write. A failed
  // ASSERT here leaves just this helper, not the test that called it.
  void writeBytes(const std::string& name, const std::string& bytes) const {
    std::filesystem::create_directories(std::filesystem::path(pathOf(name)).parent_path());
    ASSERT_TRUE(engine::FileUtils::getInstance()->writeFileAtomically(pathOf(name), bytes));
  }
  // The copy is scrambled in place by its size, so zero bytes in the result do no harm. The same
  // step also unscrambles, which is why the parser can read what this returns.
  static std::string scrambled(std::string text) {
    GameUtil::xorEncryption(&text[0], static_cast<int>(text.size()), ScrambleKey::get().c_str());
    return text;
  }

  test::TestEnvironment environment_;
};

// XOR with zero gives the key itself, so a zeroed buffer shows which key letter each byte takes.
// Index 7 takes letter 7 mod 7 = 0.
TEST(ScrambleTest, KeyRepeatsEverySevenBytesAndUndoesItself) {
  char buffer[] = {0, 0, 0, 0, 0, 0, 0, 0};
  GameUtil::xorEncryption(buffer, 8, "ABCDEFG");
  EXPECT_EQ(std::string(buffer, 8), "ABCDEFGA");  // the eighth byte takes the first letter again
  GameUtil::xorEncryption(buffer, 8, "ABCDEFG");
  EXPECT_EQ(std::string(buffer, 8), std::string(8, '\0'));
}

TEST(ScrambleTest, NoKeyLeavesTheBytesAlone) {
  char buffer[] = "table";
  GameUtil::xorEncryption(buffer, 5, "");
  GameUtil::xorEncryption(buffer, 5, nullptr);
  EXPECT_STREQ(buffer, "table");
}

// A refused key leaves the current one in force. The refused texts are empty, six and eight
// letters long, or hold a lower-case letter or a digit. The key is shared by the whole process, so
// the original is put back at the end.
TEST(ScrambleTest, KeyIsASettingOfSevenUpperCaseLetters) {
  const std::string original = ScrambleKey::get();
  EXPECT_TRUE(ScrambleKey::isValid(original));
  for (const char* refused : {"", "ABCDEF", "ABCDEFGH", "ABCDEFg", "ABC1EFG"}) {
    EXPECT_FALSE(ScrambleKey::set(refused)) << refused;
    EXPECT_EQ(ScrambleKey::get(), original);
  }
  EXPECT_TRUE(ScrambleKey::set("ZYXWVUT"));
  EXPECT_EQ(ScrambleKey::get(), "ZYXWVUT");
  EXPECT_TRUE(ScrambleKey::set(original));
}

// Scrambling adds no header and keeps the length. Upper-case letters are never zero, so XOR with
// the key changes every byte.
TEST_F(JsonParserTest, WrittenDocumentReadsBackEqualAndIsScrambledAtEveryByte) {
  Json::Value document;
  document["nickname"] = "kim";
  document["rows"].append(1);
  document["rows"].append("two");
  ASSERT_TRUE(JsonParser::createFileWithJson("blockList", &document));

  std::string onDisk = bytesOf("blockList");
  std::string styled = document.toStyledString();
  ASSERT_EQ(onDisk.size(), styled.size());
  for (size_t i = 0; i < styled.size(); ++i) EXPECT_NE(onDisk[i], styled[i]) << "byte " << i;

  Json::Value readBack;
  JsonParser::createJsonWithFile("blockList", &readBack);
  EXPECT_EQ(readBack, document);
}

// A bad file must not leave a half-filled value behind. The loop rewrites one path, and the good
// file written there last must then be read normally.
TEST_F(JsonParserTest, UnreadableFilesLeaveTheValueUntouched) {
  const std::string document = "[{\"mon_id\": 101, \"skeleton\": \"mon_gear\"}]";
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"empty file", ""},
      {"truncated file", scrambled(document.substr(0, document.size() / 2))},
      {"plain, not scrambled", document},
      {"invalid UTF-8", scrambled("[\"\xC3\x28\"]")},
      {"nested past the limit", scrambled(std::string(200, '[') + std::string(200, ']'))},
  };
  Json::Value value;
  JsonParser::createJsonWithFile("missing", &value);
  EXPECT_TRUE(value.isNull()) << "missing file";
  for (const Case& c : cases) {
    writeBytes("dt/DT_MON", c.bytes);
    Json::Value untouched;
    JsonParser::createJsonWithFile("dt/DT_MON", &untouched);
    EXPECT_TRUE(untouched.isNull()) << c.what;
  }
  writeBytes("dt/DT_MON", scrambled(document));
  JsonParser::createJsonWithFile("dt/DT_MON", &value);
  EXPECT_EQ(value[0]["mon_id"].asInt(), 101);
}

TEST_F(JsonParserTest, NullValueWritesNothing) {
  EXPECT_FALSE(JsonParser::createFileWithJson("blockList", nullptr));
  EXPECT_FALSE(std::filesystem::exists(pathOf("blockList")));
}

// The write goes to a temporary file beside the target first, so a failure at that point leaves
// the existing file complete.
TEST_F(JsonParserTest, FailedWriteKeepsTheOldFileWhole) {
  Json::Value first(Json::arrayValue);
  first.append("first");
  ASSERT_TRUE(JsonParser::createFileWithJson("blockList", &first));
  // A directory where the temporary file would go makes the write fail.
  std::filesystem::create_directory(pathOf("blockList.tmp"));

  Json::Value second(Json::arrayValue);
  second.append("second");
  EXPECT_FALSE(JsonParser::createFileWithJson("blockList", &second));
  Json::Value readBack;
  JsonParser::createJsonWithFile("blockList", &readBack);
  EXPECT_EQ(readBack, first);
}

// The plain reader accepts comments in the text and leaves the value null when the file is
// missing. The local reader also returns a result.
TEST_F(JsonParserTest, PackagedFilesAreReadPlain) {
  test::PackagedAssets assets;
  assets.write("tower_data.json", "// floors\n{\"floors\": [1, 2]}");
  assets.write("empty_list.json", "[]");
  assets.write("empty_object.json", "{}");

  Json::Value plain;
  JsonParser::createJsonWithFileWithoutXor("tower_data.json", &plain);
  EXPECT_EQ(plain["floors"].size(), 2u);
  Json::Value missing;
  JsonParser::createJsonWithFileWithoutXor("missing.json", &missing);
  EXPECT_TRUE(missing.isNull());

  test::LogCapture log;
  Json::Value local;
  EXPECT_TRUE(JsonParser::createJsonWithFileForLocal("tower_data.json", &local));
  EXPECT_EQ(local, plain);
  // Both texts are valid JSON but hold no entries, and the local reader reports them as files it
  // can not parse.
  for (const char* name : {"empty_list.json", "empty_object.json"}) {
    Json::Value none;
    EXPECT_FALSE(JsonParser::createJsonWithFileForLocal(name, &none)) << name;
    EXPECT_TRUE(log.contains(std::string("---------------- can not parse json file ") + name));
  }
  Json::Value none;
  EXPECT_FALSE(JsonParser::createJsonWithFileForLocal("missing.json", &none));
  EXPECT_TRUE(log.contains("---------------- can not read json file missing.json, 0"));
}

}  // namespace
