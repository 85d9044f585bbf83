#pragma once

// The entry points of the asset obfuscation library, exported under their plain names.
// Every whole 8-byte block of a buffer is enciphered on its own with TEA under the one
// key of the build setting KAV_OBFUSCATION_KEY; the last (size mod 8) bytes stay as
// they are. The bytes equal those of the common library's data-file obfuscation.

#include <jni.h>
#include <stddef.h>
#include <stdint.h>

#define GLYPHCLOAK_EXPORT __attribute__((visibility("default")))

extern "C" {

/// Enciphers one block (two words, in place) under the key (four words).
GLYPHCLOAK_EXPORT void tea_encrypt(uint32_t* block, const uint32_t* key);
/// Deciphers one block (two words, in place) under the key (four words).
GLYPHCLOAK_EXPORT void tea_decrypt(uint32_t* block, const uint32_t* key);

/// Enciphers every whole block of the buffer with the library's key.
GLYPHCLOAK_EXPORT void obfuscator_obfuscate(uint8_t* buffer, size_t size);
/// Deciphers every whole block of the buffer with the library's key.
GLYPHCLOAK_EXPORT void obfuscator_deobfuscate(uint8_t* buffer, size_t size);

/// Native method init(byte[] data, int n): obfuscates the first min(length, n) bytes.
JNIEXPORT void JNICALL Java_org_kav_app_lib_common_c_c_init(JNIEnv* env, jobject caller, jbyteArray data, jint n);
/// Native method initMobile(byte[] data, int n): restores the first min(length, n) bytes.
JNIEXPORT void JNICALL Java_org_kav_app_lib_common_c_c_initMobile(JNIEnv* env, jobject caller, jbyteArray data,
                                                                  jint n);
}
