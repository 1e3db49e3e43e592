/*
 * Reads a digit font's description and shares one copy per name. load checks both files before it
 * fills glyphs_, and find answers from that map.
 */
#include "battle/NumberFont.h"

#include <json/value.h>

#include "core/JsonParser.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

constexpr int kDigits = 10;

}  // namespace

std::shared_ptr<const NumberFont> NumberFont::load(const std::string& name) {
  // A font that loads stays here for the rest of the run. A failed one is not stored, so the next
  // request tries, and logs, again.
  static std::map<std::string, std::shared_ptr<const NumberFont>> loaded;
  auto cached = loaded.find(name);
  if (cached != loaded.end()) return cached->second;

  auto font = std::make_shared<NumberFont>();
  font->picture_ = name + ".png";
  const std::string description = name + ".json";
  Json::Value json;
  engine::FileUtils* files = engine::FileUtils::getInstance();
  if (files->fullPathForFilename(font->picture_).empty() ||
      !JsonParser::createJsonWithFileForLocal(description.c_str(), &json) || !json.isObject() ||
      !json["height"].isNumeric() || !json["values"].isArray()) {
    engine::logWarning("number font %s: missing or unreadable", name.c_str());
    return nullptr;
  }
  font->height_ = json["height"].asFloat();
  for (const Json::Value& value : json["values"]) {
    if (!value.isObject() || !value["number"].isInt() || !value["start"].isNumeric() ||
        !value["end"].isNumeric()) {
      engine::logWarning("number font %s: a malformed digit", name.c_str());
      return nullptr;
    }
    const int digit = value["number"].asInt();
    // A number outside 0 to 9 is merely skipped, while a malformed entry rejects the whole font.
    if (digit < 0 || digit >= kDigits) continue;
    // Number 7 with edges 70 and 80 is stored under the character '7'; a repeated number replaces
    // the earlier one.
    font->glyphs_[static_cast<char>('0' + digit)] = {value["start"].asFloat(),
                                                     value["end"].asFloat()};
  }
  loaded[name] = font;
  return font;
}

const NumberFont::NumberInfo* NumberFont::find(char digit) const {
  auto found = glyphs_.find(digit);
  return found == glyphs_.end() ? nullptr : &found->second;
}
