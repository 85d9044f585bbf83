/*
 * Checks how the factory turns a file name into text: which files it decrypts or decompresses,
 * which names it refuses, and what it returns when there is nothing to read. Most tests write
 * small assets into the temporary folder and read them back by a relative name, by a full path, or
 * both. Failed text reads show as a null String or an empty optional, and a failed book load as
 * false, while a factory without its parts throws. Tests of real decryption use the IOSFactory,
 * because the base factory's decrypt() returns its input unchanged.
 */
#include "FactoryTestSupport.h"

#include "rizezivor/library/Footer.h"
#include "rizezivor/parser/config/ConfigParser.h"

using namespace factorytest;
using common::StringList;

namespace {

// Marks what it decrypts, so a test sees which files were read as encrypted.
class MarkingFileManager : public ios::FileManagerIOS {
public:
    // Turning "|" into a line break makes "x|y" come back as "#x\ny", which also shows whether
    // lines are split after decryption and not before it.
    String decrypt(const String& text) override { return String(u"#") + text.replace(u"|", u"\n"); }
};

class FactoryTextAccessTest : public FactoryTest {};

// The dash, the curly apostrophe and the u with umlaut take two or three bytes each in UTF-8, so
// reading the bytes as single characters would change the text.
const std::string kText = "first line \xE2\x80\x94 Ruth\xE2\x80\x99s \xC3\xBC\nsecond\n";

} // namespace

TEST_F(FactoryTextAccessTest, ReadsTextInEachStorageModeByNameAndByFullPath) {
    const std::string encrypted = encipherWithOpenssl(kText, mFolder);
    ASSERT_FALSE(encrypted.empty()) << "openssl could not make the encrypted fixture";
    wire(std::make_shared<ios::IOSFileManager>(), std::make_unique<ios::IOSFactory>());

    // Encryption follows from a name without a dot, but compression follows from the library's
    // flag, so each mode has to carry that flag.
    struct Mode {
        const char* name;
        std::string asset;
        bool compressed;
    } modes[] = {{"plain text", "plain.txt", false}, {"encrypted text", "PLAINTEXT", false},
                 {"compressed data", "data.sfm", true}};
    writeAsset("plain.txt", kText);
    writeAsset("PLAINTEXT", encrypted);
    writeCompressedAsset("data.sfm", kText);

    const StringList lines{String::fromUtf8("first line \xE2\x80\x94 Ruth\xE2\x80\x99s \xC3\xBC"), String(u"second")};
    for (const Mode& mode : modes) {
        SCOPED_TRACE(mode.name);
        mLibrary->setDataCompressed(mode.compressed);
        for (const String& argument : {String::fromUtf8(mode.asset), assetPath(mode.asset)}) {
            const String text = mFactory->loadStringAndDecrypt(argument);
            ASSERT_FALSE(text.isNull()) << argument.toUtf8();
            // Both sides are trimmed because the storage modes need not agree on the line break at
            // the end of the text.
            EXPECT_EQ(text.trim(), String::fromUtf8(kText).trim());
            std::optional<StringList> read = mFactory->loadStringsAndDecrypt(argument);
            ASSERT_TRUE(read.has_value()) << argument.toUtf8();
            ASSERT_GE(read->size(), 2u);
            // Only the first two lines are compared, as a mode may yield a further line after the
            // last break.
            EXPECT_EQ(StringList(read->begin(), read->begin() + 2), lines);
        }
        // Both a name with a dot and one without are tried, so the plain and the encrypted route
        // each meet a missing file.
        EXPECT_TRUE(mFactory->loadStringAndDecrypt(String(u"missing.txt")).isNull());
        EXPECT_FALSE(mFactory->loadStringsAndDecrypt(String(u"MISSING")).has_value());
    }
}

