import com.zund.trovask.global.Trovask;
import engine.lib.EngineRenderer;

import java.nio.file.Files;
import java.nio.file.Path;

/** Loads the library in a real VM and drives its entry points. */
public final class Harness {
    private static int failures = 0;

    private static void check(boolean condition, String what) {
        System.out.println((condition ? "ok   " : "FAIL ") + what);
        if (!condition) failures++;
    }

    public static void main(String[] args) throws Exception {
        String library = args[0];
        Path writable = Path.of(args[1]);
        // A refusal stored by an earlier run of the game.
        Files.writeString(writable.resolve("UserDefault.json"), "{\"GpgsLoginUserReject\": 1}");

        Trovask activity = new Trovask();
        System.load(library);

        EngineRenderer.nativeInit(1920, 1080);
        for (int i = 0; i < 10; i++) EngineRenderer.nativeRender();
        check(activity.calls.contains("trackRetention(OpenGame)"), "launch reports OpenGame with one text");
        check(activity.calls.contains("setLocalPushMessage") && activity.calls.contains("makeLocalPush()"),
              "launch schedules the local notification");

        activity.nativeSetDeviceToken("device-token-0123456789abcdef");
        activity.nativeSetDeepLinkSerial("COUPON-SERIAL-0123456789");
        check(activity.nativeGetGpgsLoginUserReject(), "a stored refusal is reported");
        activity.gpgsId = "player-1";  // the sign-in went through
        // A sign-in that succeeds makes the player id known; the logo scene that
        // hears of it would otherwise take the empty id for a refusal.
        activity.gpgsId = "harness-player";
        activity.nativeCallbackGPGSLogin();
        check(!activity.nativeGetGpgsLoginUserReject(), "a sign-in clears the refusal");
        String stored = Files.readString(writable.resolve("UserDefault.json"));
        check(stored.matches("(?s).*\"GpgsLoginUserReject\"\\s*:\\s*0.*"), "the cleared refusal is flushed to disk");

        activity.calls.clear();
        EngineRenderer.nativeOnPause();
        EngineRenderer.nativeOnResume();
        check(activity.calls.contains("removeLocalPush()") && activity.calls.contains("getGPGSID()"),
              "coming back cancels the notification and asks for the player id");

        activity.calls.clear();
        EngineRenderer.nativeInit(1920, 1080);
        EngineRenderer.nativeRender();
        check(!activity.calls.contains("trackRetention(OpenGame)"), "a second init after a context loss rebuilds nothing");

        activity.nativeCallbackNaverLogin(0);
        activity.nativeCallbackFacebookLoginResult(true);
        activity.nativeCallbackUnityAdsCompleted(true);
        activity.nativeCallbackUnityAdsHide();
        activity.nativeSuccessBuyInapp("com.zund.trovask.global.gem_1", "receipt");
        activity.nativeFailBuyInappNaver("cancelled");
        EngineRenderer.nativeRender();
        check(true, "every callback entry point returns");

        System.out.println(failures == 0 ? "1 passed, 0 failed" : "0 passed, 1 failed");
        System.exit(failures == 0 ? 0 : 1);
    }
}
