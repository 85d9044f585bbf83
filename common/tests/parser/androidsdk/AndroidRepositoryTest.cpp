/*
 * Parses small repository manifests into an AndroidRepository and checks the packages, archives
 * and lookups that result. The parser is given a shared repository first and then appends packages
 * to it as it meets their elements, so whatever was read before a failure can still be inspected,
 * and two parsers can fill one repository in turn. Most parser tests go through parseRepository(),
 * which collects the repository, the result and the error text in a Parsed. The last test fills a
 * repository by hand to check the lookup by path without any XML.
 */
#include "common/parser/androidsdk/AndroidRepository.h"
#include "common/parser/androidsdk/AndroidRepositoryParser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

using common::AndroidPackage;
using common::AndroidRepository;
using common::AndroidRepositoryParser;
using common::String;

namespace {

// The public shape of the repository manifest: namespaced root, licences and channels,
// packages with revisions and nested archives/archive/complete/url.
constexpr char16_t kManifest[] = uR"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<sdk:sdk-repository xmlns:sdk="http://schemas.android.com/sdk/android/repo/repository2/01"
    xmlns:common="http://schemas.android.com/repository/android/common/01"
    xmlns:generic="http://schemas.android.com/repository/android/generic/01"
    xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
  <license id="android-sdk-license" type="text">Terms and conditions</license>
  <channel id="channel-0">stable</channel>
  <remotePackage path="platform-tools">
    <type-details xsi:type="generic:genericDetailsType"/>
    <revision><major>35</major><minor>0</minor><micro>2</micro></revision>
    <display-name>Android SDK Platform-Tools</display-name>
    <uses-license ref="android-sdk-license"/>
    <channelRef ref="channel-0"/>
    <archives>
      <archive>
        <complete>
          <size>7123456789</size>
          <checksum type="sha1">0123456789abcdef0123456789abcdef01234567</checksum>
          <url>platform-tools_r35.0.2-darwin.zip</url>
        </complete>
        <host-os>macosx</host-os>
      </archive>
      <archive>
        <complete>
          <size>6321</size>
          <url>platform-tools_r35.0.2-linux.zip</url>
        </complete>
        <host-os>linux</host-os>
      </archive>
    </archives>
  </remotePackage>
  <remotePackage path="platforms;android-9" obsolete="true">
    <display-name>Android SDK Platform 9</display-name>
    <archives>
      <archive><complete><size>1</size><url>android-2.3.1_r02.zip</url></complete><host-os>windows</host-os></archive>
    </archives>
  </remotePackage>
  <RemotePackage path="build-tools;0.0.0"><display-name>Wrong letter case</display-name></RemotePackage>
  <remotePackage path="platforms;android-34" obsolete="no">
    <display-name>
      Android SDK Platform 34 </display-name>
    <archives>
      <archive><complete><size>63446850</size><url>platform-34-ext7_r03.zip</url></complete></archive>
    </archives>
  </remotePackage>
</sdk:sdk-repository>
)";

// Holds the outcome of one parse. The repository exists before parsing starts and is shared with
// the parser, so it still has its partial content when ok is false.
struct Parsed {
    std::shared_ptr<AndroidRepository> repository = std::make_shared<AndroidRepository>();
    bool ok = false;
    String error;
};

Parsed parseRepository(const String& text) {
    Parsed result;
    AndroidRepositoryParser parser;
    parser.setRepository(result.repository);
    result.ok = parser.parseString(text);
    // The message is copied out here because the parser ends with this function.
    result.error = parser.getErrorMessage();
    return result;
}

std::string errorText(const Parsed& parsed) { return parsed.error.toUtf8(); }

} // namespace

TEST(AndroidRepositoryParserTest, ReadsPackagesAndArchivesInDocumentOrder) {
    Parsed parsed = parseRepository(String(kManifest));
    ASSERT_TRUE(parsed.ok) << errorText(parsed);
    const auto& packages = parsed.repository->getPackages();
    // The size must be right before the elements are dereferenced below, hence ASSERT and not
    // EXPECT.
    ASSERT_EQ(packages.size(), 2); // the obsolete and the wrongly cased package are left out

    const AndroidPackage& tools = *packages.get(0);
    EXPECT_EQ(tools.getPath(), u"platform-tools");
    EXPECT_EQ(tools.getDisplayName(), u"Android SDK Platform-Tools");
    EXPECT_FALSE(tools.isObsolete());
    ASSERT_EQ(tools.getArchives().size(), 2);
    EXPECT_EQ(tools.getArchives().get(0)->getFileSize(), std::int64_t{7123456789}); // beyond 32 bits
    EXPECT_EQ(tools.getArchives().get(0)->getHostOs(), u"macosx");
    EXPECT_EQ(tools.getArchives().get(1)->getFileSize(), 6321);
    // The host is compared without regard to letter case. With archives for macosx and linux
    // alone, a request for windows finds no match and gives a null String, not the URL of another
    // system.
    EXPECT_EQ(tools.getArchiveUrl(String(u"LINUX")), u"platform-tools_r35.0.2-linux.zip");
    EXPECT_TRUE(tools.getArchiveUrl(String(u"windows")).isNull());

    const AndroidPackage& platform = *packages.get(1);
    EXPECT_EQ(platform.getPath(), u"platforms;android-34");
    EXPECT_EQ(platform.getDisplayName(), u"\n      Android SDK Platform 34 "); // stored untrimmed
    ASSERT_EQ(platform.getArchives().size(), 1);
    EXPECT_FALSE(platform.getArchives().get(0)->hasHostOs());
    EXPECT_EQ(platform.getArchives().get(0)->getFileSize(), 63446850);
    // An archive without a host-os element suits whichever host is asked for, so windows gets this
    // URL. The package itself is kept because obsolete="no" does not mark it.
    EXPECT_EQ(platform.getArchiveUrl(String(u"windows")), u"platform-34-ext7_r03.zip");
}

