#include "rizezivor/applibrary/FactoryCommon.h"

#include "common/config/TranslationMappings.h"
#include "common/io/FileManagerCommon.h"
#include "common/lang/Create.h"
#include "common/tests/io/IoTestSupport.h"
#include "common/text/StringUtils.h"
#include "common/utils/StringManager.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/contents/Contents.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/parser/sfm/Markers.h"
#include "rizezivor/parser/sfm/SfmParser.h"
#include "rizezivor/writer/DisplayWriter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

using common::String;
using common::StringList;
using rizezivor::AppLibrary;
using rizezivor::FactoryCommon;

namespace {

/// A stand-in for the platform file manager: assets are the files of one plain folder, read
/// as they are (no asset cipher). Names that would leave the folder are refused.
class FolderFileManager : public common::FileManagerCommon {
public:
    explicit FolderFileManager(std::filesystem::path folder) : mFolder(std::move(folder)) {}

    String loadAssetsFileToStringBuilder(const String& fileName, bool encrypted) override {
        ++mCalls;
        mLastEncrypted = encrypted;
        auto lines = readLines(fileName);
        if (!lines) return String();
        String text(u"");
        for (const auto& line : *lines) text.append(line).append(u'\n');
        return text;
    }
    String loadStringFromCompressedFile(const String& fileName) override {
        ++mCalls;
        auto path = pathOf(fileName);
        if (!path) return String();
        std::ifstream input(*path, std::ios::binary);
        return input ? loadStringFromInputStream(input) : String();
    }
    std::optional<StringList> loadAssetsFileToStringList(const String& fileName, bool encrypted) override {
        ++mCalls;
        mLastEncrypted = encrypted;
        return readLines(fileName);
    }

    int mCalls = 0;
    bool mLastEncrypted = false;

private:
    std::optional<std::string> pathOf(const String& fileName) const {
        if (fileName.isNull() || fileName.contains(u'/') || fileName.contains(u"..")) return std::nullopt;
        auto path = mFolder / fileName.toUtf8();
        if (!std::filesystem::is_regular_file(path)) return std::nullopt;
        return path.string();
    }
    std::optional<StringList> readLines(const String& fileName) const {
        auto path = pathOf(fileName);
        if (!path) return std::nullopt;
        return loadExternalFileToStringList(String::fromUtf8(*path));
    }

    std::filesystem::path mFolder;
};

std::shared_ptr<AppLibrary> makeLibrary() {
    return common::create<AppLibrary>(common::TomewrightProgram::QELMO);
}

std::shared_ptr<rizezivor::BookCollection> addCollection(AppLibrary& library, const char16_t* id,
                                                         std::initializer_list<const char16_t*> bookIds) {
    auto collection = library.addBookCollection(String(id));
    for (const char16_t* bookId : bookIds) collection->insertBook(String(bookId));
    return collection;
}

const std::string kContentsXml =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<contents>\n  <title lang=\"default\">Home</title>\n"
    "  <contents-items />\n  <contents-screens />\n</contents>\n";

class FactoryCommonFolderTest : public common::testing::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        mFileManager = std::make_unique<FolderFileManager>(mFolder);
        mLibrary = makeLibrary();
        mLibrary->setDataCompressed(false);
    }
    void writeAsset(const std::string& name, const std::string& text) { writeBytes(path(name), text); }
    rizezivor::LoadContentsResult loadContents(const char16_t* filename) {
        mLibrary->getContents().setFilename(filename ? String(filename) : String());
        return FactoryCommon::loadContentsFromAssetsFile(*mFileManager, *mLibrary);
    }

    std::unique_ptr<FolderFileManager> mFileManager;
    std::shared_ptr<AppLibrary> mLibrary;
};

} // namespace

