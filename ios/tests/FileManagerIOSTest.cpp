/*
 * Checks how app files are found, read, listed and saved, using real files in a temporary folder.
 * The fixture creates an assets folder there and gives it to the manager: some calls look a name
 * up inside it, others take a full path, and the compressed loaders accept both. Encrypted text
 * files pass through the virtual decrypt method, which a subclass here replaces with a visible
 * mark and a counter. Compressed files are written with the common library and read back through
 * the manager. Asset names that would leave the folder are refused and logged, so several tests
 * place a real file outside it first.
 */
#include "common/appdef/AppConfig.h"
#include "common/lang/Create.h"
#include "common/tests/appdef/AppDefinitionTestSupport.h"
#include "common/tests/io/IoTestSupport.h"
#include "common/text/Exceptions.h"
#include "common/utils/StringManager.h"
#include "ios/FileManagerIOS.h"

#include <gtest/gtest.h>


using common::String;
using common::StringList;
using ios::FileManagerIOS;

namespace {

// Marks what it decrypts, so a test sees which line went through the hook.
class MarkingFileManager : public FileManagerIOS {
public:
    // The "#" shows which text was decrypted, and each "|" becomes a line break, so that one
    // encrypted line can yield several: "x|y" gives "#x" and "y".
    String decrypt(const String& text) override {
        ++decryptCalls;
        return String(u"#") + text.replace(u"|", u"\n");
    }
    // Lets a test prove that the hook was not called, which the returned text alone would not
    // show.
    int decryptCalls = 0;
};

class FileManagerIOSTest : public common::testing::TempFolderTest {
protected:
    // The base class has to run first, since the paths below are built on its folder.
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(mFolder / "assets" / "books");
        mManager.setAssetsPath(String::fromUtf8((mFolder / "assets").string()));
    }

    // Gives the full path of an asset, for the calls that do not look names up in the assets
    // folder.
    String asset(const std::string& name) const { return String::fromUtf8(path("assets/" + name)); }
    // Writes the bytes exactly as given, so line endings and a missing final break are under the
    // test's control.
    void writeAsset(const std::string& name, const std::string& bytes) const {
        writeBytes(path("assets/" + name), bytes);
    }

    MarkingFileManager mManager;
};

} // namespace

TEST_F(FileManagerIOSTest, StringBuilderReadsPlainLinesOrDecryptsTheLastLine) {
    writeAsset("about.txt", "a\r\nb");
    // Each line is given a single line feed, whatever its ending was, and the last line gains one
    // that the file did not have.
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"about.txt"), false), String(u"a\nb\n"));
    // For an encrypted file only the last line counts: "a" is dropped, "b" goes through the hook,
    // and no line break is added.
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"about.txt"), true), String(u"#b"));
    EXPECT_EQ(mManager.decryptCalls, 1);

    // The break at the end of the file does not open another, empty line, so the last line is
    // "x|y".
    writeAsset("books/NOTES", "ignored\nalso ignored\nx|y\n");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"books/NOTES"), true), String(u"#x\ny"));

    writeAsset("EMPTY", "");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"EMPTY"), true), String(u""));
    // The two calls are those for about.txt and NOTES.
    EXPECT_EQ(mManager.decryptCalls, 2) << "an empty encrypted file is not decrypted";

    // A file that cannot be read gives null, which keeps it apart from the empty text of an empty
    // file.
    EXPECT_TRUE(mManager.loadAssetsFileToStringBuilder(String(u"missing.txt"), false).isNull());
    EXPECT_TRUE(mManager.loadAssetsFileToStringBuilder(String(u"books"), false).isNull()) << "a folder";
    EXPECT_EQ(mManager.getTextFromAssetsFile(String(u"about.txt")), String(u"a\nb\n"));
}

