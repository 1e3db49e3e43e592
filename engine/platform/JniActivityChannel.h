#pragma once
// The activity channel of a device: each call asks the activity class's static
// "cppCall" for the activity object, then calls the named public method on it.
#include <jni.h>

#include <string>

#include "engine/platform/ActivityChannel.h"

namespace engine {

class JniActivityChannel : public ActivityChannel {
 public:
  // `activityClass` in JNI form ("com/example/Activity"); looked up once, on the
  // thread that loaded the library, so later lookups work from any thread.
  JniActivityChannel(JNIEnv* env, const char* activityClass);
  ~JniActivityChannel() override;
  bool isReady() const { return activityClass_ != nullptr; }

  void callVoid(const std::string& method, const std::vector<std::string>& args) override;
  int callInt(const std::string& method, const std::vector<std::string>& args) override;
  std::string callString(const std::string& method, const std::vector<std::string>& args) override;
  void callVoidWithInt(const std::string& method, int value) override;

 private:
  enum class Result { Void, Int, Object };
  // Finds the activity object (a local reference the caller deletes) and the method.
  bool prepare(JNIEnv* env, const std::string& method, const std::string& signature,
               jobject& activity, jmethodID& id);
  static std::string signatureFor(size_t textCount, Result result);

  jclass activityClass_ = nullptr;
};

}  // namespace engine