TEST(AndroidRepositoryParserTest, ObsoleteMarksAndStrayElements) {
    // Obsolete in any letter case skips the package; its elements touch no neighbour. An
    // element that ends after its archive still fills the current archive.
    Parsed parsed = parseRepository(String(uR"(<sdk-repository>
      <remotePackage path="a"><display-name>A</display-name>
        <archives><archive><url>a.zip</url></archive></archives>
        <host-os>linux</host-os>
      </remotePackage>
      <remotePackage path="old" obsolete="YES"><display-name>Old</display-name>
        <archive><url>old.zip</url><size>5</size></archive><host-os>windows</host-os>
      </remotePackage>
      <url>stray.zip</url>
      <display-name>Stray</display-name>
      <remotePackage path="b" obsolete="1"><archive><size> 1 024 bytes</size></archive><archive><size/></archive></remotePackage>
    </sdk-repository>)"));
    ASSERT_TRUE(parsed.ok) << errorText(parsed);
    const auto& packages = parsed.repository->getPackages();
    ASSERT_EQ(packages.size(), 2);
    const AndroidPackage& a = *packages.get(0);
    // Neither the name of the skipped package nor the stray display-name between packages replaces
    // this one.
    EXPECT_EQ(a.getDisplayName(), u"A");
    ASSERT_EQ(a.getArchives().size(), 1);
    EXPECT_EQ(a.getArchives().get(0)->getUrl(), u"a.zip");
    // The host-os element comes after </archives> but inside the package, so it goes to the last
    // archive. The windows value of the skipped package does not overwrite it.
    EXPECT_EQ(a.getArchives().get(0)->getHostOs(), u"linux");
    // No size element was given, so the size stays 0; the 5 belongs to the skipped package.
    EXPECT_EQ(a.getArchives().get(0)->getFileSize(), 0);
    // "1" is not a truth value, so the package is kept; its sizes take the ASCII digits.
    const AndroidPackage& b = *packages.get(1);
    EXPECT_EQ(b.getPath(), u"b");
    // A missing display-name leaves null, which also shows that the stray name before this package
    // was not held over for it.
    EXPECT_TRUE(b.getDisplayName().isNull());
    ASSERT_EQ(b.getArchives().size(), 2);
    // The digits 1, 0, 2 and 4 are joined across the space and the word is ignored, which makes
    // 1024. An empty size element gives 0.
    EXPECT_EQ(b.getArchives().get(0)->getFileSize(), 1024);
    EXPECT_EQ(b.getArchives().get(1)->getFileSize(), 0);
}

TEST(AndroidRepositoryParserTest, SizeBeyondSixtyFourBitsFailsTheParse) {
    Parsed parsed = parseRepository(String(uR"(<sdk-repository>
      <remotePackage path="ok"><archive><size>9223372036854775807</size></archive></remotePackage>
      <remotePackage path="bad"><archive><url>bad.zip</url><size>9223372036854775808</size></archive></remotePackage>
      <remotePackage path="never"/>
    </sdk-repository>)"));
    // The first size is 2^63 - 1, the largest value of a signed 64-bit integer; the second is one
    // more and stops the parse.
    EXPECT_FALSE(parsed.ok);
    const std::string error = errorText(parsed);
    EXPECT_NE(error.find("archive size"), std::string::npos) << error;
    EXPECT_NE(error.find("9223372036854775808"), std::string::npos) << error;
    // What was read before the failure stays.
    const auto& packages = parsed.repository->getPackages();
    // A package is in the list from its start tag on, so "bad" is present although its size
    // failed, while "never" comes after the stop and is missing.
    ASSERT_EQ(packages.size(), 2);
    EXPECT_EQ(packages.get(0)->getArchives().get(0)->getFileSize(), INT64_MAX);
    EXPECT_EQ(packages.get(1)->getArchives().get(0)->getUrl(), u"bad.zip");
    // The rejected value is not stored in part: the size keeps its initial 0, and the URL read
    // just before it stays.
    EXPECT_EQ(packages.get(1)->getArchives().get(0)->getFileSize(), 0);
}

TEST(AndroidRepositoryParserTest, FailuresAreReportedAndKeepWhatWasRead) {
    Parsed broken = parseRepository(String(u"<sdk-repository><remotePackage path=\"a\"/>\n<remotePackage path=\"b\"><oops></remotePackage>"));
    EXPECT_FALSE(broken.ok);
    // With a start position of 0, rfind can match at the beginning and nowhere else, so this tests
    // for a prefix.
    EXPECT_EQ(errorText(broken).rfind("Line 2", 0), 0u) << errorText(broken);
    EXPECT_EQ(broken.repository->getPackages().size(), 2);

    AndroidRepositoryParser withoutRepository;
    EXPECT_FALSE(withoutRepository.parseString(String(kManifest)));
    EXPECT_NE(withoutRepository.getErrorMessage().indexOf(u"No repository"), -1)
        << withoutRepository.getErrorMessage();

    AndroidRepositoryParser missingFile;
    missingFile.setRepository(std::make_shared<AndroidRepository>());
    EXPECT_FALSE(missingFile.parseFile(String(u"/nonexistent/repository2-3.xml")));
    EXPECT_TRUE(missingFile.getRepository()->getPackages().isEmpty());
}

TEST(AndroidRepositoryParserTest, SecondManifestAppendsFromAFile) {
    // The process id in the name keeps test processes that run at the same time from sharing the
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("kav-repository-" + std::to_string(::getpid()) + ".xml");
    {
        // The inner block closes the stream, which flushes the text to disk before the parser
        // opens the file. Binary mode keeps the line ends as they are.
        std::ofstream out(file, std::ios::binary);
        out << String(kManifest).toUtf8();
    }
    auto repository = std::make_shared<AndroidRepository>();
    AndroidRepositoryParser first;
    first.setRepository(repository);
    // The root element is called r here: packages are found whatever the name of the root is.
    EXPECT_TRUE(first.parseString(String(u"<r><remotePackage path=\"platform-tools\"/></r>")));
    AndroidRepositoryParser second;
    second.setRepository(repository);
    EXPECT_TRUE(second.parseFile(String::fromUtf8(file.string()))) << second.getErrorMessage();
    // The file is removed before the ASSERT lines, since a failed one leaves the test at once.
    std::filesystem::remove(file);

    // One package from the first parse and two from the manifest, in that order, so index 1 is the
    // full platform-tools entry.
    ASSERT_EQ(repository->getPackages().size(), 3);
    EXPECT_TRUE(repository->getPackages().get(0)->getArchives().isEmpty());
    // getPackages by path shares the repository's own objects, first one as getPackage.
    auto sameTools = repository->getPackages(String(u"Platform-Tools"));
    ASSERT_EQ(sameTools.size(), 2);
    EXPECT_EQ(sameTools.get(0), repository->getPackage(String(u"PLATFORM-TOOLS")));
    EXPECT_EQ(sameTools.get(1), repository->getPackages().get(1));
}

TEST(AndroidRepositoryTest, LookupByPath) {
    AndroidRepository repository;
    // A null path and an empty path are different: the first cannot be looked up, the second can.
    auto unnamed = repository.addPackage(String());
    auto empty = repository.addPackage(String(u""));
    auto first = repository.addPackage(String(u"emulator"));
    auto second = repository.addPackage(String(u"Emulator")); // never checked for duplicates
    EXPECT_EQ(repository.getPackages().size(), 4);
    // Both spellings match without regard to letter case, and the package added first wins.
    EXPECT_EQ(repository.getPackage(String(u"EMULATOR")), first);
    EXPECT_EQ(repository.getPackages(String(u"emulator")).size(), 2);
    // The whole path has to match: a longer text that starts with a known path finds nothing.
    EXPECT_EQ(repository.getPackage(String(u"emulator-x")), nullptr);
    EXPECT_TRUE(repository.getPackages(String(u"tools")).isEmpty());
    // An absent path matches nothing, and a package without path is never found by path.
    EXPECT_EQ(repository.getPackage(String()), nullptr);
    EXPECT_TRUE(repository.getPackages(String()).isEmpty());
    EXPECT_EQ(repository.getPackage(String(u"")), empty);
    EXPECT_EQ(repository.getPackages(String(u"")).size(), 1);
    EXPECT_TRUE(unnamed->getPath().isNull());
    EXPECT_EQ(second->getPath(), u"Emulator");
}
