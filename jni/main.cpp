// The library's entry file: the JNI load hook, the renderer's native calls and the
// activity's platform callbacks. Each converts its Java arguments and hands them on.
#include <jni.h>

#include "core/PlatformEntry.h"
#include "engine/platform/JniActivityChannel.h"
#include "engine/platform/JniHelper.h"

namespace {
// JNI binds the native methods by symbol name, and the activity's exports below spell this same
// class with underscores for slashes. Renaming the package, the class or a native method on the
// Java side means changing the names here too, else the call ends in UnsatisfiedLinkError.
constexpr const char* kActivityClass = "com/zund/trovask/global/Trovask";
// Lives as long as the VM: never destroyed at exit, when the VM is already gone.
engine::JniActivityChannel* g_activity = nullptr;

// The result is a string of its own, so it outlives the jstring, a local reference that is valid
// only during the native call.
std::string text(JNIEnv* env, jstring value) { return engine::JniHelper::toUtf8(env, value); }
}  // namespace

extern "C" {

// The VM calls this when the library is loaded, ahead of the native methods below. The VM is
// stored first because getEnv() is called without one.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
  engine::JniHelper::setJavaVM(vm);
  if (JNIEnv* env = engine::JniHelper::getEnv()) {
    g_activity = new engine::JniActivityChannel(env, kActivityClass);
    // A channel that is not ready is not registered, though g_activity keeps it.
    if (g_activity->isReady()) engine::setActivityChannel(g_activity);
  }
  // Returned also when there was no environment or no ready channel, so loading still succeeds;
  // JNI_ERR here would make it fail.
  return JNI_VERSION_1_4;
}

// The engine's renderer.
JNIEXPORT void JNICALL Java_engine_lib_EngineRenderer_nativeInit(JNIEnv*, jclass, jint width,
                                                                 jint height) {
  // The desktop host starts the game through this same call, with the size from its options.
  PlatformEntry::nativeInit(width, height);
}

JNIEXPORT void JNICALL Java_engine_lib_EngineRenderer_nativeRender(JNIEnv*, jclass) {
  PlatformEntry::renderFrame();
}

JNIEXPORT void JNICALL Java_engine_lib_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
  PlatformEntry::pause();
}

JNIEXPORT void JNICALL Java_engine_lib_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
  PlatformEntry::resume();
}

// The activity's platform callbacks.
JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeSetDeviceToken(JNIEnv* env,
                                                                                 jobject,
                                                                                 jstring token) {
  PlatformEntry::setDeviceToken(text(env, token));
}

JNIEXPORT void JNICALL
Java_com_zund_trovask_global_Trovask_nativeSetDeepLinkSerial(JNIEnv* env, jobject, jstring serial) {
  PlatformEntry::setDeepLinkSerial(text(env, serial));
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeSuccessBuyInapp(JNIEnv* env,
                                                                                  jobject,
                                                                                  jstring productId,
                                                                                  jstring receipt) {
  PlatformEntry::successBuyInapp(text(env, productId), text(env, receipt));
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeFailBuyInapp(JNIEnv* env, jobject,
                                                                               jstring message) {
  PlatformEntry::failBuyInapp(text(env, message));
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeSuccessBuyInappNaver(
    JNIEnv* env, jobject, jstring productId, jstring receipt) {
  // The same call as in nativeSuccessBuyInapp: nothing passed on tells which of the two callbacks
  // brought the receipt.
  PlatformEntry::successBuyInapp(text(env, productId), text(env, receipt));
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeFailBuyInappNaver(
    JNIEnv* env, jobject, jstring message) {
  // Failures join in the same way, with the message alone and no product id.
  PlatformEntry::failBuyInapp(text(env, message));
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeCallbackFacebookLoginResult(
    JNIEnv*, jobject, jboolean success) {
  // jboolean is an 8-bit integer, so it is compared, not cast: 1 gives true, 0 or a stray 2 gives
  // false.
  PlatformEntry::facebookLoginResult(success == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeCallbackGPGSLogin(JNIEnv*,
                                                                                    jobject) {
  PlatformEntry::gpgsLogin();
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeCallbackNaverLogin(JNIEnv*,
                                                                                     jobject,
                                                                                     jint success) {
  // This result is a jint and is handed on without the comparison with JNI_TRUE.
  PlatformEntry::naverLogin(success);
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeCallbackUnityAdsCompleted(
    JNIEnv*, jobject, jboolean completed) {
  PlatformEntry::unityAdsCompleted(completed == JNI_TRUE);
}

JNIEXPORT void JNICALL Java_com_zund_trovask_global_Trovask_nativeCallbackUnityAdsHide(JNIEnv*,
                                                                                       jobject) {
  PlatformEntry::unityAdsHide();
}

JNIEXPORT jboolean JNICALL
Java_com_zund_trovask_global_Trovask_nativeGetGpgsLoginUserReject(JNIEnv*, jobject) {
  // Here Java asks and the game answers; the bool is turned into the jboolean constants.
  return PlatformEntry::gpgsLoginUserReject() ? JNI_TRUE : JNI_FALSE;
}

}  // extern "C"
