/*
 * Checks a DES text cipher against fixed ciphertexts, then its padding, its answers to bad input,
 * its status codes and its key handling. Enciphering takes ASCII text through padded 8-byte blocks
 * to base64; deciphering goes the other way and reads the resulting bytes as UTF-8, so the two
 * directions do not accept the same texts. Failures come back as empty text, and the reason is
 * found only in the log, which the tests read through their temporary-folder fixture. The last
 * test covers the base class, which carries names but leaves text as it is.
 */
#include "common/crypto/BaseEncryption.h"
#include "common/tests/io/IoTestSupport.h"
#include "ios/Encryption.h"

#include <gtest/gtest.h>

#include <string>

using common::String;
using ios::Encryption;

namespace {

// A key of the build setting's form; its first 8 bytes "QwertyAs" are the DES key
// 5177657274794173 in hex.
const String kKey(u"QwertyAsdfghZx");

// Reference ciphertexts from a second, independent DES implementation:
//   printf '%s' "<plain>" | openssl enc -des-ecb -K 5177657274794173 -nosalt
//       -provider legacy -provider default -base64 -A   (one command line)
struct KnownAnswer {
    std::string plainUtf8;
    const char* base64;
};
// Padding fills the last block and is never absent. "Hello" has 5 bytes, so three bytes of value 3
// are added, and the 8 cipher bytes take 12 base64 characters.
const KnownAnswer kKnownAnswers[] = {
    {"", "+bn7kEwizCQ="},                       // a whole padding block only
    {"12345678", "w4Jq2bSvC/T5ufuQTCLMJA=="},   // 8 bytes: 16 bytes of ciphertext
    {"Hello", "fyYMXYAv114="},
    {"line one\nline two\nline three", "Ar6+A8CKA9CzOQxDlMbzZQw75dUCpXHJvGrTUzIWyDc="},
    {"h\xc3\xa9llo w\xc3\xb6rld", "kNPEVJdAe3ILwHphRrNVow=="}, // UTF-8 plaintext deciphers whole
};

class EncryptionTest : public common::testing::TempFolderTest {
protected:
    // The test framework builds a new fixture for each test, so each starts with a cipher that
    // holds this key.
    Encryption mCipher{kKey};
};

} // namespace

TEST_F(EncryptionTest, MatchesAnIndependentDesEcbPkcs7Implementation) {
    for (const KnownAnswer& answer : kKnownAnswers) {
        const String plain = String::fromUtf8(answer.plainUtf8);
        EXPECT_EQ(mCipher.decrypt(String::fromAscii(answer.base64)), plain) << answer.base64;
        // Only ASCII text is enciphered as itself (see the round-trip test).
        const bool ascii = plain.toUtf8().size() == static_cast<std::size_t>(plain.length());
        // The accented row has 13 UTF-8 bytes for 11 characters, so it is checked for deciphering
        // only.
        if (ascii) {
            EXPECT_EQ(mCipher.encrypt(plain), String::fromAscii(answer.base64)) << answer.plainUtf8;
        }
    }
    EXPECT_EQ(logText(), "");
}

TEST_F(EncryptionTest, EncryptPadsToWholeBlocksAndRoundTrips) {
    struct Case {
        String plain;
        int base64Length; // (n div 8 + 1) * 8 cipher bytes, in base64
    };
    // Seven characters fit one block with a byte of padding: 8 bytes, 12 in base64. Eight need a
    // second block for the padding alone: 16 bytes, 24 in base64. Sixteen give 24 bytes and 32
    // characters.
    const Case cases[] = {
        {String(u""), 12}, {String(u"1234567"), 12}, {String(u"12345678"), 24},
        {String(u"123456789"), 24}, {String(u"a\nb\r\nc"), 12}, {String(u"0123456789abcdef"), 32},
    };
    for (const Case& c : cases) {
        const String cipher = mCipher.encrypt(c.plain);
        EXPECT_EQ(cipher.length(), c.base64Length) << c.plain;
        // The base64 must stay on one line, because decrypt refuses text with a line break inside.
        EXPECT_FALSE(cipher.contains(u'\n'));
        EXPECT_EQ(mCipher.decrypt(cipher), c.plain) << c.plain;
    }
    // Text that is not ASCII is enciphered as empty input.
    EXPECT_EQ(mCipher.encrypt(String(u"h\u00e9llo")), mCipher.encrypt(String(u"")));
    // Text outside ASCII is therefore lost in a round trip: it comes back empty, not null and not
    // altered.
    EXPECT_EQ(mCipher.decrypt(mCipher.encrypt(String(u"\u4e2d"))), String(u""));
    // Only inequality is asked for, since a wrong key may give either empty text or other
    // characters.
    EXPECT_NE(Encryption(String(u"OtherKeyAbcdef")).decrypt(mCipher.encrypt(String(u"secret"))),
              String(u"secret"))
        << "another key does not decipher it";
}