TEST_F(FileManagerIOSTest, StringListReadsAPathAsGiven) {
    // A carriage return and line feed together, a carriage return alone and the end of the file
    // each close a line.
    writeAsset("lines.txt", "one\r\ntwo\rthree");
    EXPECT_EQ(mManager.loadAssetsFileToStringList(asset("lines.txt"), false),
              (StringList{String(u"one"), String(u"two"), String(u"three")}));

    // The last line decrypts to "#a", an empty line and "b", followed by a break. The empty entry
    // in the middle is kept, while the final break adds none.
    writeAsset("INDEX", "old\na||b|");
    EXPECT_EQ(mManager.loadAssetsFileToStringList(asset("INDEX"), true),
              (StringList{String(u"#a"), String(u""), String(u"b")}));
    writeAsset("LIST", "x|y|");
    EXPECT_EQ(mManager.loadAssetsFileToStringList(asset("LIST"), true),
              (StringList{String(u"#x"), String(u"y")}));

    writeAsset("EMPTY", "");
    // An empty encrypted file has no line to decrypt and gives no list at all, whereas the same
    // file read as plain text gives a list without entries.
    EXPECT_FALSE(mManager.loadAssetsFileToStringList(asset("EMPTY"), true).has_value());
    EXPECT_EQ(mManager.loadAssetsFileToStringList(asset("EMPTY"), false), StringList{});
    EXPECT_FALSE(mManager.loadAssetsFileToStringList(asset("missing.txt"), false).has_value());
    EXPECT_FALSE(mManager.loadAssetsFileToStringList(String(u"lines.txt"), false).has_value())
        << "a bare name is a path, not an asset";
}

TEST_F(FileManagerIOSTest, CompressedFilesComeFromTheAssetsFolderOrAPath) {
    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String(u"asset text\n"), asset("B01")));
    EXPECT_EQ(mManager.loadStringFromCompressedFile(String(u"B01")), String(u"asset text\n"));
    // The line break at the end of the text does not produce a second, empty string.
    EXPECT_EQ(mManager.loadStringsFromCompressedFile(String(u"B01")), StringList{String(u"asset text")});

    // This file lies beside the assets folder, not in it, so it can only be found by its full
    // path.
    const String cachePath = String::fromUtf8(path("cache-chapter"));
    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String(u"cached"), cachePath));
    EXPECT_EQ(mManager.loadStringFromCompressedFile(cachePath), String(u"cached"));
    EXPECT_EQ(mManager.loadStringFromCompressedFile(asset("B01")), String(u"asset text\n"));

    EXPECT_TRUE(mManager.loadStringFromCompressedFile(String(u"missing")).isNull());
    EXPECT_TRUE(logged("FileManagerIOS::loadStringFromCompressedFile: cannot open")) << logText();
    // The file exists but its content is not in the compressed format. The result is null as for a
    // missing file, and only the log message tells the two apart.
    writeAsset("plain.txt", "not a frame");
    EXPECT_TRUE(mManager.loadStringFromCompressedFile(String(u"plain.txt")).isNull());
    EXPECT_TRUE(logged("cannot decode")) << logText();
}

TEST_F(FileManagerIOSTest, AssetNamesCannotLeaveTheAssetsFolder) {
    // The file really exists outside the assets folder, so a null result below comes from the
    // refusal and not from a missing file.
    writeBytes(path("secret.txt"), "outside");
    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String(u"outside"),
                                                                         String::fromUtf8(path("SECRET"))));
    const String outsideAbsolute = String::fromUtf8(path("secret.txt"));
    // Climbing is refused from the start and from within a subfolder, and so is an absolute path.
    // "books/.." climbs no higher than the assets folder itself and is refused too.
    for (const String& name : {String(u"../secret.txt"), String(u"books/../../secret.txt"), String(u".."),
                               outsideAbsolute, String(u"books/..")}) {
        // Each name must cause its own log entry, so the entries of the one before are removed.
        clearLog();
        EXPECT_TRUE(mManager.loadAssetsFileToStringBuilder(name, false).isNull()) << name;
        EXPECT_TRUE(logged("FileManagerIOS::loadAssetsFileToStringBuilder: refused a name that would leave its folder")) << name;
        EXPECT_TRUE(mManager.getTextFromAssetsFile(name).isNull()) << name;
    }
    EXPECT_TRUE(mManager.loadStringFromCompressedFile(String(u"..")).isNull());
    EXPECT_TRUE(logged("FileManagerIOS::loadStringFromCompressedFile: refused a name that would leave its folder")) << logText();
    // The explicit length keeps the NUL and the "b" in the string; without it the name would end
    // after "a".
    EXPECT_TRUE(mManager.loadAssetsFileToStringBuilder(String(u"a\0b", 3), false).isNull()) << "a NUL in the name";

    // Names that only look alike stay allowed.
    writeAsset("..notes.txt", "dots");
    // Two dots count as a parent step only when they are the whole part between separators, so a
    // file name may begin with them.
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"..notes.txt"), false), String(u"dots\n"));
    writeAsset("books/x.txt", "x");
    EXPECT_EQ(mManager.loadAssetsFileToStringBuilder(String(u"books/./x.txt"), false), String(u"x\n"));
}

