// Faults in a publication's files: the definition (missing, empty, not XML, not well formed,
// too large or too deep), the first book (missing, too large, not a book) and damaged fonts
// and pictures, a chapter too large for one page. Each is refused or reported with the file named
// and the reason.
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/PublicationLoadError.h"
#include "context/Vedodurod.h"
#include "ContextTestSupport.h"
#include "../ApplicationCommon/LogCapture.h"
#include "../support/LoadingFixture.h"
#include "common/io/InputLimits.h"
#include "common/config/font/Font.h"
#include "common/config/font/Fonts.h"
#include "ios/AppLibraryIOS.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/tests/publicationsupport/SamplePublication.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using common::InputLimits;
using contexttest::TempFolder;

class PublicationFaultsTest : public testsupport::LoadingFixture {
protected:
    /// The message of the error that loading the folder ends with; empty when it loads.
    std::string loadError(const fs::path& folder) {
        auto context = contextOver(folder);
        try {
            context->loadLibrary();
        } catch (const app::PublicationLoadError& error) {
            EXPECT_FALSE(context->libraryLoaded);
            return error.what();
        }
        return {};
    }

    /// A copy of the sample publication with its definition and the books the start needs
    /// (the first book, Genesis, and the preface); the other book files are left out.
    bool copySample(const TempFolder& folder) {
        const fs::path sample = rizezivor::publicationtest::sampleFolder();
        if (sample.empty()) return false;
        for (const char* name : {"Config.xml", "AaA00-FRTeng-web.usfm", "AaA02-GENeng-web.usfm",
                                 "AaA03-EXOeng-web.usfm", "DejaVuSans.ttf", "DejaVuSerif.ttf", "DejaVuSerif-Bold.ttf"}) {
            fs::copy_file(sample / name, folder.path / name);
        }
        fs::copy(sample / "illustrations", folder.path / "illustrations", fs::copy_options::recursive);
        return true;
    }
};

TEST_F(PublicationFaultsTest, ADefinitionThatCannotBeReadIsNamedWithWhatIsWrong) {
    struct Case {
        const char* what;
        std::string content;  // written to Config.xml unless a folder or no file
        std::string expected;
    };
    std::string deep = "<?xml version=\"1.0\"?>\n<app-definition>";
    for (int i = 0; i < InputLimits::MaxXmlDepth + 10; ++i) deep += "<features>";
    const Case cases[] = {
        {"empty", "", "Config.xml is empty."},
        {"blank", "  \n\t\n", "Config.xml is empty."},
        {"plain text", "This is not a definition.\n", "Config.xml is not XML: Line 1 Column 1: syntax error"},
        {"binary", std::string("\x01\x02\x7F\x10garbage\x05", 12), "Config.xml is not XML: Line 1 Column 1"},
        {"unclosed", "<?xml version=\"1.0\"?>\n<app-definition>\n  <features>\n",
         "Config.xml is not well formed: Line 4 Column 1: no element found"},
        {"mismatched", "<app-definition>\n<features></books>\n</app-definition>",
         "Config.xml is not well formed: Line 2 Column 13: mismatched tag"},
        // The element one level too deep starts after <app-definition> and 255 <features>.
        {"too deep", deep,
         "Config.xml is not well formed: Line 2 Column " + std::to_string(16 + 10 * (InputLimits::MaxXmlDepth - 1) + 1) +
             ": elements nested deeper than the limit of " + std::to_string(InputLimits::MaxXmlDepth) + " levels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        folder.write("Config.xml", c.content);
        const std::string error = loadError(folder.path);
        EXPECT_NE(error.find((folder.path / "Config.xml").string()), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
        // Compression is on until the definition says otherwise; a plain file is still not gzip data.
        EXPECT_EQ(error.find("gzip"), std::string::npos) << error;
    }
}

TEST_F(PublicationFaultsTest, AMissingOrUnopenableDefinitionIsNamed) {
    TempFolder none;
    EXPECT_NE(loadError(none.path).find("The publication folder " + none.path.string() + " has no app definition"),
              std::string::npos);

    TempFolder folder;
    fs::create_directory(folder.path / "Config.xml");
    const std::string error = loadError(folder.path);
    EXPECT_NE(error.find("The app definition " + (folder.path / "Config.xml").string() + " cannot be read"),
              std::string::npos)
        << error;
}

TEST_F(PublicationFaultsTest, ADefinitionOverTheSizeLimitIsRefusedBeforeItIsRead) {
    TempFolder folder;
    {
        std::ofstream(folder.path / "Config.xml") << "<app-definition>";
    }
    // Sparse: the limit is checked on the size alone, so no data is written.
    fs::resize_file(folder.path / "Config.xml", InputLimits::MaxDefinitionBytes + 1);
    const std::string error = loadError(folder.path);
    EXPECT_NE(error.find((folder.path / "Config.xml").string() + " is " +
                         std::to_string(InputLimits::MaxDefinitionBytes + 1) +
                         " bytes long, more than the limit of " + std::to_string(InputLimits::MaxDefinitionBytes) +
                         " bytes"),
              std::string::npos)
        << error;
}

TEST_F(PublicationFaultsTest, AFirstBookThatCannotBeReadIsKeptAsALoadProblem) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& book)> damage;
        std::string reason;
    };
    const Case cases[] = {
        {"missing", [](const fs::path& book) { fs::remove(book); }, "is missing"},
        {"over the limit",
         [](const fs::path& book) { fs::resize_file(book, InputLimits::MaxBookFileBytes + 1); },
         "is not read: it is " + std::to_string(InputLimits::MaxBookFileBytes + 1) +
             " bytes long, more than the limit of " + std::to_string(InputLimits::MaxBookFileBytes) + " bytes"},
        {"not a book",
         [](const fs::path& book) { std::ofstream(book, std::ios::binary | std::ios::trunc) << "\x7F" "ELF garbage"; },
         "holds no chapters"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (!copySample(folder)) GTEST_SKIP() << "the sample publication is not in the source tree";
        const fs::path book = folder.path / "AaA02-GENeng-web.usfm";
        c.damage(book);
        apptest::LogCapture log;
        auto context = contextOver(folder.path);
        context->loadLibrary();
        EXPECT_TRUE(context->libraryLoaded);
        const common::StringList problems = context->getLoadProblems();
        ASSERT_EQ(problems.size(), 1u);
        const std::string problem = problems.front().toUtf8();
        EXPECT_NE(problem.find("The first book, Genesis (" + book.string() + "), " + c.reason), std::string::npos)
            << problem;
        EXPECT_NE(problem.find("another book is shown instead"), std::string::npos) << problem;
        EXPECT_GE(log.count("Genesis (" + book.string() + ")"), 1) << "the problem is logged too";
    }
}

