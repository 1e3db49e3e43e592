/*
 * Parses small JSON rows and reads them through TableRow, where a member of the wrong kind reads
 * as 0 and turns ok() false without hiding its neighbours.
 */
#include <gtest/gtest.h>

#include <json/value.h>

#include "core/JsonParser.h"
#include "core/TableRow.h"

namespace {

Json::Value parsed(const std::string& text) {
  Json::Value value;
  EXPECT_TRUE(JsonParser::parse(text.data(), text.size(), value));
  return value;
}

TEST(TableRowTest, AnUnreadableMemberMarksTheRowButLeavesTheOthersReadable) {
  Json::Value row = parsed(R"({"a": 1, "b": {"x": 1}, "c": 3, "d": "text", "e": 2.5})");
  TableRow reader(row);
  EXPECT_EQ(reader.integer("a"), 1);
  EXPECT_EQ(reader.integer("b"), 0);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.integer("c"), 3);
  EXPECT_EQ(reader.text("d"), "text");
  // A fractional number comes back without its fraction: 2.5 reads as 2.
  EXPECT_EQ(reader.integer("e"), 2);
  EXPECT_EQ(reader.integer("missing"), 0);
}

TEST(TableRowTest, ARowThatIsNotAnObjectReadsAsEmpty) {
  Json::Value row = parsed("[1, 2]");
  TableRow reader(row);
  EXPECT_FALSE(reader.ok());
  EXPECT_EQ(reader.integer("a"), 0);
  EXPECT_EQ(reader.text("a"), "");
}

}  // namespace
