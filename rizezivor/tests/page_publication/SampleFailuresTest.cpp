// Nothing about a broken publication fails silently: in a copy of the sample, a definition that
// is not well formed, a missing book file and a file name that leads out of the folder each
// give an error that names the file, and a per-book error leaves the rest of the publication
// usable.

#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace rizezivor {
namespace {

namespace fs = std::filesystem;
using publicationtest::PublicationError;
using publicationtest::SamplePublication;

/// A copy of the sample in a folder of its own, removed at the end of the test.
class SampleCopy : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path source = publicationtest::sampleFolder();
        ASSERT_FALSE(source.empty()) << "samples/web not found";
        std::random_device random;
        mRoot = fs::temp_directory_path() / ("kav-sample-" + std::to_string(random()));
        mFolder = mRoot / "web";
        fs::create_directories(mRoot);
        fs::copy(source, mFolder, fs::copy_options::recursive);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(mRoot, ignored);
    }

    std::string readConfig() const {
        std::ifstream input(mFolder / "Config.xml", std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(input), {});
    }
    void writeConfig(const std::string& text) const {
        std::ofstream(mFolder / "Config.xml", std::ios::binary | std::ios::trunc) << text;
    }
    /// The definition with the first occurrence of the text replaced.
    void editConfig(const std::string& from, const std::string& to) const {
        std::string text = readConfig();
        const auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        writeConfig(text.replace(at, from.size(), to));
    }

    /// The message of the error that opening the copy gives; "" when it opens.
    std::string openError() const {
        try {
            SamplePublication::open(mFolder);
        } catch (const PublicationError& error) {
            return error.what();
        }
        return "";
    }

    fs::path mRoot;
    fs::path mFolder;
};

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST_F(SampleCopy, DefinitionThatIsNotWellFormedNamesTheFileAndTheLine) {
    editConfig("</books>", "</book>");
    const std::string error = openError();
    EXPECT_TRUE(contains(error, (mFolder / "Config.xml").string())) << error;
    EXPECT_TRUE(contains(error, "Line ")) << error;
}

TEST_F(SampleCopy, MissingDefinitionNamesTheFolder) {
    fs::remove(mFolder / "Config.xml");
    const std::string error = openError();
    EXPECT_TRUE(contains(error, mFolder.string())) << error;
    EXPECT_TRUE(contains(error, "Config.xml")) << error;
}

// The reader skips such a name and reports it; the loader makes that report a load error.
TEST_F(SampleCopy, DefinitionNamingAFileOutsideTheFolderIsRefused) {
    const struct {
        const char* name;
        const char* file;
    } cases[] = {
        {"climbing", "../outside.usfm"},
        {"climbing inside a path", "books/../../outside.usfm"},
        {"absolute", "/etc/passwd"},
    };
    const std::string original = readConfig();
    for (const auto& c : cases) {
        writeConfig(original);
        editConfig("<filename>09-RUTeng-web.usfm</filename>",
                   std::string("<filename>") + c.file + "</filename>");
        const std::string error = openError();
        EXPECT_TRUE(contains(error, (mFolder / "Config.xml").string())) << c.name << ": " << error;
        EXPECT_TRUE(contains(error, "Line ")) << c.name << ": " << error;
        EXPECT_TRUE(contains(error, c.file)) << c.name << ": " << error;
    }
}

TEST_F(SampleCopy, MissingBookFileIsAnErrorOfThatBookOnly) {
    fs::remove(mFolder / "AaA09-RUTeng-web.usfm");
    auto sample = SamplePublication::open(mFolder);
    auto c01 = sample->collection(u"C01");
    auto ruth = sample->book(c01, u"RUT");
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            sample->chapterPage(c01, ruth, 1);
            ADD_FAILURE() << "a page of a book without its file";
        } catch (const PublicationError& error) {
            EXPECT_TRUE(contains(error.what(), (mFolder / "AaA09-RUTeng-web.usfm").string())) << error.what();
        }
        EXPECT_FALSE(ruth->isLoaded()) << "attempt " << attempt;
    }
    // The other books of the same collection and of the other collections still read.
    EXPECT_TRUE(contains(sample->chapterPage(c01, sample->book(c01, u"JON"), 1).toUtf8(), "Jonah"));
    auto c03 = sample->collection(u"C03");
    EXPECT_TRUE(contains(sample->chapterPage(c03, sample->book(c03, u"RUT"), 1).toUtf8(), "Naomi"));
}

