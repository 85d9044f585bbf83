// The identity pool's short-lived credentials and the storage front's signature check, without
// a store: what a grant carries, when it stops holding, and the signature's published example.
#include "cloudbridge/service/base/Crypto.h"
#include "cloudbridge/service/storage/SignatureV4.h"
#include "cloudbridge/service/storage/StorageGrant.h"
#include "cloudbridge/service/storage/StorageService.h"

#include <gtest/gtest.h>

namespace cloudbridge::service {
namespace {

using namespace std::chrono_literals;

const std::string Key = "0123456789abcdef0123456789abcdef-grant-test";

TEST(StorageGrantTest, HoldsForItsIdentityUntilItExpires) {
    StorageGrant grant(Key);
    const auto now = std::chrono::system_clock::from_time_t(1'750'000'000);
    auto made = grant.issue("eu-west-1:abc", 3600s, now);
    EXPECT_EQ(made.expiration, 1'750'003'600);
    EXPECT_EQ(made.accessKeyId.rfind("ASIA", 0), 0u);
    EXPECT_EQ(made.accessKeyId.size(), 20u);
    auto holder = grant.verify(made.sessionToken, made.accessKeyId, now + 3599s);
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->identityId, "eu-west-1:abc");
    EXPECT_EQ(holder->secretKey, made.secretKey);
    EXPECT_NE(grant.issue("eu-west-1:abc", 3600s, now).secretKey, made.secretKey) << "each grant its own secret";

    std::string tampered = made.sessionToken;
    tampered[3] = tampered[3] == 'A' ? 'B' : 'A';
    struct Case {
        const char* what;
        std::optional<StorageGrant::Holder> holder;
    } refused[] = {
        {"expired", grant.verify(made.sessionToken, made.accessKeyId, now + 3600s)},
        {"another access key", grant.verify(made.sessionToken, "ASIAAAAAAAAAAAAAAAAA", now)},
        {"another service's key", StorageGrant(Key + "x").verify(made.sessionToken, made.accessKeyId, now)},
        {"changed", grant.verify(tampered, made.accessKeyId, now)},
        {"no token", grant.verify("", made.accessKeyId, now)},
        {"not a token", grant.verify("a.b.c", made.accessKeyId, now)},
    };
    for (const auto& c : refused) EXPECT_FALSE(c.holder) << c.what;
}

// The example of the signature's documentation: a GET of "/test.txt" with a range.
SignatureV4::Request exampleRequest() {
    return {"GET", "/test.txt", "",
            {{"host", "examplebucket.s3.amazonaws.com"},
             {"range", "bytes=0-9"},
             {"x-amz-content-sha256", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
             {"x-amz-date", "20130524T000000Z"}},
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"};
}

TEST(SignatureV4Test, ReadsTheHeaderAndSignsThePublishedExample) {
    auto credential = SignatureV4::read(
        "AWS4-HMAC-SHA256 Credential=AKIAIOSFODNN7EXAMPLE/20130524/us-east-1/s3/aws4_request, "
        "SignedHeaders=host;range;x-amz-content-sha256;x-amz-date, "
        "Signature=f0e8bdb87c964420e857bd35b5d6ed310bd44f0170aba48dd91039c6036bdb41");
    ASSERT_TRUE(credential);
    EXPECT_EQ(credential->accessKeyId, "AKIAIOSFODNN7EXAMPLE");
    EXPECT_EQ(credential->region, "us-east-1");
    EXPECT_EQ(SignatureV4::sign(exampleRequest(), *credential, "wJalrXUtnFEMI/K7MDENG/bPxRfiCYEXAMPLEKEY"),
              credential->signature);

    for (const char* bad : {"", "AWS4-HMAC-SHA256 Credential=A/20130524/us-east-1/s3/aws4_request, Signature=ab",
                            "AWS4-HMAC-SHA256 Credential=A/2013/r/s3/aws4_request, SignedHeaders=host, Signature=ab",
                            "AWS4-HMAC-SHA256 Credential=A/20130524/r/s3/other, SignedHeaders=host, Signature=ab",
                            "AWS4-HMAC-SHA256 Credential=A/20130524/r/s3/aws4_request, SignedHeaders=x;host, Signature=ab",
                            "AWS AKIAIOSFODNN7EXAMPLE:abc"})
        EXPECT_FALSE(SignatureV4::read(bad)) << bad;
}

TEST(SignatureV4Test, TheCheckNeedsTheTokenSignedTheBodyHashedAndTheTimeNear) {
    SignatureV4::Request request{"PUT", "/s3/b/f1/x.json", "",
                                 {{"host", "127.0.0.1:1"}, {"x-amz-date", "20250615T120000Z"},
                                  {"x-amz-content-sha256", Crypto::hex(Crypto::sha256("{}"))},
                                  {"x-amz-security-token", "t"}, {"content-type", "application/json"}},
                                 Crypto::hex(Crypto::sha256("{}"))};
    SignatureV4::Credential credential{"ASIA1", "20250615", "eu-west-1", "s3",
                                       "content-type;host;x-amz-content-sha256;x-amz-date;x-amz-security-token", ""};
    credential.signature = SignatureV4::sign(request, credential, "secret");
    const auto noon = std::chrono::system_clock::from_time_t(1'749'988'800);  // 2025-06-15 12:00:00 UTC
    EXPECT_EQ(SignatureV4::check(request, credential, "secret", noon + 10min), std::nullopt);

    auto unsignedToken = credential;
    unsignedToken.signedHeaders = "content-type;host;x-amz-content-sha256;x-amz-date";
    unsignedToken.signature = SignatureV4::sign(request, unsignedToken, "secret");
    auto otherBody = request;
    otherBody.payloadHash = Crypto::hex(Crypto::sha256("{\"a\":1}"));
    auto emptySignature = credential;
    emptySignature.signature = "";
    struct Case {
        const char* what;
        std::optional<std::string> why;
    } refused[] = {
        {"wrong secret", SignatureV4::check(request, credential, "other", noon)},
        {"token not signed", SignatureV4::check(request, unsignedToken, "secret", noon)},
        {"body not the hashed one", SignatureV4::check(otherBody, credential, "secret", noon)},
        {"too late", SignatureV4::check(request, credential, "secret", noon + 16min)},
        {"too early", SignatureV4::check(request, credential, "secret", noon - 16min)},
        {"no signature", SignatureV4::check(request, emptySignature, "secret", noon)},
    };
    for (const auto& c : refused) EXPECT_TRUE(c.why) << c.what;
}

TEST(StorageServiceTest, OnlyDigestKeysAreTaken) {
    for (const char* key : {"f1/0F8E2C1A-1B2C-4D5E-8F90-A1B2C3D4E5F6.json", "f1/large.json", "f1/a_b.json"})
        EXPECT_TRUE(StorageService::digestKey(key)) << key;
    for (const char* key : {"f1/.json", "f2/a.json", "f1/a.txt", "f1/a/b.json", "f1/../a.json", "a.json", "f1/a%2F.json",
                            "f1/a.json/"})
        EXPECT_FALSE(StorageService::digestKey(key)) << key;
}

// What the app's digest manager writes is taken; anything else under a digest's key is not.
TEST(StorageServiceTest, OnlyADigestsJsonIsTaken) {
    const std::string identity = R"("startTime":"20250615T1506Z","period":1440,"id":"0F8E2C1A-1B2C-4D5E-8F90-A1B2C3D4E5F6")";
    const std::string names = R"("versionName":"2.1","appName":"")";
    for (const std::string& body : {"{" + identity + R"(,"package":"org.example",)" + names + "}",
                                    "{" + identity + "," + names + R"(,"firstRun":true,"screens":{"JHN":2}})"})
        EXPECT_TRUE(StorageService::digestBody(body)) << body;
    const struct {
        const char* what;
        std::string body;
    } refused[] = {
        {"markup", "<html><script>alert(1)</script></html>"},
        {"not JSON at all", "{" + identity + "," + names},
        {"an empty object", "{}"},
        {"a list", "[{" + identity + "," + names + "}]"},
        {"no app name", "{" + identity + R"(,"versionName":"2.1"})"},
        {"a period as text", R"({"startTime":"t","period":"1440","id":"x",)" + names + "}"},
        {"a start time as a number", R"({"startTime":1,"period":1440,"id":"x",)" + names + "}"},
        {"a package that is no text", "{" + identity + R"(,"package":7,)" + names + "}"},
        {"U+0000 in a text", "{" + identity + R"(,"versionName":"a\u0000","appName":""})"},
    };
    for (const auto& c : refused) EXPECT_FALSE(StorageService::digestBody(c.body)) << c.what;
}

}  // namespace
}  // namespace cloudbridge::service
