package com.zund.trovask.global;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the game's activity: the native methods the library exports,
 * the static "cppCall" through which the library finds the activity, and a few
 * of the methods the library calls by name, each recorded.
 */
public final class Trovask {
    private static Trovask instance;
    public final List<String> calls = new ArrayList<>();
    public String gpgsId = "";

    public Trovask() { instance = this; }

    public static Object cppCall() { return instance; }

    public native void nativeSetDeviceToken(String token);
    public native void nativeSetDeepLinkSerial(String serial);
    public native void nativeSuccessBuyInapp(String productId, String receipt);
    public native void nativeFailBuyInapp(String message);
    public native void nativeSuccessBuyInappNaver(String productId, String receipt);
    public native void nativeFailBuyInappNaver(String message);
    public native void nativeCallbackFacebookLoginResult(boolean success);
    public native void nativeCallbackGPGSLogin();
    public native void nativeCallbackNaverLogin(int success);
    public native void nativeCallbackUnityAdsCompleted(boolean completed);
    public native void nativeCallbackUnityAdsHide();
    public native boolean nativeGetGpgsLoginUserReject();

    public void trackRetention(String name) { calls.add("trackRetention(" + name + ")"); }
    public void setLocalPushMessage(String text) { calls.add("setLocalPushMessage"); }
    public void makeLocalPush() { calls.add("makeLocalPush()"); }
    public void removeLocalPush() {
        calls.add("removeLocalPush()");
        // The library must clear this before its next call into Java.
        throw new IllegalStateException("thrown on purpose");
    }
    public Object getGPGSID() {
        calls.add("getGPGSID()");
        return gpgsId;
    }
}
