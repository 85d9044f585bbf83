#include "common/android/AndroidMinSDKs.h"
#include "common/android/AndroidPackage.h"

#include <gtest/gtest.h>

using common::String;

TEST(AndroidMinSDKsTest, MaxIsTheEarliestOfTheHighestLevel) {
    common::AndroidMinSDKs sdks;
    EXPECT_EQ(sdks.getMaxSDK(), nullptr);
    sdks.add(21, String(u""));
    sdks.add(26, String(u"analytics"));
    sdks.add(26, String(u"database"));
    sdks.add(23, String(u"camera"));
    auto max = sdks.getMaxSDK();
    ASSERT_NE(max, nullptr);
    EXPECT_EQ(max->getApi(), 26);
    EXPECT_EQ(max->getFunctionality(), u"analytics");

    common::AndroidMinSDK fresh;
    EXPECT_EQ(fresh.getApi(), 0);
    EXPECT_TRUE(fresh.getFunctionality().isNull());
}

namespace {

void addArchive(common::AndroidPackage& package, const char16_t* hostOs, const char16_t* url) {
    auto archive = package.addArchive();
    if (hostOs != nullptr) archive->setHostOs(String(hostOs));
    archive->setUrl(String(url));
}

} // namespace

TEST(AndroidPackageTest, NewPackageAndArchivesInOrder) {
    common::AndroidPackage package;
    EXPECT_FALSE(package.isObsolete());
    EXPECT_TRUE(package.getPath().isNull());
    EXPECT_TRUE(package.getArchives().isEmpty());
    auto first = package.addArchive();
    auto second = package.addArchive();
    ASSERT_EQ(package.getArchives().size(), 2);
    EXPECT_EQ(package.getArchives().get(0), first);
    EXPECT_EQ(package.getArchives().get(1), second);
    EXPECT_EQ(first->getFileSize(), 0);
}

TEST(AndroidPackageTest, ArchiveForAHostPrefersItsOwnThenTheCommonOne) {
    common::AndroidPackage package;
    addArchive(package, u" ", u"any.zip"); // blank host: serves every host
    addArchive(package, u"macosx", u"mac.zip");
    addArchive(package, u"linux", u"linux.zip");
    EXPECT_EQ(package.getArchiveUrl(String(u"MacOSX")), u"mac.zip");
    EXPECT_EQ(package.getArchiveUrl(String(u"linux")), u"linux.zip");
    EXPECT_EQ(package.getArchiveUrl(String(u"windows")), u"any.zip");
    EXPECT_EQ(package.getArchiveUrl(String()), u"any.zip");

    common::AndroidPackage hostsOnly;
    addArchive(hostsOnly, u"windows", u"win.zip");
    EXPECT_EQ(hostsOnly.getArchive(String(u"linux")), nullptr);
    EXPECT_TRUE(hostsOnly.getArchiveUrl(String(u"linux")).isNull());
}