TEST(FactoryCommonTest, ConfigFilenameAmongAssetNames) {
    struct Case {
        StringList names;
        const char16_t* expected;
    };
    const std::vector<Case> cases = {
        {{u"a.txt", u"Config.xml"}, u"Config.xml"},
        // The plain name wins over a name that only fits the encrypted form.
        {{u"x1c2345678", u"Config.xml"}, u"Config.xml"},
        {{u"x1c2345678"}, u"x1c2345678"},
        {{u"", u"   ", String(), u"abc4567890", u"x1c2345678"}, u"abc4567890"},
        {{u"XYZWVUTSRQ"}, u""},  // no lower-case c
        {{u"config.xml"}, u""},  // case differs, and it has a dot
        {{u"abcdefghijk"}, u""}, // 11 characters
        {{u"abcdefg.ij"}, u""},  // 10 characters with a dot
        {{}, u""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FactoryCommon::getConfigFilename(c.names), c.expected) << ::testing::PrintToString(c.names);
    }
}

TEST(FactoryCommonTest, BookToShowFirst) {
    auto library = makeLibrary();
    EXPECT_EQ(FactoryCommon::getBookToShowFirst(*library, String(u"GEN")), nullptr);

    auto collection = addCollection(*library, u"C01", {u"GEN", u"EXO", u"MAT"});
    auto& features = library->getConfig().getFeatures();
    auto pick = [&](const char16_t* bookId) {
        auto book = FactoryCommon::getBookToShowFirst(*library, String(bookId));
        return book ? book->getBookId() : String(u"none");
    };
    EXPECT_EQ(pick(u"exo"), u"EXO");
    EXPECT_EQ(pick(u"XYZ"), u"GEN"); // no start reference: the first book
    features.addOrModify(String(u"start-at-reference"), String(u"MAT.5"));
    EXPECT_EQ(pick(u"EXO"), u"EXO");
    EXPECT_EQ(pick(u"XYZ"), u"MAT");
    EXPECT_EQ(pick(u""), u"MAT");
    features.addOrModify(String(u"start-at-reference-always"), true);
    EXPECT_EQ(pick(u"EXO"), u"MAT");
    features.addOrModify(String(u"start-at-reference"), String(u"REV.1"));
    EXPECT_EQ(pick(u"EXO"), u"GEN");

    // The current collection is asked, not the first one.
    auto second = addCollection(*library, u"C02", {u"LUK"});
    library->getCurrentBookCollections().add(second);
    EXPECT_EQ(pick(u"EXO"), u"LUK");
}

TEST_F(FactoryCommonFolderTest, ContentsFileOutcomes) {
    writeAsset("contents.xml", kContentsXml);
    writeAsset("empty.xml", "  \n");
    writeAsset("broken.xml", "<contents><title lang=\"default\">Half</title>");

    auto none = loadContents(nullptr);
    EXPECT_TRUE(none.getSuccess());
    EXPECT_TRUE(none.getErrorMessage().isNull());
    EXPECT_EQ(mFileManager->mCalls, 0); // no file name: the file manager is not asked

    for (const char16_t* name : {u"empty.xml", u"missing.xml"}) {
        auto result = loadContents(name);
        EXPECT_FALSE(result.getSuccess()) << String(name);
        EXPECT_TRUE(result.getErrorMessage().isNull()) << String(name);
    }

    // A file that is not a contents file is a failure with the parser's reason.
    auto broken = loadContents(u"broken.xml");
    EXPECT_FALSE(broken.getSuccess());
    EXPECT_FALSE(common::StringUtils::isBlank(broken.getErrorMessage()));
    EXPECT_EQ(mLibrary->getContents().getTitle().getString(String(u"default")), u"Half"); // kept

    auto good = loadContents(u"contents.xml");
    EXPECT_TRUE(good.getSuccess());
    EXPECT_TRUE(good.getErrorMessage().isNull());
    EXPECT_FALSE(mFileManager->mLastEncrypted);
}

