#pragma once
// A partner-app collaboration of a special area (reply "SP_AREA_LIST_COLLABO").
#include <json/value.h>

#include <string>

struct CollaboInfo {
  int index = 0;
  std::string game_title;
  std::string url_scheme;
  std::string pakage_name;  // the partner app's package name
  std::string install_url_ios;
  std::string install_url_google;
  int area_no = 0;

  // Every field from its key; a missing key gives 0 or the empty text.
  void set(const Json::Value& record);
};