TEST_F(FactoryTextAccessTest, RefusesNamesAndPathsThatLeaveTheAssetsFolder) {
    // Files a faulty join would reach: beside the assets folder and in a folder whose name
    // merely starts like it.
    writeBytes(path("secret.txt"), "secret\n");
    std::filesystem::create_directories(mFolder / "assets2");
    writeBytes(path("assets2/book.txt"), "secret\n");
    writeAsset("inside/book.txt", "inside\n");

    const std::string folder = mFolder.string();
    // Several entries begin with the assets path or a real folder in it and leave only through
    // "..". The last two hold a null character, so their lengths, 26 and 12, are given in full;
    // without them the strings would end at that character.
    const std::vector<std::string> refused = {
        "../secret.txt",
        "inside/../../secret.txt",
        folder + "/secret.txt",
        folder + "/assets/../secret.txt",
        folder + "/assets/inside/../../secret.txt",
        folder + "/assets2/book.txt",
        "/etc/passwd",
        std::string("book.txt\0/../../secret.txt", 26),
        std::string("secret.txt\0x", 12),
    };
    // Compressed data is read in another way from plain text, so each name is tried under both
    // settings.
    for (bool compressed : {false, true}) {
        mLibrary->setDataCompressed(compressed);
        for (const std::string& name : refused) {
            SCOPED_TRACE(name + (compressed ? " (compressed)" : " (plain)"));
            const String argument = String::fromUtf8(name);
            EXPECT_TRUE(mFactory->loadStringAndDecrypt(argument).isNull());
            EXPECT_FALSE(mFactory->loadStringsAndDecrypt(argument).has_value());
        }
    }
    // A null result would also fit a file that is merely missing. The log entry shows that names
    // were turned down.
    EXPECT_TRUE(logged("refused"));
    mLibrary->setDataCompressed(false);
    // The same folder stays readable by full path and by relative name, so the refusals above do
    // not come from a rule that rejects every path.
    EXPECT_EQ(mFactory->loadStringAndDecrypt(assetPath("inside/book.txt")), String(u"inside\n"));
    EXPECT_EQ(mFactory->loadStringAndDecrypt(String(u"inside/book.txt")), String(u"inside\n"));
}

TEST_F(FactoryTextAccessTest, BookNamesFromThePublicationCannotLeaveTheAssetsFolder) {
    // The file outside is a well-formed book, so a load that reached it would have text to parse
    // and could not fail for bad content.
    writeBytes(path("secret.sfm"), sfmBook("GEN", 1));
    auto collection = addCollection("C01");
    // The chapter-0 name puts a prefix before the book's name, so the escape sits in a folder.
    std::filesystem::create_directories(mAssets / "AaAx");
    std::filesystem::create_directories(mAssets / "AaA");
    // With the prefix, the first name becomes "AaAx/../../secret.sfm": one step up leaves AaAx,
    // the next leaves the assets folder and arrives at the file written above. The second does the
    // same through AaA.
    for (const char* filename : {"x/../../secret.sfm", "/../../secret.sfm"}) {
        SCOPED_TRACE(filename);
        auto book = addBook(collection, "GEN", filename);
        EXPECT_FALSE(mFactory->loadBook(collection, book));
        EXPECT_FALSE(book->isLoaded());
    }
    EXPECT_TRUE(mAnnotations->calls.keys().empty());
}

TEST_F(FactoryTextAccessTest, EncryptionIsToldByTheFileNameNotByItsFolder) {
    wire(std::make_shared<MarkingFileManager>(), std::make_unique<ios::RizezivorFactoryIOS>());
    // The dot is in the folder and not in the file name, so this counts as encrypted. The first
    // line is dropped and the rest is passed to decrypt().
    writeAsset("v1.2/NOTES", "ignored\nx|y\n");
    writeAsset("plain.d/notes.txt", "x|y\n");
    EXPECT_EQ(mFactory->loadStringAndDecrypt(String(u"v1.2/NOTES")), String(u"#x\ny"));
    EXPECT_EQ(mFactory->loadStringsAndDecrypt(assetPath("v1.2/NOTES")), (StringList{String(u"#x"), String(u"y")}));
    // A dot in the file name means plain text, so the "|" and the final line break both come back
    // untouched.
    EXPECT_EQ(mFactory->loadStringAndDecrypt(String(u"plain.d/notes.txt")), String(u"x|y\n"));
}