TEST_F(FactoryCommonFolderTest, AssetTextFromPlainEncryptedAndCompressedFiles) {
    writeAsset("plain.txt", "one\ntwo");
    writeAsset("nodotname0", "secret");
    ASSERT_TRUE(common::FileManagerCommon::compressAndEncryptStringToFile(String(u"packed text"),
                                                                          String::fromUtf8(path("packed.dat"))));
    EXPECT_EQ(FactoryCommon::loadStringFromAssetsFile(*mFileManager, *mLibrary, String(u"plain.txt")), u"one\ntwo\n");
    EXPECT_FALSE(mFileManager->mLastEncrypted);
    EXPECT_EQ(FactoryCommon::loadStringFromAssetsFile(*mFileManager, *mLibrary, String(u"nodotname0")), u"secret\n");
    EXPECT_TRUE(mFileManager->mLastEncrypted);
    EXPECT_TRUE(FactoryCommon::loadStringFromAssetsFile(*mFileManager, *mLibrary, String(u"missing.txt")).isNull());

    mLibrary->setDataCompressed(true);
    EXPECT_EQ(FactoryCommon::loadStringFromAssetsFile(*mFileManager, *mLibrary, String(u"packed.dat")),
              u"packed text");
}

// A publication folder as the platform side meets it: find the app definition among the
// asset names, read it, fill the library's collection, load the contents menu, pick the book.
TEST_F(FactoryCommonFolderTest, LoadsASmallPublicationFromAFolder) {
    writeAsset("Config.xml", "<app-definition>\n  <books id=\"C01\" />\n</app-definition>\n");
    writeAsset("x1c2345678", "stray asset");
    writeAsset("contents.xml", kContentsXml);
    writeAsset("01GEN.SFM", "\\id GEN\n\\c 1\n\\v 1 In the beginning\n");

    StringList names;
    for (const auto& entry : folderEntries()) names.push_back(String::fromUtf8(entry));
    String configName = FactoryCommon::getConfigFilename(names);
    ASSERT_EQ(configName, FactoryCommon::CONFIG_FILENAME);
    EXPECT_TRUE(logged("Taking Config.xml, not x1c2345678"));
    String configText = FactoryCommon::loadStringFromAssetsFile(*mFileManager, *mLibrary, configName);
    EXPECT_TRUE(configText.contains(u"<app-definition>"));

    auto collection = mLibrary->addBookCollection(String(u"C01"));
    auto gen = collection->insertBook(String(u"GEN"), String(u"01GEN.SFM"));
    collection->insertBook(String(u"EXO"), String(u"02EXO.SFM"));
    mLibrary->getContents().setFilename(String(u"contents.xml"));
    auto contents = FactoryCommon::loadContentsFromAssetsFile(*mFileManager, *mLibrary);
    EXPECT_TRUE(contents.getSuccess());
    EXPECT_EQ(mLibrary->getContents().getTitle().getFirstText(), u"Home");
    EXPECT_EQ(FactoryCommon::getBookToShowFirst(*mLibrary, String(u"JHN")), gen);

    // The book's text file is readable, so the SFM reader loads it; an unreadable one is
    // reported and leaves the book alone.
    EXPECT_TRUE(FactoryCommon::loadBookFromExternalFile(String::fromUtf8(path("01GEN.SFM")), gen, *mLibrary));
    ASSERT_TRUE(gen->getChapter(1));
    EXPECT_EQ(gen->getChapter(1)->getElements()->size(), 2); // c 1, v 1
    EXPECT_FALSE(FactoryCommon::loadBookFromExternalFile(String::fromUtf8(path("02EXO.SFM")), gen, *mLibrary));
    EXPECT_FALSE(FactoryCommon::loadBookFromExternalFile(String::fromUtf8(mFolder.string()), gen, *mLibrary));
    EXPECT_FALSE(FactoryCommon::loadBookFromExternalFile(String(), gen, *mLibrary));
    EXPECT_FALSE(FactoryCommon::loadBookFromExternalFile(String::fromUtf8(path("01GEN.SFM")), nullptr, *mLibrary));
    EXPECT_TRUE(gen->hasChapter());
}

