/*
 * Runs the iOS file manager on real files in a temporary assets folder and compares the deciphered
 * text with the text that was encrypted. The tests write the ciphertext themselves, so each
 * expected result is known. One file is read as a single string, as a list of lines, and through
 * the call that goes by the file name.
 */
#include "common/tests/io/IoTestSupport.h"
#include "ios/Encryption.h"
#include "ios/IOSFileManager.h"

#include <gtest/gtest.h>

using common::String;
using common::StringList;
using ios::Encryption;
using ios::IOSFileManager;

namespace {

class IOSFileManagerTest : public common::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(mFolder / "assets");
        mManager.setAssetsPath(String::fromUtf8((mFolder / "assets").string()));
    }

    void writeAsset(const std::string& name, const std::string& bytes) const {
        writeBytes(path("assets/" + name), bytes);
    }
    // The asset's text as a publication ships it: base64 ciphertext under the build's key.
    static std::string enciphered(const String& text) { return Encryption().encrypt(text).toUtf8(); }

    IOSFileManager mManager;
};

} // namespace

TEST_F(IOSFileManagerTest, EncryptedAssetsAreDecipheredFromTheirLastLineOnly) {
    const String text(u"<about>\nfirst line\nsecond line\n</about>");
    // Three lines: a plain header, valid ciphertext of another text, then the wanted one. Getting
    // "stale" back would mean that an earlier line was used.
    writeAsset("ABOUTFILE1", "an old header line\n" + enciphered(String(u"stale")) + "\r\n" + enciphered(text) + "\n");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"ABOUTFILE1"), true), text);
    EXPECT_EQ(mManager.getTextFromAssetsFile(String(u"ABOUTFILE1")), text) << "dotless: read as encrypted";
    // The list call is given a full path, while the string calls take a name inside the assets
    // folder.
    EXPECT_EQ(mManager.loadAssetsFileToStringList(String::fromUtf8(path("assets/ABOUTFILE1")), true),
              (StringList{String(u"<about>"), String(u"first line"), String(u"second line"), String(u"</about>")}));

    // The same file read as plain text keeps every line, ciphertext included.
    const String plain = mManager.loadAssetsFileToStringBuilder(String(u"ABOUTFILE1"), false);
    EXPECT_TRUE(plain.startsWith(u"an old header line\n"));
    EXPECT_TRUE(plain.contains(String::fromUtf8(enciphered(text) + "\n")));
    EXPECT_EQ(mManager.getTextFromAssetsFile(String(u"about.txt")), String()) << "missing";
}

TEST_F(IOSFileManagerTest, EncipheredCrlfTextGivesTheLinesOfThePlainFile) {
    // These line ends are inside the ciphertext, so splitting comes after deciphering: the doubled
    // CRLF gives one empty line, and no carriage return stays behind.
    writeAsset("PLANFILE1", enciphered(String(u"\\id gospels\r\n\\day 1\r\n\r\nlast")) + "\n");
    EXPECT_EQ(mManager.loadAssetsFileToStringList(String::fromUtf8(path("assets/PLANFILE1")), true),
              (StringList{String(u"\\id gospels"), String(u"\\day 1"), String(u""), String(u"last")}));
}

TEST_F(IOSFileManagerTest, ABadLastLineGivesEmptyText) {
    // The blank counts as part of the last line and is enough to make the result empty.
    writeAsset("TRAILBLANK", enciphered(String(u"text")) + " ");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"TRAILBLANK"), true), String(u""));
    writeAsset("WRONGKEYXX", Encryption(String(u"OtherKeyAbcdef")).encrypt(String(u"text")).toUtf8());
    EXPECT_NE(mManager.loadAssetsFileToStringBuilder(String(u"WRONGKEYXX"), true), String(u"text"));
    writeAsset("EMPTYFILE0", "");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"EMPTYFILE0"), true), String(u""));
    // An empty file gives empty text from the string call but no list at all from this one, so
    // callers must test the optional.
    EXPECT_FALSE(mManager.loadAssetsFileToStringList(String::fromUtf8(path("assets/EMPTYFILE0")), true).has_value());
    // Whatever the reads above logged, the key must not be in it.
    EXPECT_EQ(logText().find(Encryption().getKey().toUtf8()), std::string::npos);
}