TEST_F(SampleCopy, UnreadableBookFileNamesTheFile) {
    fs::remove(mFolder / "AaA33-JONeng-web.usfm");
    fs::create_directory(mFolder / "AaA33-JONeng-web.usfm");
    auto sample = SamplePublication::open(mFolder);
    auto c02 = sample->collection(u"C02");
    try {
        sample->loadBook(c02, sample->book(c02, u"JON"));
        ADD_FAILURE() << "a folder read as a book";
    } catch (const PublicationError& error) {
        EXPECT_TRUE(contains(error.what(), (mFolder / "AaA33-JONeng-web.usfm").string())) << error.what();
    }
    EXPECT_TRUE(contains(sample->chapterPage(c02, sample->book(c02, u"PHM"), 1).toUtf8(), "Philemon"));
}

// A book's details file is read with the book, once; a broken or missing one is an error that
// names it, and the book is then not read.
TEST_F(SampleCopy, BookDetailsFileIsReadOnceWithItsBook) {
    editConfig("<filename>87-PHMeng-web.usfm</filename>\n    </book>\n  </books>\n\n  <books id=\"C03\"",
               "<filename>87-PHMeng-web.usfm</filename>\n      <book-details-filename>details-PHM.xml"
               "</book-details-filename>\n    </book>\n  </books>\n\n  <books id=\"C03\"");
    const fs::path details = mFolder / "details-PHM.xml";
    const struct {
        const char* name;
        const char* text;  // null: no file
        const char* error; // null: reads
    } cases[] = {
        {"good", "<book-details><footer lang=\"en\">Letter of Paul</footer></book-details>", nullptr},
        {"missing", nullptr, "details-PHM.xml: missing"},
        {"not well formed", "<book-details><footer>", "details-PHM.xml: Line "},
        {"unsafe name", "<book-details><f>../../secret.usfm</f></book-details>", "Unsafe file name"},
    };
    for (const auto& c : cases) {
        fs::remove(details);
        if (c.text) std::ofstream(details, std::ios::binary) << c.text;
        auto sample = SamplePublication::open(mFolder);
        auto c02 = sample->collection(u"C02");
        auto philemon = sample->book(c02, u"PHM");
        ASSERT_TRUE(philemon->hasBookDetailsConfigFilename()) << c.name;
        if (!c.error) {
            sample->loadBook(c02, philemon);
            EXPECT_TRUE(philemon->isLoaded()) << c.name;
            EXPECT_TRUE(philemon->hasFooter()) << c.name;
            EXPECT_FALSE(philemon->hasBookDetailsConfigFilename()) << c.name << ": read once";
            continue;
        }
        try {
            sample->loadBook(c02, philemon);
            ADD_FAILURE() << c.name << ": read";
        } catch (const PublicationError& error) {
            EXPECT_TRUE(contains(error.what(), c.error)) << c.name << ": " << error.what();
        }
        EXPECT_FALSE(philemon->isLoaded()) << c.name;
    }
}

// Paths joined to the folder: only names that stay inside it.
TEST_F(SampleCopy, OnlyNamesInsideTheFolderAreJoined) {
    auto sample = SamplePublication::open(mFolder);
    EXPECT_EQ(sample->resolve(u"illustrations/ruth-field.png"), mFolder / "illustrations" / "ruth-field.png");
    EXPECT_EQ(sample->resolve(u"Config.xml"), mFolder / "Config.xml");

    fs::create_symlink(mRoot, mFolder / "up");
    const common::String refused[] = {
        u"../Config.xml", u"illustrations/../../Config.xml", u"/etc/passwd", u"\\etc\\passwd", u"C:Config.xml",
        common::String(std::u16string(u"Config.xml\0.png", 15)), u"up/outside.usfm", u"", common::String(),
    };
    for (const auto& name : refused) {
        try {
            sample->resolve(name);
            ADD_FAILURE() << "joined: " << name.toUtf8();
        } catch (const PublicationError& error) {
            EXPECT_TRUE(contains(error.what(), mFolder.string())) << error.what();
        }
    }
}

} // namespace
} // namespace rizezivor
