#pragma once
// Reads the fields of one row of a downloaded table. A missing key or a null
// member reads as 0, false or the empty text; a member whose kind cannot stand
// for its field (a text for a number, an object for a text, a number beyond the
// 32-bit range) marks the row malformed instead of throwing, and the reader then
// refuses the file.
#include <string>

#include <json/value.h>

class TableRow {
 public:
  explicit TableRow(const Json::Value& row);

  int integer(const char* key);
  // Any non-zero integer is true.
  bool flag(const char* key);
  double real(const char* key);
  // Numbers and booleans read as their text, as the JSON library writes them.
  std::string text(const char* key);
  // The two reward slots several tables share: "reward_1_type" .. "reward_2_value".
  void rewards(int (&type)[2], int (&item)[2], int (&value)[2]);

  // False once the row is not an object or one member could not be read.
  bool ok() const { return ok_; }

 private:
  const Json::Value* member(const char* key) const;

  const Json::Value& row_;
  bool isObject_;
  bool ok_;
};
