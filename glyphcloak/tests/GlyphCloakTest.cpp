#include "glyphcloak/src/GlyphCloak.h"

#include "common/crypto/Tea.h"
#include "kav/BuildSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <cstring>
#include <vector>

namespace {

std::vector<std::uint8_t> pattern(std::size_t size) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(i * 131 + 7);
    return bytes;
}

std::vector<std::uint8_t> enciphered(std::vector<std::uint8_t> bytes, std::size_t size) {
    common::Tea::encryptBuffer(bytes.data(), size, common::Tea::keyFromBytes(kav::settings::kObfuscationKey));
    return bytes;
}

// A stand-in for the Java VM's byte arrays: it hands out a copy of the elements, as a
// VM may, so only a release with mode 0 brings the changes back into the array.
struct FakeArray {
    explicit FakeArray(std::vector<std::uint8_t> initial) : bytes(std::move(initial)) {}

    std::vector<std::uint8_t> bytes;
    std::vector<jbyte> copy;
    bool elementsAvailable = true;
    int gets = 0;
    int releases = 0;
    jint releaseMode = -1;
};

FakeArray* fromHandle(jarray handle) { return reinterpret_cast<FakeArray*>(handle); }

jbyte* JNICALL getElements(JNIEnv*, jbyteArray handle, jboolean* isCopy) {
    FakeArray* array = fromHandle(handle);
    ++array->gets;
    if (!array->elementsAvailable) return nullptr;
    if (isCopy != nullptr) *isCopy = JNI_TRUE;
    // Never a null pointer, not even for an empty array, as in a real VM.
    array->copy.assign(std::max<std::size_t>(array->bytes.size(), 1), 0);
    std::copy(array->bytes.begin(), array->bytes.end(), array->copy.begin());
    return array->copy.data();
}

jsize JNICALL getLength(JNIEnv*, jarray handle) { return static_cast<jsize>(fromHandle(handle)->bytes.size()); }

void JNICALL releaseElements(JNIEnv*, jbyteArray handle, jbyte* elements, jint mode) {
    FakeArray* array = fromHandle(handle);
    ++array->releases;
    array->releaseMode = mode;
    if (mode == 0 || mode == JNI_COMMIT) std::copy_n(elements, array->bytes.size(), array->bytes.begin());
}

class FakeVm {
public:
    FakeVm() {
        std::memset(&mFunctions, 0, sizeof mFunctions);
        mFunctions.GetByteArrayElements = &getElements;
        mFunctions.GetArrayLength = &getLength;
        mFunctions.ReleaseByteArrayElements = &releaseElements;
        mEnv.functions = &mFunctions;
    }
    JNIEnv* env() { return &mEnv; }
    static jbyteArray handle(FakeArray& array) { return reinterpret_cast<jbyteArray>(&array); }

private:
    JNINativeInterface_ mFunctions;
    JNIEnv mEnv;
};

} // namespace

TEST(GlyphCloakTest, BlockEntryPointsMatchKnownAnswers) {
    const std::uint32_t key[4] = {0x00112233, 0x44556677, 0x8899aabb, 0xccddeeff};
    std::uint32_t block[2] = {0x01234567, 0x89abcdef};
    tea_encrypt(block, key);
    EXPECT_EQ(block[0], 0x126c6b92u);
    EXPECT_EQ(block[1], 0xc0653a3eu);
    tea_decrypt(block, key);
    EXPECT_EQ(block[0], 0x01234567u);
    EXPECT_EQ(block[1], 0x89abcdefu);

    const std::uint32_t zeroKey[4] = {};
    std::uint32_t zero[2] = {};
    tea_encrypt(zero, zeroKey);
    EXPECT_EQ(zero[0], 0x41ea3a0au);
    EXPECT_EQ(zero[1], 0x94baa940u);
}

TEST(GlyphCloakTest, BufferEntryPointsUseTheBuildKeyOnWholeBlocks) {
    for (std::size_t size : {0u, 5u, 8u, 13u, 100u, 1024u, 2048u, 2051u}) {
        std::vector<std::uint8_t> bytes = pattern(size);
        obfuscator_obfuscate(bytes.data(), size);
        EXPECT_EQ(bytes, enciphered(pattern(size), size)) << size;
        obfuscator_deobfuscate(bytes.data(), size);
        EXPECT_EQ(bytes, pattern(size)) << size;
    }
    std::vector<std::uint8_t> halves = pattern(2048);
    obfuscator_obfuscate(halves.data(), 1024);
    obfuscator_obfuscate(halves.data() + 1024, 1024);
    EXPECT_EQ(halves, enciphered(pattern(2048), 2048)) << "two calls of 1024 equal one of 2048";
    obfuscator_obfuscate(nullptr, 64);
}

TEST(GlyphCloakTest, NativeMethodsProcessTheFirstMinOfLengthAndN) {
    const struct {
        std::size_t length;
        jint n;
        std::size_t processed; // bytes whose whole blocks are enciphered
    } cases[] = {
        {13, 13, 13},  {100, 5000, 100}, {100, 5, 5},      {100, 16, 16},
        {100, 0, 0},   {100, -1, 0},     {100, INT32_MIN, 0}, {0, 8, 0},
    };
    FakeVm vm;
    for (const auto& c : cases) {
        FakeArray array{pattern(c.length)};
        Java_org_kav_app_lib_common_c_c_init(vm.env(), nullptr, FakeVm::handle(array), c.n);
        EXPECT_EQ(array.bytes, enciphered(pattern(c.length), c.processed)) << c.length << " n=" << c.n;
        EXPECT_EQ(array.gets, 1);
        EXPECT_EQ(array.releases, 1);
        EXPECT_EQ(array.releaseMode, 0) << "mode 0 copies back and frees";

        Java_org_kav_app_lib_common_c_c_initMobile(vm.env(), nullptr, FakeVm::handle(array), c.n);
        EXPECT_EQ(array.bytes, pattern(c.length)) << c.length << " n=" << c.n;
    }
}

TEST(GlyphCloakTest, NativeMethodsDoNothingWithoutElements) {
    FakeVm vm;
    FakeArray array{pattern(32)};
    array.elementsAvailable = false;
    Java_org_kav_app_lib_common_c_c_init(vm.env(), nullptr, FakeVm::handle(array), 32);
    EXPECT_EQ(array.bytes, pattern(32));
    EXPECT_EQ(array.releases, 0);
    Java_org_kav_app_lib_common_c_c_initMobile(vm.env(), nullptr, nullptr, 32);
}
