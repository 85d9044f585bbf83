#include "common/tests/io/IoTestSupport.h"
#include "ios/FileManagerIOS.h"

#include <gtest/gtest.h>

using common::String;
using common::StringList;
using ios::FileManagerIOS;

namespace {

// Marks what it decrypts, so a test sees which line went through the hook.
class MarkingFileManager : public FileManagerIOS {
public:
    String decrypt(const String& text) override {
        ++decryptCalls;
        return String(u"#") + text.replace(u"|", u"\n");
    }
    int decryptCalls = 0;
};

class FileManagerIOSTest : public common::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(mFolder / "assets" / "books");
        mManager.setAssetsPath(String::fromUtf8((mFolder / "assets").string()));
    }

    String asset(const std::string& name) const { return String::fromUtf8(path("assets/" + name)); }
    void writeAsset(const std::string& name, const std::string& bytes) const {
        writeBytes(path("assets/" + name), bytes);
    }

    MarkingFileManager mManager;
};

} // namespace

TEST_F(FileManagerIOSTest, StringBuilderReadsPlainLinesOrDecryptsTheLastLine) {
    writeAsset("about.txt", "a\r\nb");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"about.txt"), false), String(u"a\nb\n"));
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"about.txt"), true), String(u"#b"));
    EXPECT_EQ(mManager.decryptCalls, 1);

    writeAsset("books/NOTES", "ignored\nalso ignored\nx|y\n");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"books/NOTES"), true), String(u"#x\ny"));

    writeAsset("EMPTY", "");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"EMPTY"), true), String(u""));
    EXPECT_EQ(mManager.decryptCalls, 2) << "an empty encrypted file is not decrypted";

    EXPECT_TRUE(mManager.loadAssetsFileToStringBuilder(String(u"missing.txt"), false).isNull());
    EXPECT_TRUE(mManager.loadAssetsFileToStringBuilder(String(u"books"), false).isNull()) << "a folder";
    EXPECT_EQ(mManager.getTextFromAssetsFile(String(u"about.txt")), String(u"a\nb\n"));
}

TEST_F(FileManagerIOSTest, StringListReadsAPathAsGiven) {
    writeAsset("lines.txt", "one\r\ntwo\rthree");
    EXPECT_EQ(mManager.loadAssetsFileToStringList(asset("lines.txt"), false),
              (StringList{String(u"one"), String(u"two"), String(u"three")}));

    writeAsset("INDEX", "old\na||b|");
    EXPECT_EQ(mManager.loadAssetsFileToStringList(asset("INDEX"), true),
              (StringList{String(u"#a"), String(u""), String(u"b")}));
    writeAsset("LIST", "x|y|");
    EXPECT_EQ(mManager.loadAssetsFileToStringList(asset("LIST"), true),
              (StringList{String(u"#x"), String(u"y")}));

    writeAsset("EMPTY", "");
    EXPECT_FALSE(mManager.loadAssetsFileToStringList(asset("EMPTY"), true).has_value());
    EXPECT_EQ(mManager.loadAssetsFileToStringList(asset("EMPTY"), false), StringList{});
    EXPECT_FALSE(mManager.loadAssetsFileToStringList(asset("missing.txt"), false).has_value());
    EXPECT_FALSE(mManager.loadAssetsFileToStringList(String(u"lines.txt"), false).has_value())
        << "a bare name is a path, not an asset";
}

TEST_F(FileManagerIOSTest, CompressedFilesComeFromTheAssetsFolderOrAPath) {
    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String(u"asset text\n"), asset("B01")));
    EXPECT_EQ(mManager.loadStringFromCompressedFile(String(u"B01")), String(u"asset text\n"));
    EXPECT_EQ(mManager.loadStringsFromCompressedFile(String(u"B01")), StringList{String(u"asset text")});

    const String cachePath = String::fromUtf8(path("cache-chapter"));
    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String(u"cached"), cachePath));
    EXPECT_EQ(mManager.loadStringFromCompressedFile(cachePath), String(u"cached"));
    EXPECT_EQ(mManager.loadStringFromCompressedFile(asset("B01")), String(u"asset text\n"));

    EXPECT_TRUE(mManager.loadStringFromCompressedFile(String(u"missing")).isNull());
    EXPECT_TRUE(logged("FileManagerIOS::loadStringFromCompressedFile: cannot open")) << logText();
    writeAsset("plain.txt", "not a frame");
    EXPECT_TRUE(mManager.loadStringFromCompressedFile(String(u"plain.txt")).isNull());
    EXPECT_TRUE(logged("cannot decode")) << logText();
}

TEST_F(FileManagerIOSTest, AssetNamesCannotLeaveTheAssetsFolder) {
    writeBytes(path("secret.txt"), "outside");
    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String(u"outside"),
                                                                         String::fromUtf8(path("SECRET"))));
    const String outsideAbsolute = String::fromUtf8(path("secret.txt"));
    for (const String& name : {String(u"../secret.txt"), String(u"books/../../secret.txt"), String(u".."),
                               outsideAbsolute, String(u"books/..")}) {
        clearLog();
        EXPECT_TRUE(mManager.loadAssetsFileToStringBuilder(name, false).isNull()) << name;
        EXPECT_TRUE(logged("FileManagerIOS::loadAssetsFileToStringBuilder: refused asset name")) << name;
        EXPECT_TRUE(mManager.getTextFromAssetsFile(name).isNull()) << name;
    }
    EXPECT_TRUE(mManager.loadStringFromCompressedFile(String(u"..")).isNull());
    EXPECT_TRUE(logged("FileManagerIOS::loadStringFromCompressedFile: refused asset name")) << logText();
    EXPECT_TRUE(mManager.loadAssetsFileToStringBuilder(String(u"a\0b", 3), false).isNull()) << "a NUL in the name";

    // Names that only look alike stay allowed.
    writeAsset("..notes.txt", "dots");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"..notes.txt"), false), String(u"dots\n"));
    writeAsset("books/x.txt", "x");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"books/./x.txt"), false), String(u"x\n"));
}