TEST_F(EncryptionTest, BadInputGivesEmptyTextAndLogsOnlyTheStatus) {
    struct Case {
        const char* base64;
        const char* logged; // "" when the cipher reports nothing
        const char* why;
    };
    // Text that is not base64 counts as empty input, so the first six rows end in the same status.
    // "QUJD" is valid base64 for three bytes and so gets as far as the block check.
    const Case cases[] = {
        {"+bn7kEwizCQ= ", "DECODE ERROR", "trailing blank: not base64, so empty input"},
        {"w4Jq2bSv\nC/T5ufuQTCLMJA==", "DECODE ERROR", "line break inside"},
        {"fyYMXYAv11*=", "DECODE ERROR", "character outside the alphabet"},
        {"fyYMXYAv114", "DECODE ERROR", "length not a multiple of 4"},
        {"fy=MXYAv114=", "DECODE ERROR", "padding in the middle"},
        {"", "DECODE ERROR", "no text"},
        {"QUJD", "ALIGNMENT ERROR", "3 bytes: not whole blocks"},
        {"8f6qeivmDO0=", "DECODE ERROR", "padding byte 2 after a byte that is not 2"},
        {"ACxFWgvomtU=", "", "well padded, but the bytes are not UTF-8"},
    };
    for (const Case& c : cases) {
        // Without this, a status logged for one row could satisfy the check of the next.
        clearLog();
        const String text = mCipher.decrypt(String::fromAscii(c.base64));
        // Callers get empty text and not null, so a failure cannot be told from an enciphered
        // empty text by the result alone.
        EXPECT_FALSE(text.isNull()) << c.why;
        EXPECT_EQ(text, String(u"")) << c.why;
        if (*c.logged) {
            EXPECT_TRUE(logged(c.logged)) << c.why << "\n" << logText();
        } else {
            EXPECT_EQ(logText(), "") << c.why;
        }
        EXPECT_EQ(logText().find("Qwerty"), std::string::npos) << "the key never reaches the log";
    }
}

TEST_F(EncryptionTest, CryptoCommonReportsStatuses) {
    const std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    int status = 1;
    // Eight input bytes already fill a block, so padding adds another and the output needs room
    // for 16.
    EXPECT_EQ(mCipher.cryptoCommon(eight, Encryption::Operation::Encrypt, 16, &status).size(), 16u);
    EXPECT_EQ(status, Encryption::kSuccess);

    EXPECT_TRUE(mCipher.cryptoCommon(eight, Encryption::Operation::Encrypt, 8, &status).empty());
    EXPECT_EQ(status, Encryption::kBufferTooSmall);
    EXPECT_TRUE(logged("BUFFER TOO SMALL")) << logText();

    // The keys are too short, null, and long enough but not ASCII at its first character. Each has
    // to be refused before any output is made.
    for (const String& key : {String(u"short"), String(), String(u"\u00e9bcdefghijklm")}) {
        Encryption cipher(key);
        EXPECT_TRUE(cipher.cryptoCommon(eight, Encryption::Operation::Encrypt, 16, &status).empty());
        EXPECT_EQ(status, Encryption::kParamError) << key;
        EXPECT_EQ(cipher.encrypt(String(u"text")), String(u"")) << "nothing produced, nothing encoded";
    }
    EXPECT_TRUE(logged("PARAM ERROR")) << logText();

    EXPECT_EQ(Encryption::statusText(Encryption::kMemoryFailure), "MEMORY FAILURE");
    EXPECT_EQ(Encryption::statusText(Encryption::kUnimplemented), "UNIMPLEMENTED");
}

TEST_F(EncryptionTest, KeyAndEncodeAndBuildKey) {
    // Without an explicit key the cipher uses the one from the build, and only the length of that
    // is compared here.
    Encryption cipher;
    EXPECT_EQ(cipher.getKey().length(), 14) << "the build's key text";
    EXPECT_EQ(cipher.decrypt(cipher.encrypt(String(u"asset text"))), String(u"asset text"));
    cipher.setKey(kKey);
    EXPECT_EQ(cipher.getKey(), kKey);
    // The new key applies to the next call: this is the ciphertext of "Hello" from the table
    // above.
    EXPECT_EQ(cipher.encrypt(String(u"Hello")), String(u"fyYMXYAv114="));

    EXPECT_EQ(Encryption::encode(String(u"a\u00e9\U0001F600")), String(u"a\u00e9\U0001F600"));
    EXPECT_TRUE(Encryption::encode(String()).isNull());
}

TEST(BaseEncryptionTest, NamesACipherAndLeavesTextUnchanged) {
    common::BaseEncryption base(String(u"key"));
    EXPECT_EQ(base.getCharsetName(), String(u"UTF8"));
    EXPECT_EQ(base.getAlgorithm(), String(u"DES"));
    base.setAlgorithm(String(u"AES"));
    base.setCharsetName(String(u"UTF16"));
    EXPECT_EQ(base.getAlgorithm(), String(u"AES"));
    EXPECT_EQ(base.getCharsetName(), String(u"UTF16"));
    // The algorithm and charset set above have no effect on the text, and decrypt returns even a
    // real ciphertext unchanged.
    EXPECT_EQ(base.encrypt(String(u"x y")), String(u"x y"));
    EXPECT_EQ(base.decrypt(String(u"fyYMXYAv114=")), String(u"fyYMXYAv114="));
}
