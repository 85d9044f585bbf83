package org.kav.app.lib.common.c;

/** The obfuscation class whose two native methods libglyphcloak.so implements. */
public final class c {
    private c() {}

    /** Obfuscates the first min(data.length, n) bytes of data in place. */
    public static native void init(byte[] data, int n);

    /** Restores the first min(data.length, n) bytes of data in place. */
    public static native void initMobile(byte[] data, int n);
}
