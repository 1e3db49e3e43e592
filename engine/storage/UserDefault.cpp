/*
 * Keeps a map of keys to values in memory, backed by one JSON file in the writable directory. The
 * file is read lazily: each accessor takes the mutex and then loads the map if that has not
 * happened yet. Setters and removeKey change memory only, and their changes reach the disk when
 * flush is called. The two shared instances differ in their file name and in the mode their file
 * is written with.
 */
#include "engine/storage/UserDefault.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

KeyValueFile::KeyValueFile(std::string fileName, bool ownerOnly)
    : fileName_(std::move(fileName)), ownerOnly_(ownerOnly), values_(Json::objectValue) {}

std::string KeyValueFile::filePath() const {
  return FileUtils::getInstance()->getWritablePath() + fileName_;
}

void KeyValueFile::loadIfNeeded() {
  if (loaded_) return;
  // Set before the read, so that a missing or damaged file is not tried again on each access;
  // reload clears it.
  loaded_ = true;
  values_ = Json::Value(Json::objectValue);
  std::string path = filePath();
  std::string text;
  if (!FileUtils::getInstance()->readFile(path, text)) return;

  Json::CharReaderBuilder builder;
  // The setters store plain values directly under the top object, so little nesting is needed.
  // Deeper text makes the parser throw, and the catch below then treats the file as damaged.
  builder["stackLimit"] = 16;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  Json::Value parsed;
  std::string errors;
  bool ok = false;
  try {
    ok = reader->parse(text.data(), text.data() + text.size(), &parsed, &errors);
  } catch (const Json::Exception&) {
    ok = false;
  }
  if (ok && parsed.isObject()) {
    values_ = parsed;
    return;
  }
  // Keep the damaged file aside for inspection instead of silently overwriting it.
  logError("stored settings %s are damaged; starting empty", path.c_str());
  FileUtils::getInstance()->renameFile(path, path + ".damaged");
}

const Json::Value* KeyValueFile::find(const std::string& key) {
  // The caller must hold mutex_, which is not recursive and so is not taken here, and may use the
  // returned pointer only while holding it. Unlike operator[], find adds no entry for an absent
  // key.
  loadIfNeeded();
  return values_.find(key.data(), key.data() + key.size());
}

int KeyValueFile::getIntegerForKey(const std::string& key, int defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Json::Value* v = find(key);
  // A value of another kind, or a number that does not fit an int, gives the default: neither 3.5
  // nor the text "3" is converted.
  return v && v->isInt() ? v->asInt() : defaultValue;
}

bool KeyValueFile::getBoolForKey(const std::string& key, bool defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Json::Value* v = find(key);
  return v && v->isBool() ? v->asBool() : defaultValue;
}

float KeyValueFile::getFloatForKey(const std::string& key, float defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Json::Value* v = find(key);
  // Stored integers are accepted as well, so 2 reads as 2.0.
  return v && v->isNumeric() ? v->asFloat() : defaultValue;
}

std::string KeyValueFile::getStringForKey(const std::string& key, const std::string& defaultValue) {
  std::lock_guard<std::mutex> lock(mutex_);
  const Json::Value* v = find(key);
  return v && v->isString() ? v->asString() : defaultValue;
}

bool KeyValueFile::hasKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  return find(key) != nullptr;
}

void KeyValueFile::setIntegerForKey(const std::string& key, int value) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Loading must come first: otherwise the next read would load the file and wipe out the value
  // just set.
  loadIfNeeded();
  values_[key] = value;
}

void KeyValueFile::setBoolForKey(const std::string& key, bool value) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadIfNeeded();
  values_[key] = value;
}

void KeyValueFile::setFloatForKey(const std::string& key, float value) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadIfNeeded();
  values_[key] = static_cast<double>(value);
}

void KeyValueFile::setStringForKey(const std::string& key, const std::string& value) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadIfNeeded();
  values_[key] = value;
}

void KeyValueFile::removeKey(const std::string& key) {
  std::lock_guard<std::mutex> lock(mutex_);
  loadIfNeeded();
  values_.removeMember(key);
}

bool KeyValueFile::flush() {
  std::lock_guard<std::mutex> lock(mutex_);
  // Without this, a flush before any other access would replace the stored values with an empty
  // map.
  loadIfNeeded();
  Json::StreamWriterBuilder builder;
  builder["indentation"] = " ";
  std::string text = Json::writeString(builder, values_);
  std::string path = filePath();
  return FileUtils::getInstance()->writeFileAtomically(path, text, ownerOnly_ ? 0600 : 0644);
}

void KeyValueFile::reload() {
  std::lock_guard<std::mutex> lock(mutex_);
  loaded_ = false;
  loadIfNeeded();
}

UserDefault::UserDefault() : KeyValueFile("UserDefault.json", false) {}

UserDefault* UserDefault::getInstance() {
  static UserDefault instance;
  return &instance;
}

ProtectedStore::ProtectedStore() : KeyValueFile("ProtectedStore.json", true) {}

ProtectedStore* ProtectedStore::getInstance() {
  static ProtectedStore instance;
  return &instance;
}

}  // namespace engine