TEST_F(FactoryTextAccessTest, ExternalFilesAreReadAsGivenWithTheFactorysCipher) {
    const std::string encrypted = encipherWithOpenssl(kText, mFolder);
    ASSERT_FALSE(encrypted.empty());
    writeBytes(path("outside"), encrypted);
    writeBytes(path("outside.txt"), "a\r\nb");
    // This factory is never wired: reading an external file needs neither an assets folder nor a
    // file manager.
    ios::IOSFactory factory;
    EXPECT_EQ(factory.loadExternalFileToStringBuilder(String::fromUtf8(path("outside")), true),
              String::fromUtf8(kText));
    // Windows line ends become "\n" and the last line gains one, so "a\r\nb" is returned as
    // "a\nb\n".
    EXPECT_EQ(factory.loadExternalFileToStringBuilder(String::fromUtf8(path("outside.txt")), false), String(u"a\nb\n"));
    EXPECT_TRUE(factory.loadExternalFileToStringBuilder(String::fromUtf8(path("none")), false).isNull());
    // The base factory leaves the text as it is.
    EXPECT_EQ(mFactory->decrypt(String(u"abc=")), String(u"abc="));
}

TEST_F(FactoryTextAccessTest, BookDetailsAreReadOnceAndKeptWhenUnusable) {
    auto collection = addCollection("C01");
    auto book = addBook(collection, "GEN", "GEN.sfm");
    // All cases use the same book, so the readable one must stay last: its footer text would
    // remain and upset the checks of any case after it.
    struct Case {
        const char* name;
        const char* content;  // null: no file
        bool read;
    } cases[] = {
        {"missing file", nullptr, false},
        {"blank file", "  \n\n", false},
        {"not well formed", "<book-details><footer lang=\"en\">x</book-details>", false},
        {"details", "<book-details><footer lang=\"en\">From the details</footer></book-details>", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(mAssets / "GEN-details.xml");
        if (c.content) writeAsset("GEN-details.xml", c.content);
        // Set anew for each case, because a successful read clears the name. After an unusable
        // file the name is still there.
        book->setBookDetailsConfigFilename(String(u"GEN-details.xml"));
        mFactory->loadBookDetailsConfig(collection, book);
        EXPECT_EQ(book->hasBookDetailsConfigFilename(), !c.read);
        EXPECT_EQ(book->getFooter().hasText(), c.read);
    }
    // Once read, the file is not read again.
    writeAsset("GEN-details.xml", "<book-details><footer lang=\"en\">Changed</footer></book-details>");
    // The name was cleared by the last case, so this call has no file to read and the footer keeps
    // its earlier text.
    mFactory->loadBookDetailsConfig(collection, book);
    EXPECT_FALSE(book->getFooter().hasText(String(u"Changed")));

    rizezivor::ConfigParser parser;
    EXPECT_FALSE(mFactory->parseConfigFile(parser, String(u" "), String(u"blank name")));
    EXPECT_EQ(ios::RizezivorFactoryIOS::getBcBookCode(collection, book), String(u"C01|GEN"));
}

TEST_F(FactoryTextAccessTest, UsingTheFactoryUnwiredIsAClearError) {
    ios::RizezivorFactoryIOS bare;
    auto collection = addCollection("C01");
    auto book = addBook(collection, "GEN", "GEN.sfm");
    // A null book is answered with false even on an unwired factory, so that check comes before
    // the one that throws.
    EXPECT_FALSE(bare.loadBook(collection, nullptr)) << "no book reads nothing";
    EXPECT_THROW(bare.loadBook(collection, book), std::logic_error);
    EXPECT_THROW(bare.loadStringAndDecrypt(String(u"x.txt")), std::logic_error);
    // One missing manager is enough to make the load throw. GEN.sfm was never written either, yet
    // the result is the exception and not the false that an unreadable book gives.
    mFactory->setAnnotationsManager(nullptr);
    EXPECT_THROW(mFactory->loadBook(collection, book), std::logic_error);
    EXPECT_FALSE(book->isLoaded());
}
