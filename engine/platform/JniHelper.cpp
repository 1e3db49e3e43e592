/*
 * Keeps the Java VM pointer and gives other code a JNI environment, text conversion and exception
 * clearing. setJavaVM() has to run before getEnv() can return anything but null. Environments
 * belong to one thread, so they are fetched for each use and not stored.
 */
#include "engine/platform/JniHelper.h"

#include <utf8.h>

#include "engine/base/Log.h"

namespace engine {
namespace {
JavaVM* g_vm = nullptr;

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) { g_vm = vm; }
JavaVM* JniHelper::getJavaVM() { return g_vm; }

JNIEnv* JniHelper::getEnv() {
  if (!g_vm) return nullptr;
  JNIEnv* env = nullptr;
  jint status = g_vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_4);
  if (status == JNI_EDETACHED) {
    if (g_vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
      logError("cannot attach the thread to the Java VM");
      return nullptr;
    }
  } else if (status != JNI_OK) {
    return nullptr;
  }
  return env;
}

// Java's modified UTF-8 differs from real UTF-8 for NUL and supplementary
// characters, so texts cross the boundary as UTF-16; broken sequences become U+FFFD.
std::string JniHelper::toUtf8(JNIEnv* env, jstring text) {
  if (!env || !text) return {};
  jsize length = env->GetStringLength(text);
  const jchar* chars = env->GetStringChars(text, nullptr);
  if (!chars) return {};
  std::u16string wide(reinterpret_cast<const char16_t*>(chars), static_cast<size_t>(length));
  env->ReleaseStringChars(text, chars);
  // utf16to8 throws on an unpaired surrogate, so those are replaced first. D83D DE00 is a valid
  // pair and is stepped over whole; D83D followed by "A" becomes U+FFFD and the "A" stays.
  for (size_t i = 0; i < wide.size(); ++i) {
    bool high = wide[i] >= 0xD800 && wide[i] <= 0xDBFF;
    bool low = wide[i] >= 0xDC00 && wide[i] <= 0xDFFF;
    if (high && i + 1 < wide.size() && wide[i + 1] >= 0xDC00 && wide[i + 1] <= 0xDFFF) {
      ++i;
    } else if (high || low) {
      wide[i] = 0xFFFD;
    }
  }
  return utf8::utf16to8(wide);
}

jstring JniHelper::newString(JNIEnv* env, const std::string& text) {
  // utf8to16 throws on invalid input, hence the replacement before it.
  std::u16string wide = utf8::utf8to16(utf8::replace_invalid(text));
  return env->NewString(reinterpret_cast<const jchar*>(wide.data()),
                        static_cast<jsize>(wide.size()));
}

bool JniHelper::clearException(JNIEnv* env) {
  // False also covers a null environment.
  if (!env || !env->ExceptionCheck()) return false;
  env->ExceptionClear();
  return true;
}

}  // namespace engine
