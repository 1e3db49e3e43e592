#pragma once
// The Java VM that loaded the library, and the JNI environment of the calling thread.
#include <jni.h>

#include <string>

namespace engine {

class JniHelper {
 public:
  static void setJavaVM(JavaVM* vm);
  static JavaVM* getJavaVM();
  // The calling thread's environment, attaching the thread when needed; null without a VM.
  static JNIEnv* getEnv();

  // UTF-8 text of a Java string; empty for null.
  static std::string toUtf8(JNIEnv* env, jstring text);
  // A new local Java string from UTF-8 text; invalid sequences are replaced, never fatal.
  static jstring newString(JNIEnv* env, const std::string& text);
  // Clears a pending Java exception; true when there was one.
  static bool clearException(JNIEnv* env);
};

}  // namespace engine
