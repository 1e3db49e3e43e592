#pragma once
// What the activity's calls into the library do, free of JNI: the exported entry
// points convert their Java arguments and call these; the desktop host calls them
// directly. All run on the main (render) thread.
#include <cstddef>
#include <string>

namespace PlatformEntry {

// The renderer's native init: the first call sets the frame size, creates the
// application and runs it; a later call (a lost and recreated drawing context)
// only reloads what the context held.
void nativeInit(int width, int height);
// One frame of the renderer, at the director's frame interval.
void renderFrame();
void pause();
void resume();

void setDeviceToken(const std::string& token);
// A serial that is not 1 to kDeepLinkSerialMaxLength ASCII letters, digits, '-' or '_' is
// refused (logged) and the pending one stays.
void setDeepLinkSerial(const std::string& serial);
constexpr std::size_t kDeepLinkSerialMaxLength = 64;
bool isDeepLinkSerial(const std::string& serial);
void successBuyInapp(const std::string& productId, const std::string& receipt);
void failBuyInapp(const std::string& message);
void facebookLoginResult(bool success);
void gpgsLogin();
void naverLogin(int success);
void unityAdsCompleted(bool completed);
void unityAdsHide();
// True when the player has refused the Google Play Games sign-in.
bool gpgsLoginUserReject();

}  // namespace PlatformEntry
