#pragma once
// The stored user defaults: a persistent map from a text key to an integer,
// boolean, float or text. Reads see writes at once; flush() replaces the file
// on disk atomically. ProtectedStore keeps secrets in a separate file that only
// the owner may read.
#include <mutex>
#include <string>

#include <json/value.h>

namespace engine {

class KeyValueFile {
 public:
  explicit KeyValueFile(std::string fileName, bool ownerOnly);

  int getIntegerForKey(const std::string& key, int defaultValue);
  bool getBoolForKey(const std::string& key, bool defaultValue);
  float getFloatForKey(const std::string& key, float defaultValue);
  std::string getStringForKey(const std::string& key, const std::string& defaultValue = {});
  bool hasKey(const std::string& key);

  void setIntegerForKey(const std::string& key, int value);
  void setBoolForKey(const std::string& key, bool value);
  void setFloatForKey(const std::string& key, float value);
  void setStringForKey(const std::string& key, const std::string& value);
  void removeKey(const std::string& key);

  // Writes the whole map to disk; false when the file could not be replaced.
  bool flush();
  // Drops what is in memory and reads the file again (as a new process would).
  void reload();
  // The file's full path in the writable directory.
  std::string filePath() const;

 private:
  const Json::Value* find(const std::string& key);
  void loadIfNeeded();

  std::string fileName_;
  bool ownerOnly_;
  bool loaded_ = false;
  Json::Value values_;
  std::mutex mutex_;
};

class UserDefault : public KeyValueFile {
 public:
  static UserDefault* getInstance();

 private:
  UserDefault();
};

// Stands in for the platform's protected storage (a keystore on a device).
class ProtectedStore : public KeyValueFile {
 public:
  static ProtectedStore* getInstance();

 private:
  ProtectedStore();
};

}  // namespace engine
