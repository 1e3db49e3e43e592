#pragma once
// Rows of the rune table (DT_RUNE) and of the rune option table (DT_RUNE_OPT).
#include <string>

#include <json/value.h>

struct RuneData {
  int rune_id = 0;
  int rune_nm = 0;
  int opt = 0;  // the option it carries
  std::string icon_file_aname;

  // False when the row is malformed.
  bool set(const Json::Value& row);
};

struct RuneOptData {
  int rune_op_id = 0;
  int rune_opt_nm = 0;
  int max = 0;
  int min = 0;
  int op_grade = 0;
  bool per_yn = false;  // the value is a percentage

  bool set(const Json::Value& row);
};
