package org.kav.app.lib.common.c;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Paths;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.zip.GZIPInputStream;

/**
 * Loads libglyphcloak.so into this VM and checks its native methods: the edge cases of
 * the buffer loop, and that its bytes equal those of the common library (read from a
 * fixture file that a helper program wrote with it). Exits with 1 after the first
 * failed check, printing "FAILED" and what differed.
 */
public final class GlyphCloakJvmTest {
    private static int checks = 0;

    private GlyphCloakJvmTest() {}

    /** The same pattern as the fixture writer's. */
    static byte[] pattern(int size) {
        byte[] bytes = new byte[size];
        for (int i = 0; i < size; i++) {
            bytes[i] = (byte) (i * 131 + 7);
        }
        return bytes;
    }

    static void check(boolean condition, String what) {
        checks++;
        if (!condition) {
            System.out.println("FAILED: " + what);
            System.exit(1);
        }
    }

    static void checkBytes(byte[] expected, byte[] actual, String what) {
        boolean equal = Arrays.equals(expected, actual);
        check(equal, equal ? what : what + "\n  expected " + hex(expected) + "\n  actual   " + hex(actual));
    }

    static String hex(byte[] bytes) {
        StringBuilder out = new StringBuilder();
        for (byte b : bytes) {
            out.append(String.format("%02x", b & 0xFF));
        }
        return out.toString();
    }

    static byte[] unhex(String text) {
        byte[] bytes = new byte[text.length() / 2];
        for (int i = 0; i < bytes.length; i++) {
            bytes[i] = (byte) Integer.parseInt(text.substring(2 * i, 2 * i + 2), 16);
        }
        return bytes;
    }

    static Map<String, byte[]> readFixture(String path) throws IOException {
        Map<String, byte[]> fixture = new HashMap<>();
        List<String> lines = Files.readAllLines(Paths.get(path), StandardCharsets.US_ASCII);
        for (String line : lines) {
            int space = line.indexOf(' ');
            fixture.put(line.substring(0, space), unhex(line.substring(space + 1)));
        }
        return fixture;
    }

    static byte[] slice(byte[] bytes, int from, int to) {
        return Arrays.copyOfRange(bytes, from, to);
    }

    /** Applies init or initMobile to consecutive chunks of 1024 bytes, as the app reads. */
    static byte[] inChunks(byte[] bytes, boolean obfuscate) {
        byte[] out = bytes.clone();
        for (int offset = 0; offset < out.length; offset += 1024) {
            int length = Math.min(1024, out.length - offset);
            byte[] chunk = slice(out, offset, offset + length);
            if (obfuscate) {
                c.init(chunk, chunk.length);
            } else {
                c.initMobile(chunk, chunk.length);
            }
            System.arraycopy(chunk, 0, out, offset, length);
        }
        return out;
    }

    static byte[] gunzip(byte[] gzip) throws IOException {
        try (GZIPInputStream in = new GZIPInputStream(new ByteArrayInputStream(gzip))) {
            ByteArrayOutputStream out = new ByteArrayOutputStream();
            in.transferTo(out);
            return out.toByteArray();
        }
    }

    static void checkEdgeCases(byte[] commonPattern) {
        byte[] plain = pattern(100);

        byte[] thirteen = pattern(13);
        c.init(thirteen, 13);
        checkBytes(slice(commonPattern, 0, 8), slice(thirteen, 0, 8), "13 bytes: bytes 0-7 are enciphered");
        checkBytes(slice(plain, 8, 13), slice(thirteen, 8, 13), "13 bytes: bytes 8-12 stay");

        byte[] beyond = pattern(100);
        c.init(beyond, 5000);
        checkBytes(slice(commonPattern, 0, 96), slice(beyond, 0, 96), "n above the length: every whole block");
        checkBytes(slice(plain, 96, 100), slice(beyond, 96, 100), "n above the length: the tail stays");

        byte[] five = pattern(100);
        c.init(five, 5);
        checkBytes(plain, five, "n = 5 changes nothing");

        byte[] sixteen = pattern(100);
        c.init(sixteen, 16);
        checkBytes(slice(commonPattern, 0, 16), slice(sixteen, 0, 16), "n = 16: bytes 0-15 are enciphered");
        checkBytes(slice(plain, 16, 100), slice(sixteen, 16, 100), "n = 16: bytes 16-99 stay");

        for (int n : new int[] {0, -1, Integer.MIN_VALUE}) {
            byte[] bytes = pattern(100);
            c.init(bytes, n);
            c.initMobile(bytes, n);
            checkBytes(plain, bytes, "n = " + n + " changes nothing");
        }
        byte[] empty = new byte[0];
        c.init(empty, 8);
        check(empty.length == 0, "an empty array stays empty");
        c.init(null, 8);
        c.initMobile(null, 8);
        check(true, "a null array is ignored");

        byte[] whole = pattern(2048);
        c.init(whole, 2048);
        checkBytes(commonPattern, whole, "2048 bytes in one call equal the common library's bytes");
        checkBytes(whole, inChunks(pattern(2048), true), "2048 bytes in one call equal two calls of 1024");

        c.initMobile(whole, 2048);
        checkBytes(pattern(2048), whole, "initMobile restores what init changed");
        for (int size : new int[] {1, 7, 8, 9, 1023, 1024, 1025, 2047}) {
            byte[] bytes = pattern(size);
            c.init(bytes, size);
            c.initMobile(bytes, size);
            checkBytes(pattern(size), bytes, "round trip of " + size + " bytes");
        }
    }

    static void checkCompressedFrame(byte[] frame, byte[] text) throws IOException {
        check(frame.length % 8 != 0, "the fixture frame has a plain tail");
        byte[] gzip = inChunks(frame, false);
        int tail = frame.length % 8;
        checkBytes(slice(frame, frame.length - tail, frame.length), slice(gzip, gzip.length - tail, gzip.length),
                "the frame's last (length mod 8) bytes are plain");
        checkBytes(unhex("1f8b08000000000000ff"), slice(gzip, 0, 10), "the restored frame starts with the gzip header");
        checkBytes(text, gunzip(gzip), "the restored frame inflates to the text");
        checkBytes(frame, inChunks(gzip, true), "obfuscating the gzip bytes gives the frame again");
    }

    public static void main(String[] args) throws IOException {
        if (args.length != 1) {
            System.out.println("FAILED: usage: GlyphCloakJvmTest <fixture file>");
            System.exit(2);
        }
        System.loadLibrary("glyphcloak");
        Map<String, byte[]> fixture = readFixture(args[0]);
        check(fixture.containsKey("pattern") && fixture.containsKey("text") && fixture.containsKey("frame"),
                "the fixture holds pattern, text and frame");
        checkEdgeCases(fixture.get("pattern"));
        checkCompressedFrame(fixture.get("frame"), fixture.get("text"));
        System.out.println("glyphcloak JVM test: all " + checks + " checks passed");
    }
}