TEST_F(FileManagerIOSTest, FileToStringBuilderReadsAFullPathAndPassesFailuresOn) {
    writeAsset("books/B.txt", "a\r\nb");
    EXPECT_EQ(mManager.loadFileToStringBuilder(asset("books/B.txt"), false), String(u"a\nb\n"));
    EXPECT_EQ(mManager.loadFileToStringBuilder(asset("books/B.txt"), true), String(u"#b"));
    // Unlike the asset loaders, which return null, this call throws when the path cannot be read.
    EXPECT_THROW(mManager.loadFileToStringBuilder(asset("missing.txt"), false), common::IOException);
    EXPECT_THROW(mManager.loadFileToStringBuilder(asset("books"), false), common::IOException) << "a folder";
}

TEST_F(FileManagerIOSTest, CompressedLinesByNameOrPath) {
    // The empty string in the middle must survive the round trip, as dropping it would shift the
    // lines after it.
    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringListToFile(
        StringList{String(u"first"), String(u""), String(u"third")}, asset("books/PLAN")));
    const StringList expected{String(u"first"), String(u""), String(u"third")};
    EXPECT_EQ(mManager.loadStringListFromCompressedFile(asset("books/PLAN")), expected);
    EXPECT_EQ(mManager.loadStringListFromFile(asset("books/PLAN")), expected);

    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String(u"x\ny"), asset("TOP")));
    // A bare name is looked up in the assets folder, while the calls above used full paths.
    EXPECT_EQ(mManager.loadStringListFromCompressedFile(String(u"TOP")), (StringList{String(u"x"), String(u"y")}));

    // A missing file, a refused name and undecodable content all give no list, never an empty one.
    EXPECT_FALSE(mManager.loadStringListFromCompressedFile(String(u"missing")).has_value());
    EXPECT_FALSE(mManager.loadStringListFromCompressedFile(String(u"..")).has_value());
    EXPECT_TRUE(logged("FileManagerIOS::loadStringListFromCompressedFile: refused a name that would leave its folder")) << logText();
    EXPECT_FALSE(mManager.loadStringListFromFile(asset("missing")).has_value());
    writeAsset("plain.txt", "not a frame");
    EXPECT_FALSE(mManager.loadStringListFromCompressedFile(String(u"plain.txt")).has_value());
    EXPECT_FALSE(mManager.loadStringListFromFile(asset("plain.txt")).has_value());
}

TEST_F(FileManagerIOSTest, FileExistsInAssetsStaysInsideTheFolder) {
    writeAsset("books/x.txt", "x");
    writeBytes(path("outside.txt"), "o");
    EXPECT_TRUE(mManager.fileExistsInAssets(String(u"books/x.txt")));
    // A folder counts as existing, not just a regular file.
    EXPECT_TRUE(mManager.fileExistsInAssets(String(u"books")));
    EXPECT_FALSE(mManager.fileExistsInAssets(String(u"books/y.txt")));
    // A null name is refused and logged in the same way as one that leads outside.
    for (const String& refused : {String(u"../outside.txt"), String::fromUtf8(path("outside.txt")), String()}) {
        clearLog();
        EXPECT_FALSE(mManager.fileExistsInAssets(refused)) << refused;
        EXPECT_TRUE(logged("FileManagerIOS::fileExistsInAssets: refused a name that would leave its folder")) << refused;
    }
}

