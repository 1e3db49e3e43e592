/*
 * Copies one collaboration entry from its reply object, key by key.
 */
#include "network/CollaboInfo.h"

#include "core/ReplyObject.h"

void CollaboInfo::set(const Json::Value& record) {
  const ReplyObject in(record);
  index = in.integer("index");
  game_title = in.text("game_title");
  url_scheme = in.text("url_scheme");
  // The key must match the reply's spelling; a mismatch gives empty text.
  pakage_name = in.text("pakage_name");
  install_url_ios = in.text("install_url_ios");
  install_url_google = in.text("install_url_google");
  area_no = in.integer("area_no");
}
