/*
 * Moves whole JSON documents between files and Json::Value. The readers load a file into a string
 * and pass it through parseIfReadable to parse, which swaps the result in only after a full
 * success. Files under the writable path go through GameUtil::xorEncryption with ScrambleKey both
 * on writing and on reading, so a changed key makes files written earlier unreadable.
 */
#include "core/JsonParser.h"

#include <json/reader.h>
#include <json/writer.h>
#include <utf8.h>

#include <memory>
#include <string>

#include "core/GameUtil.h"
#include "core/ScrambleKey.h"
#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace {

// Tables nest two levels; anything deeper than this is not one of our files.
constexpr int kNestingLimit = 64;

const Json::CharReaderBuilder& readerSettings() {
  // Built once, on first use; parse takes a new reader from it for each document.
  static const Json::CharReaderBuilder builder = [] {
    Json::CharReaderBuilder b;
    b["collectComments"] = true;
    b["allowComments"] = true;
    b["stackLimit"] = kNestingLimit;
    return b;
  }();
  return builder;
}

bool parseIfReadable(const std::string& bytes, Json::Value* value) {
  if (!value || bytes.empty()) return false;
  return JsonParser::parse(bytes.data(), bytes.size(), *value);
}

}  // namespace

bool JsonParser::parse(const char* text, size_t length, Json::Value& out) {
  // jsoncpp lets malformed UTF-8 inside strings through, so it is refused before the parser runs.
  if (!text || !utf8::is_valid(text, text + length)) return false;
  std::unique_ptr<Json::CharReader> reader(readerSettings().newCharReader());
  Json::Value parsed;
  std::string errors;
  // jsoncpp reports nesting beyond stackLimit by throwing, not by returning false.
  try {
    if (!reader->parse(text, text + length, &parsed, &errors)) return false;
  } catch (const Json::Exception&) {
    return false;
  }
  out.swap(parsed);
  return true;
}

void JsonParser::createJsonWithFile(const char* name, Json::Value* value) {
  if (!name || !value) return;
  std::string bytes;
  if (!engine::FileUtils::getInstance()->readFile(GameUtil::getWritablePath() + name, bytes))
    return;
  GameUtil::xorEncryption(&bytes[0], static_cast<int>(bytes.size()), ScrambleKey::get().c_str());
  // An empty file is passed over without a log line; only content that fails to parse is logged.
  if (!bytes.empty() && !parseIfReadable(bytes, value)) {
    engine::logError("scrambled file %s does not hold a JSON document", name);
  }
}

bool JsonParser::createFileWithJson(const char* name, Json::Value* value) {
  if (!name || !value) return false;
  std::string text = value->toStyledString();
  GameUtil::xorEncryption(&text[0], static_cast<int>(text.size()), ScrambleKey::get().c_str());
  return engine::FileUtils::getInstance()->writeFileAtomically(GameUtil::getWritablePath() + name,
                                                               text);
}

void JsonParser::createJsonWithFileWithoutXor(const char* name, Json::Value* value) {
  if (!name) return;
  std::string bytes;
  engine::FileUtils::getInstance()->readFile(name, bytes);
  parseIfReadable(bytes, value);
}

bool JsonParser::createJsonWithFileForLocal(const char* name, Json::Value* value) {
  if (!name || !value) return false;
  std::string bytes;
  if (!engine::FileUtils::getInstance()->readFile(name, bytes)) {
    engine::logError("---------------- can not read json file %s, %ld", name,
                     static_cast<long>(bytes.size()));
    return false;
  }
  // size() is 0 for {}, for [] and for a bare number, so all of these are refused. By then parse
  // has already replaced the caller's value with that document.
  if (!parseIfReadable(bytes, value) || value->size() == 0) {
    engine::logError("---------------- can not parse json file %s", name);
    return false;
  }
  return true;
}