// A first book read in part: its file cut in the middle of a footnote (and of a character),
// cut between two chapters, or holding NUL bytes and a broken UTF-8 sequence. What could be
// read is shown, its page holds no NUL and a U+FFFD where the sequence was, and the reader is
// told, as of a book that cannot be read, with the file and what is wrong.
TEST_F(PublicationFaultsTest, AFirstBookReadInPartIsShownAndItsDamageKeptAsALoadProblem) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string& text)> damage;
        std::string reason;
        std::string onPage;
    };
    const Case cases[] = {
        {"cut inside a footnote and a character",
         [](const std::string& text) { return text.substr(0, text.find("\xD7\x90") + 1); },
         "its text ends inside a footnote; 1 place in it is not UTF-8 text", "In the beginning, God"},
        {"cut between chapters", [](const std::string& text) { return text.substr(0, text.find("\\c 3 ")); },
         "it holds 2 of the 50 chapters its definition counts", "God saw the light"},
        {"NUL bytes and a broken sequence",
         [](const std::string& text) {
             std::string damaged = text;
             const std::size_t at = damaged.find("beginning");
             damaged.replace(at, 9, std::string("beg\0in\xC3(ning\0", 13));
             return damaged;
         },
         "1 place in it is not UTF-8 text (shown as \u201C\uFFFD\u201D); 2 NUL characters in it are left out",
         "In the begin\uFFFD(ning, God"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        if (!copySample(folder)) GTEST_SKIP() << "the sample publication is not in the source tree";
        const fs::path book = folder.path / "AaA02-GENeng-web.usfm";
        std::ifstream in(book, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        std::ofstream(book, std::ios::binary | std::ios::trunc) << c.damage(text);
        auto context = contextOver(folder.path);
        context->loadLibrary();
        const common::StringList problems = context->getLoadProblems();
        ASSERT_EQ(problems.size(), 1u);
        const std::string problem = problems.front().toUtf8();
        const std::string told = "The first book, Genesis (" + book.string() + "), is damaged: " + c.reason;
        EXPECT_NE(problem.find(told), std::string::npos) << problem;
        EXPECT_NE(problem.find("; what could be read is shown."), std::string::npos) << problem;
        auto collection = context->getBookManager().getCurrentBookCollection();
        ASSERT_TRUE(collection);
        auto genesis = collection->getBookById(u"GEN");
        ASSERT_TRUE(genesis && genesis->isLoaded());
        const std::string page = context->getHtml_book_chapterNumber(collection->getBCId(), genesis, 1).toUtf8();
        EXPECT_NE(page.find(c.onPage), std::string::npos) << page.substr(0, 3000);
        EXPECT_EQ(page.find('\0'), std::string::npos) << "no NUL reaches a page";
    }
}

// Genesis 50 grown past what one chapter page may show (the book file stays under its own cap):
// its pane shows a message naming the chapter, its size and the cap instead of a page the web
// engine would need gigabytes for; the chapters around it are shown as ever.
TEST_F(PublicationFaultsTest, AChapterPastThePageCapShowsAMessageInItsPane) {
    TempFolder folder;
    if (!copySample(folder)) GTEST_SKIP() << "the sample publication is not in the source tree";
    {
        std::ofstream genesis(folder.path / "AaA02-GENeng-web.usfm", std::ios::app);
        const std::string words = " and the land was full of grain, wine and oil, as far as anyone could see from the hills";
        // The verses' texts alone hold a tenth more than the cap.
        for (std::size_t added = 0; added <= InputLimits::MaxChapterChars / 10 * 11; added += words.size()) {
            genesis << "\\v " << 27 + added / words.size() << words << "\n";
        }
    }
    ASSERT_LT(fs::file_size(folder.path / "AaA02-GENeng-web.usfm"), InputLimits::MaxBookFileBytes);
    apptest::LogCapture log;
    auto context = contextOver(folder.path);
    context->loadLibrary();
    auto collection = context->getBookManager().getCurrentBookCollection();
    ASSERT_TRUE(collection);
    auto genesis = collection->getBookById(u"GEN");
    ASSERT_TRUE(genesis);
    const std::string large = context->getHtml_book_chapterNumber(collection->getBCId(), genesis, 50).toUtf8();

    const std::string message = "Genesis 50 is too large to show: it holds ";
    EXPECT_NE(large.find(message), std::string::npos) << large.substr(0, 2000);
    EXPECT_NE(large.find(" characters, and one chapter page shows at most " + std::to_string(InputLimits::MaxChapterChars) +
                         ".</div>"),
              std::string::npos);
    EXPECT_LT(large.size(), std::size_t{64} << 10) << "none of the chapter's text is on its page";
    EXPECT_EQ(large.find("Joseph fell on his father"), std::string::npos);
    EXPECT_EQ(log.count(message), 1) << "the message is logged too";
    // The book is kept: the chapter before is written in full, before and after the large one.
    for (int pass = 0; pass < 2; ++pass) {
        const std::string before = context->getHtml_book_chapterNumber(collection->getBCId(), genesis, 49).toUtf8();
        EXPECT_NE(before.find("Jacob called to his sons"), std::string::npos) << pass;
    }
}

TEST_F(PublicationFaultsTest, ASoundPublicationHasNoLoadProblems) {
    TempFolder folder;
    if (!copySample(folder)) GTEST_SKIP() << "the sample publication is not in the source tree";
    apptest::LogCapture log;
    auto context = contextOver(folder.path);
    context->loadLibrary();
    EXPECT_TRUE(context->getLoadProblems().empty());
    EXPECT_EQ(log.count("is left out"), 0);
    EXPECT_EQ(log.count("cannot be shown"), 0);
}

TEST_F(PublicationFaultsTest, DamagedFontAndPictureFilesAreLoggedByName) {
    TempFolder folder;
    if (!copySample(folder)) GTEST_SKIP() << "the sample publication is not in the source tree";
    folder.write("DejaVuSans.ttf", "<html>not a font</html>");
    folder.write("illustrations/ruth-field.png", "GARBAGE!");
    apptest::LogCapture log;
    auto context = contextOver(folder.path);
    context->loadLibrary();
    EXPECT_EQ(log.count("The font file " + (folder.path / "DejaVuSans.ttf").string() +
                        " is left out: it is not a font file (it begins with 3C 68 74 6D)"),
              1);
    EXPECT_EQ(log.count("The picture file " + (folder.path / "illustrations/ruth-field.png").string() +
                        " cannot be shown: it is not a picture file (it begins with 47 41 52 42)"),
              1);
    EXPECT_EQ(log.count("DejaVuSerif"), 0) << "sound fonts are not reported";
}

// The page engine drops a face it cannot load and takes the family's nearest one: a damaged
// regular face would turn all text of the family bold. The pages name only faces that load.
TEST_F(PublicationFaultsTest, ADamagedFaceGivesWayToARegularFace) {
    struct Case {
        const char* damaged;
        std::vector<std::string> faces;  // family and weight of each font left, in order
    };
    const Case cases[] = {
        // The regular face takes its family with it: no bold face stands alone.
        {"DejaVuSerif.ttf", {"DejaVu Sans normal"}},
        // The bold face alone goes: bold text takes the regular face.
        {"DejaVuSerif-Bold.ttf", {"DejaVu Serif normal", "DejaVu Sans normal"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        TempFolder folder;
        if (!copySample(folder)) GTEST_SKIP() << "the sample publication is not in the source tree";
        folder.write(c.damaged, "\x7F\x45garbage, no font tables here");
        auto context = contextOver(folder.path);
        context->loadLibrary();
        std::vector<std::string> faces;
        for (const auto& font : context->getConfig().getFonts()) {
            faces.push_back(font->getFamily().toUtf8() + (font->isBold() ? " bold" : " normal"));
        }
        EXPECT_EQ(faces, c.faces);
    }
}

}  // namespace