TEST_F(FileManagerIOSTest, ListingGivesSortedRegularFileNames) {
    // The files are created out of order, so the sorted result cannot come from the order of
    // creation.
    writeAsset("books/c.txt", "c");
    writeAsset("books/A01", "a");
    writeAsset("books/b.xml", "b");
    std::filesystem::create_directories(mFolder / "assets" / "books" / "sub");
    std::filesystem::create_directories(mFolder / "assets" / "only-folders" / "sub");
    std::filesystem::create_directories(mFolder / "assets" / "empty");

    EXPECT_EQ(mManager.getFilenamesFromAssets(String(u"books")),
              (StringList{String(u"A01"), String(u"b.xml"), String(u"c.txt")}));
    // A folder that holds only subfolders gives an empty list, but one with no entries at all
    // gives no list, the same answer as for a missing folder.
    EXPECT_EQ(mManager.getFilenamesFromAssets(String(u"only-folders")), StringList{});
    EXPECT_FALSE(mManager.getFilenamesFromAssets(String(u"empty")).has_value());
    EXPECT_FALSE(mManager.getFilenamesFromAssets(String(u"missing")).has_value());
    EXPECT_FALSE(mManager.getFilenamesFromAssets(String(u"books/c.txt")).has_value()) << "a file";
    EXPECT_FALSE(mManager.getFilenamesFromAssets(String(u"..")).has_value());
    EXPECT_TRUE(logged("FileManagerIOS::getFilenamesFromAssets: refused a name that would leave its folder")) << logText();
}

