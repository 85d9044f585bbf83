#include "glyphcloak/src/GlyphCloak.h"

#include "common/crypto/Tea.h"
#include "kav/BuildSettings.h"

namespace {

constexpr common::Tea::Key kKey = common::Tea::keyFromBytes(kav::settings::kObfuscationKey);

// The steps of both native methods: get the elements, then the length, process
// min(length, n) bytes, and release with mode 0 so the changes reach the array.
void processArray(JNIEnv* env, jbyteArray data, jint n, void (*process)(uint8_t*, size_t)) {
    if (env == nullptr || data == nullptr) return; // the VM cannot give elements of no array
    jbyte* elements = env->GetByteArrayElements(data, nullptr);
    if (elements == nullptr) return;
    jsize length = env->GetArrayLength(data);
    jint size = length < n ? length : n;
    if (size > 0) process(reinterpret_cast<uint8_t*>(elements), static_cast<size_t>(size));
    env->ReleaseByteArrayElements(data, elements, 0);
}

} // namespace

extern "C" {

void tea_encrypt(uint32_t* block, const uint32_t* key) {
    if (block != nullptr && key != nullptr) common::Tea::encryptBlock(block, key);
}

void tea_decrypt(uint32_t* block, const uint32_t* key) {
    if (block != nullptr && key != nullptr) common::Tea::decryptBlock(block, key);
}

void obfuscator_obfuscate(uint8_t* buffer, size_t size) { common::Tea::encryptBuffer(buffer, size, kKey); }

void obfuscator_deobfuscate(uint8_t* buffer, size_t size) { common::Tea::decryptBuffer(buffer, size, kKey); }

JNIEXPORT void JNICALL Java_org_kav_app_lib_common_c_c_init(JNIEnv* env, jobject, jbyteArray data, jint n) {
    processArray(env, data, n, &obfuscator_obfuscate);
}

JNIEXPORT void JNICALL Java_org_kav_app_lib_common_c_c_initMobile(JNIEnv* env, jobject, jbyteArray data, jint n) {
    processArray(env, data, n, &obfuscator_deobfuscate);
}

} // extern "C"
