package engine.lib;

/** The engine's renderer: tells the library of the surface and drives its frames. */
public final class EngineRenderer {
    private EngineRenderer() {}

    public static native void nativeInit(int width, int height);
    public static native void nativeRender();
    public static native void nativeOnPause();
    public static native void nativeOnResume();
}
