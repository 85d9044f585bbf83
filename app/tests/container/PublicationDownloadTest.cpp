#include "container/PublicationDownload.h"

#include "platform/net/CurlLibrary.h"

#include "platform/tests/support/LocalHttpServer.h"
#include "ZipBuilder.h"

#include <gtest/gtest.h>

#include <cstdlib>

using app::PublicationDownload;

namespace {

class PublicationDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "kav-fetch-XXXXXX").string();
        root = mkdtemp(pattern.data());
        options.protocols = "http";
    }
    void TearDown() override { std::filesystem::remove_all(root); }

    PublicationDownload::Result fetch(const std::string& path) {
        return PublicationDownload::fetch(server.url(path), root / "assets.zip", options);
    }

    LocalHttpServer server;
    std::filesystem::path root;
    PublicationDownload::Options options;
};

TEST_F(PublicationDownloadTest, SavesTheBodyAndTheValidatorsOfTheFinalResponse) {
    const std::string body(300000, 'z');
    server.set("/a.zip", {200, body, {{"ETag", "\"v42\""}, {"Last-Modified", "Tue, 01 Dec 2026 10:00:00 GMT"}}});
    server.set("/moved.zip", {302, "", {{"Location", "/a.zip"}, {"ETag", "\"redirect\""}}});
    std::vector<double> fractions;
    const auto result = PublicationDownload::fetch(server.url("/moved.zip"), root / "assets.zip", options,
                                                   [&](double fraction, std::uint64_t) { fractions.push_back(fraction); });
    ASSERT_TRUE(result.success) << result.error;
    EXPECT_EQ(readFile(root / "assets.zip"), body);
    EXPECT_EQ(result.eTag, common::String(u"\"v42\""));
    EXPECT_EQ(result.lastModified, common::String(u"Tue, 01 Dec 2026 10:00:00 GMT"));
    ASSERT_FALSE(fractions.empty());
    EXPECT_DOUBLE_EQ(fractions.back(), 1.0);

    // Absent validators are empty texts, not null.
    server.set("/plain.zip", {200, "x", {}});
    const auto plain = fetch("/plain.zip");
    ASSERT_TRUE(plain.success);
    EXPECT_EQ(plain.eTag, common::String(u""));
    EXPECT_FALSE(plain.eTag.isNull());
    EXPECT_EQ(plain.lastModified, common::String(u""));
}

// Every failure removes the partial file and says why without quoting the address.
TEST_F(PublicationDownloadTest, FailuresLeaveNoFileAndAClearReason) {
    server.set("/gone.zip", {404, "missing", {}});
    server.set("/cut.zip", {200, std::string(200000, 'c'), {}, 5000});
    server.set("/big.zip", {200, std::string(50000, 'b'), {}});
    options.maxBytes = 10000;
    struct Case {
        const char* label;
        const char* path;
        const char* reason;
    };
    const Case cases[] = {
        {"server error", "/gone.zip", "HTTP"},
        {"interrupted", "/cut.zip", ""},
        {"over the size cap", "/big.zip", "larger than 10000 bytes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto result = fetch(c.path);
        EXPECT_FALSE(result.success);
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << result.error;
        EXPECT_EQ(result.error.find("127.0.0.1"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists(root / "assets.zip"));
    }
}

TEST_F(PublicationDownloadTest, SizeCapHoldsWhenTheLengthIsNotAnnounced) {
    // Without an announced length only the count of received bytes can stop the transfer.
    options.maxBytes = 100000;
    server.set("/fits.zip", {200, std::string(100000, 's'), {}, -1, false});
    EXPECT_TRUE(fetch("/fits.zip").success);
    server.set("/endless.zip", {200, std::string(3000000, 's'), {}, -1, false});
    const auto result = fetch("/endless.zip");
    EXPECT_FALSE(result.success);
    EXPECT_NE(result.error.find("larger than 100000 bytes"), std::string::npos) << result.error;
    EXPECT_FALSE(std::filesystem::exists(root / "assets.zip"));
}

TEST_F(PublicationDownloadTest, RefusesProtocolsOutsideTheAllowedOnes) {
    server.set("/a.zip", {200, "x", {}});
    options.protocols = "https";
    const auto direct = fetch("/a.zip");
    EXPECT_FALSE(direct.success);
    EXPECT_FALSE(std::filesystem::exists(root / "assets.zip"));

    // A redirect may not switch to a protocol that is not allowed either.
    options.protocols = "http";
    server.set("/to-file.zip", {302, "", {{"Location", "file:///etc/hostname"}}});
    EXPECT_FALSE(fetch("/to-file.zip").success);
    // A protocol list the library cannot read must not leave every protocol allowed: nothing
    // is fetched and a file already at the place stays.
    options.protocols = "htp";
    writeFile(root / "assets.zip", "earlier");
    const auto unreadable = fetch("/a.zip");
    EXPECT_FALSE(unreadable.success);
    EXPECT_NE(unreadable.error.find("refuses a setting"), std::string::npos) << unreadable.error;
    EXPECT_EQ(readFile(root / "assets.zip"), "earlier");
}

TEST_F(PublicationDownloadTest, ACancelFlagStopsTheTransfer) {
    server.set("/a.zip", {200, std::string(100000, 'a'), {}});
    std::atomic<bool> cancel{true};
    const auto result = PublicationDownload::fetch(server.url("/a.zip"), root / "assets.zip", options, {}, &cancel);
    EXPECT_FALSE(result.success);
    EXPECT_FALSE(std::filesystem::exists(root / "assets.zip"));
}

// The transfer library is loaded only when a download starts. When it cannot be used, the
// download fails with a reason that names it, and a file already at the place stays as it was.
TEST_F(PublicationDownloadTest, AnUnusableTransferLibraryFailsClearlyAndTouchesNothing) {
    server.set("/a.zip", {200, "new", {}});
    struct Case {
        const char* label;
        const char* library;
        const char* reason;
    };
    const Case cases[] = {
        {"missing", "libkav-no-such-transfer.so.4", "cannot load the download library libkav-no-such-transfer.so.4"},
        {"not the transfer library", "libz.so.1", "libz.so.1 lacks curl_global_init"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const platform::CurlLibrary library(c.library);
        EXPECT_FALSE(library.available());
        EXPECT_NE(library.error().find(c.reason), std::string::npos) << library.error();
        writeFile(root / "assets.zip", "earlier");
        const auto result = PublicationDownload::fetch(library, server.url("/a.zip"), root / "assets.zip", options);
        EXPECT_FALSE(result.success);
        EXPECT_EQ(result.error, library.error());
        EXPECT_EQ(readFile(root / "assets.zip"), "earlier");
    }
    // The process's own instance is the installed library.
    EXPECT_TRUE(platform::CurlLibrary::shared().available()) << platform::CurlLibrary::shared().error();
}

}  // namespace
