#include "ios/Encryption.h"
#include "rizezivor/youversion/YouVersionPlatform.h"

#include <gtest/gtest.h>

#include <string>

namespace ios {
namespace {

using common::String;
using rizezivor::YouVersionPlatform;

// A made-up key and made-up credentials: the real ones are a deployment's build settings.
const String kMadeUpKey(u"QwErTyUiOpAsDf");

TEST(YouVersionCredentialsTest, CredentialsOfTheStoredLengthsDecipherOnlyUnderTheirKey) {
    struct Case {
        std::size_t plainLength;
        int storedLength;
    };
    // The stored base64 lengths of the three credentials: 76, 56 and 96 characters.
    for (const Case& c : {Case{52, 76}, Case{36, 56}, Case{64, 96}}) {
        const String credential = String::fromUtf8(std::string(c.plainLength, 'k'));
        const String stored = Encryption(kMadeUpKey).encrypt(credential);
        EXPECT_EQ(stored.length(), c.storedLength);
        EXPECT_EQ(Encryption(kMadeUpKey).decrypt(stored), credential);
        EXPECT_NE(Encryption(String(u"ZxCvBnMlKjHgFd")).decrypt(stored), credential);
    }
}

TEST(YouVersionCredentialsTest, PlaceholdersDecipherToNothing) {
    // The repository's build settings leave the credentials empty: nothing to decipher.
    for (const String& stored : {YouVersionPlatform::getEncryptedAdminAppKey(),
                                 YouVersionPlatform::getEncryptedAdminDeveloperId(),
                                 YouVersionPlatform::getEncryptedAdminClientSecret()}) {
        if (!stored.isEmpty()) GTEST_SKIP() << "this build carries a deployment's credentials";
        EXPECT_EQ(Encryption().decrypt(stored), u"");
    }
}

} // namespace
} // namespace ios