// A file from outside the publication used to be read as its lines stand, so a verse marker
// that did not begin its line was no verse. It is re-flowed first and finds the verses that
// the same text has with one block marker per line, as the publication's books are read.
TEST_F(FactoryCommonFolderTest, ExternalFileFindsTheVersesOfItsText) {
    rizezivor::Markers& markers = mLibrary->getConfig().getMarkers();
    if (markers.size() == 0) markers.addDefaultUsfmMarkers();
    auto verses = [](rizezivor::Book& book) {
        std::vector<std::string> result;
        for (const auto& chapter : book.getChapters()) {
            for (const auto& element : *chapter->getElements()) {
                if (element->getMarker() != u"v") continue;
                result.push_back(std::to_string(chapter->getChapterNumber()) + ":" + element->getIndex().toUtf8() + " " +
                                 element->getContent().trim().toUtf8());
            }
        }
        return result;
    };
    struct Case {
        const char* name;
        std::string file;
        StringList oneMarkerPerLine;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"verses after a paragraph marker", "\\id GEN\n\\c 1\n\\p \\v 1 In the beginning. \\v 2 And the earth.\n",
         {u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning.", u"\\v 2 And the earth."},
         {"1:1 In the beginning.", "1:2 And the earth."}},
        {"a verse in a table row and one after the table",
         "\\id NUM\n\\c 2\n\\p\n\\v 9 Before.\n\\tr \\tc1 \\v 9a In a cell.\n\\tr \\tc1\n\\v 10 Next. \\tcr2\n",
         {u"\\id NUM", u"\\c 2", u"\\p", u"\\v 9 Before.", u"\\tr \\tc1 \\v 9a In a cell.", u"\\tr \\tc1",
          u"\\v 10 Next. \\tcr2"},
         {"2:9 Before.", "2:9a ", "2:10 Next. \\tcr2"}},
    };
    for (const auto& c : cases) {
        writeAsset("external.usfm", c.file);
        auto external = std::make_shared<rizezivor::Book>();
        ASSERT_TRUE(FactoryCommon::loadBookFromExternalFile(String::fromUtf8(path("external.usfm")), external, *mLibrary));
        auto stored = std::make_shared<rizezivor::Book>();
        rizezivor::SfmParser(*mLibrary).loadBookFromStringList(c.oneMarkerPerLine, stored);
        EXPECT_EQ(verses(*external), c.expected) << c.name;
        EXPECT_EQ(verses(*external), verses(*stored)) << c.name;
    }
}

TEST(FactoryCommonTest, GlossaryGoesToTheWriterWhenThereIsOne) {
    auto library = makeLibrary();
    auto collection = addCollection(*library, u"C01", {u"GLO"});
    auto glossaryBook = collection->getGlossaryBook();
    FactoryCommon::parseGlossary(collection, glossaryBook, nullptr); // nothing happens
    rizezivor::DisplayWriter writer(library, common::ExportType::APP);
    FactoryCommon::parseGlossary(collection, nullptr, &writer); // no book: nothing to parse
    // The writer writes the book's pages once; a book without keywords leaves the glossary empty.
    FactoryCommon::parseGlossary(collection, glossaryBook, &writer);
    EXPECT_TRUE(collection->getGlossary().isEmpty());
}

// The shared lookup keeps its own copy of the mappings, so resetting the library's
// configuration (which replaces its mappings object) leaves nothing dangling.
TEST(FactoryCommonTest, MappingsSurviveAConfigurationReset) {
    auto library = makeLibrary();
    auto& mappings = library->getConfig().getTranslationMappings();
    mappings.addOrModifyTranslation(String(u"en"), String(u"Button_OK"), String(u"Okay"));
    mappings.setLanguage(String(u"en"));
    FactoryCommon::setMappings(*library);
    EXPECT_EQ(FactoryCommon::getString(String(u"Button_OK")), u"Okay");
    library->clear();
    library.reset();
    EXPECT_EQ(FactoryCommon::getString(String(u"Button_OK")), u"Okay");
    common::StringManager::INSTANCE.setMappings(nullptr);
    EXPECT_EQ(FactoryCommon::getString(String(u"Button_OK")), u"");
}
