/*
 * Calls public methods of the app's activity by name through JNI. Each call takes the calling
 * thread's environment and a signature to prepare(), which finds the activity object and the
 * method; only if both are found are the arguments converted and the call made. A failed lookup or
 * a Java exception ends in the default result: nothing, 0 or empty text. The global class
 * reference taken by the constructor is the only state kept between calls.
 */
#include "engine/platform/JniActivityChannel.h"

#include <vector>

#include "engine/platform/JniHelper.h"

namespace engine {
namespace {

// Java string arguments as local references, released when the call is done.
class JavaArguments {
 public:
  JavaArguments(JNIEnv* env, const std::vector<std::string>& texts) : env_(env) {
    for (const auto& text : texts) {
      jvalue value;
      value.l = JniHelper::newString(env, text);
      values_.push_back(value);
    }
  }
  // On a native thread attached to the VM no Java frame returns to free local references, so they
  // would pile up if not deleted here.
  ~JavaArguments() {
    for (auto& value : values_) env_->DeleteLocalRef(value.l);
  }
  const jvalue* data() const { return values_.empty() ? nullptr : values_.data(); }

 private:
  JNIEnv* env_;
  std::vector<jvalue> values_;
};

}  // namespace

JniActivityChannel::JniActivityChannel(JNIEnv* env, const char* activityClass) {
  jclass local = env->FindClass(activityClass);
  // A failed lookup leaves an exception pending, which must be cleared before other JNI calls.
  // activityClass_ then stays null and prepare() turns down every call.
  if (JniHelper::clearException(env) || !local) return;
  // A local reference is valid only on this thread and until the native method returns; the global
  // one can be kept in a field.
  activityClass_ = static_cast<jclass>(env->NewGlobalRef(local));
  env->DeleteLocalRef(local);
}

JniActivityChannel::~JniActivityChannel() {
  JNIEnv* env = JniHelper::getEnv();
  if (env && activityClass_) env->DeleteGlobalRef(activityClass_);
}

// Builds the JNI descriptor: two texts with Result::Int give
// "(Ljava/lang/String;Ljava/lang/String;)I", and no texts with Result::Void give "()V".
std::string JniActivityChannel::signatureFor(size_t textCount, Result result) {
  std::string signature = "(";
  for (size_t i = 0; i < textCount; ++i) signature += "Ljava/lang/String;";
  signature += ")";
  switch (result) {
    case Result::Void:
      signature += "V";
      break;
    case Result::Int:
      signature += "I";
      break;
    case Result::Object:
      signature += "Ljava/lang/Object;";
      break;
  }
  return signature;
}

bool JniActivityChannel::prepare(JNIEnv* env, const std::string& method,
                                 const std::string& signature, jobject& activity, jmethodID& id) {
  if (!env || !activityClass_) return false;
  jmethodID cppCall = env->GetStaticMethodID(activityClass_, "cppCall", "()Ljava/lang/Object;");
  if (JniHelper::clearException(env) || !cppCall) return false;
  activity = env->CallStaticObjectMethod(activityClass_, cppCall);
  if (JniHelper::clearException(env) || !activity) return false;
  // A method the activity lacks, or declares with another signature, is skipped silently.
  id = env->GetMethodID(activityClass_, method.c_str(), signature.c_str());
  if (JniHelper::clearException(env) || !id) {
    // On false the caller has nothing to release, so the activity reference is dropped here.
    env->DeleteLocalRef(activity);
    return false;
  }
  return true;
}

void JniActivityChannel::callVoid(const std::string& method, const std::vector<std::string>& args) {
  JNIEnv* env = JniHelper::getEnv();
  jobject activity;
  jmethodID id;
  if (!prepare(env, method, signatureFor(args.size(), Result::Void), activity, id)) return;
  JavaArguments javaArgs(env, args);
  env->CallVoidMethodA(activity, id, javaArgs.data());
  JniHelper::clearException(env);
  env->DeleteLocalRef(activity);
}

int JniActivityChannel::callInt(const std::string& method, const std::vector<std::string>& args) {
  JNIEnv* env = JniHelper::getEnv();
  jobject activity;
  jmethodID id;
  if (!prepare(env, method, signatureFor(args.size(), Result::Int), activity, id)) return 0;
  JavaArguments javaArgs(env, args);
  jint result = env->CallIntMethodA(activity, id, javaArgs.data());
  // The returned value means nothing when the method threw.
  if (JniHelper::clearException(env)) result = 0;
  env->DeleteLocalRef(activity);
  return result;
}

std::string JniActivityChannel::callString(const std::string& method,
                                           const std::vector<std::string>& args) {
  JNIEnv* env = JniHelper::getEnv();
  jobject activity;
  jmethodID id;
  // JNI matches the return type exactly, so the Java method has to be declared as returning
  // Object, not String.
  if (!prepare(env, method, signatureFor(args.size(), Result::Object), activity, id)) return {};
  JavaArguments javaArgs(env, args);
  jobject result = env->CallObjectMethodA(activity, id, javaArgs.data());
  std::string text;
  if (!JniHelper::clearException(env) && result) {
    jclass stringClass = env->FindClass("java/lang/String");
    // An Object result may be of any class; one that is not a String gives empty text instead of a
    // bad cast.
    if (stringClass && env->IsInstanceOf(result, stringClass)) {
      text = JniHelper::toUtf8(env, static_cast<jstring>(result));
    }
    if (stringClass) env->DeleteLocalRef(stringClass);
  }
  if (result) env->DeleteLocalRef(result);
  env->DeleteLocalRef(activity);
  return text;
}

void JniActivityChannel::callVoidWithInt(const std::string& method, int value) {
  JNIEnv* env = JniHelper::getEnv();
  jobject activity;
  jmethodID id;
  if (!prepare(env, method, "(I)V", activity, id)) return;
  env->CallVoidMethod(activity, id, static_cast<jint>(value));
  JniHelper::clearException(env);
  env->DeleteLocalRef(activity);
}

}  // namespace engine
