#pragma once
// The fixture tables of tests/fixtures/tables (plain JSON, one file per table)
// turned into downloaded table files: scrambled into "dt/" of the writable
// directory, where the title's loader reads them.
#include <string>
#include <vector>

#include <json/value.h>

namespace test {

class FixtureTables {
 public:
  // "DT_MON" ... in load order.
  static std::vector<std::string> tableNames();
  // The plain JSON text of one fixture table; empty when there is none.
  static std::string plainText(const std::string& table);
  // The rows of one fixture table; null when there is none or it does not parse.
  static Json::Value rows(const std::string& table);
  // Writes `text` scrambled as the table file `table` of the writable directory.
  static bool writeTable(const std::string& table, const std::string& text);
  // Writes every fixture table; false when one cannot be read or written.
  static bool writeAll();
  // writeAll(), then the tables and texts emptied and read in load order.
  static bool load();
};

}  // namespace test