TEST_F(FileManagerIOSTest, SaveToExternalFileReplacesAtomically) {
    const std::string target = path("notes.xml");
    EXPECT_TRUE(mManager.saveToExternalFile(String::fromUtf8(target), String(u"first \u00e9")));
    EXPECT_EQ(readBytes(target), "first \xc3\xa9");
    EXPECT_TRUE(mManager.saveToExternalFile(String::fromUtf8(target), String(u"2")));
    EXPECT_EQ(readBytes(target), "2") << "replaced, not appended";
    EXPECT_TRUE(mManager.saveToExternalFile(String::fromUtf8(target), String(u"")));
    EXPECT_EQ(readBytes(target), "");

    // Null is not the same as empty text: the empty string above was saved as an empty file, while
    // null makes the call fail.
    EXPECT_FALSE(mManager.saveToExternalFile(String::fromUtf8(target), String()));
    // The parent folder must already exist; saving does not create it.
    EXPECT_FALSE(mManager.saveToExternalFile(String::fromUtf8(path("no-folder/x.xml")), String(u"x")));
    EXPECT_TRUE(logged("FileManagerIOS::saveToExternalFile")) << logText();

    // The new content goes to a new file renamed over the path: a second link to the old
    // file keeps the old bytes, where writing in place would have changed them.
    mManager.saveToExternalFile(String::fromUtf8(target), String(u"old"));
    std::filesystem::create_hard_link(target, path("alias"));
    EXPECT_TRUE(mManager.saveToExternalFile(String::fromUtf8(target), String(u"new")));
    EXPECT_EQ(readBytes(target), "new");
    EXPECT_EQ(readBytes(path("alias")), "old");

    // A failed replacement (the path is a folder that is not empty) leaves no temporary file.
    std::filesystem::create_directories(mFolder / "folder" / "inside");
    EXPECT_FALSE(mManager.saveToExternalFile(String::fromUtf8(path("folder")), String(u"x")));
    // The failed save must also leave the folder's content in place.
    EXPECT_TRUE(std::filesystem::is_directory(mFolder / "folder" / "inside"));
    for (const std::string& name : folderEntries()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(FileManagerIOSTest, FilenameInAssetsContainingPrefersTheExactNameWhateverTheListingOrder) {
    const String wanted(u"OnboardingConfig.xml");
    struct Case {
        StringList names;
        const char16_t* chosen;
    };
    // The exact name wins wherever it stands. Failing that, the names are taken in sorted order,
    // and the first with exactly 10 characters, no dot and the fragment in it is chosen. In the
    // third row both names qualify and "aaaoabcdef" sorts first. Blank and null names are passed
    // over, and the result is empty when nothing fits.
    const Case cases[] = {
        {{String(u"books.xml"), String(u" "), String(), String(u"xyzoabcdef"), wanted}, u"OnboardingConfig.xml"},
        {{String(u"xyzoabcdef"), String(u"books.xml")}, u"xyzoabcdef"},        // dotless, 10, with "o"
        {{String(u"zzzoabcdef"), String(u"aaaoabcdef")}, u"aaaoabcdef"},       // sorted, not listed order
        {{String(u"aaaoabcdef"), String(u"zzzoabcdef")}, u"aaaoabcdef"},
        {{String(u"Onboardin."), wanted}, u"OnboardingConfig.xml"},            // 10 with a "."
        {{String(u"oooooooooo0"), String(u"ooooooooo"), wanted}, u"OnboardingConfig.xml"}, // 11 and 9
        {{String(u"ABCDEFGHIJ"), String(u"onboardingconfig.xml")}, u""}, // no fragment; case counts
        {{}, u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileManagerIOS::getFilenameInAssetsContaining(c.names, wanted, String(u"o")), String(c.chosen));
    }
}

TEST_F(FileManagerIOSTest, AboutTextAndStringMappingsComeFromTheAppDefinition) {
    // Both calls need an app definition and throw while none is set.
    EXPECT_THROW(mManager.loadAbout(), std::logic_error);
    EXPECT_THROW(mManager.prepareStringMappings(), std::logic_error);

    auto app = common::create<common::test::TestAppDefinition>();
    mManager.setAppDefinition(app);
    writeAsset("about.html", "<p>About</p>");
    app->getAbout().setFilename(String(u"about.html"));
    app->getAbout().setEnabled(false);
    mManager.loadAbout();
    EXPECT_EQ(app->getAbout().getText(), String(u"")) << "disabled: not read";
    app->getAbout().setEnabled(true);
    mManager.loadAbout();
    // The text comes through the line reader, which adds the final line break.
    EXPECT_EQ(app->getAbout().getText(), String(u"<p>About</p>\n"));
    app->getAbout().setFilename(String(u"../about.html"));
    mManager.loadAbout();
    // The text loaded before is replaced by empty text, so a refused name does not leave the old
    // page in place.
    EXPECT_EQ(app->getAbout().getText(), String(u"")) << "refused name: no text";

    app->getAppConfig().getTranslationMappings().addOrModifyTranslation(String(u"en"), String(u"Menu_Search"),
                                                                        String(u"Search"));
    // The language has to be chosen before the lookup below, which names only the key.
    app->getAppConfig().getTranslationMappings().setLanguage(String(u"en"));
    mManager.prepareStringMappings();
    EXPECT_EQ(common::StringManager::INSTANCE.getString(String(u"Menu_Search")), String(u"Search"));
    // The string manager is one instance for the whole process, so its mappings are removed here
    // or later tests would still see them.
    common::StringManager::INSTANCE.setMappings(nullptr);
}

TEST_F(FileManagerIOSTest, InputStreamOverTheUtf8Bytes) {
    auto stream = FileManagerIOS::getInputStreamFromStringBuilder(String(u"a\u00e9\n"));
    // This iterator reads the raw bytes without skipping white space, so the final line feed is
    // compared as well.
    const std::string bytes(std::istreambuf_iterator<char>(*stream), {});
    EXPECT_EQ(bytes, "a\xc3\xa9\n");
}
