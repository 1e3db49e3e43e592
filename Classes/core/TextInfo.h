#pragma once
// One row of a text table: an id and its text in each of the five languages.
#include <string>

#include <json/value.h>

struct TextInfo {
  int index = 0;
  std::string ko;
  std::string en;
  std::string jp;
  std::string ch;  // Simplified Chinese
  std::string cz;  // Traditional Chinese

  // Reads "index" and the five texts, turning each backslash-n pair into a line
  // break; false when the row is malformed.
  bool set(const Json::Value& row);
  // The text of a language index 0 to 4; Korean for any other index.
  const std::string& text(int language) const;
};
