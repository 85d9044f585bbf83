// EPUB chapter pages are the XML documents of a package: whatever the book and publication
// text, each one reads as XML, and a package made of them passes epubcheck.

#include "rizezivor/tests/page_frame/FrameTestWriter.h"
#include "rizezivor/tests/pagesupport/HostileCorpus.h"

#include "common/config/style/StyleType.h"
#include "common/features/Features.h"
#include "common/tests/writer/epub/EpubCheck.h"
#include "common/tests/xml/WellFormed.h"
#include "common/writer/epub/EpubWriter.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/library/Footer.h"
#include "rizezivor/parser/sfm/SfmMarkerType.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

/// A collection showing notes, with a footer, and one book of the given verse lines.
struct EpubFixture {
    PageFixture fixture = PageFixture::make();
    std::shared_ptr<Book> book;

    explicit EpubFixture(std::initializer_list<const char16_t*> verses, const char16_t* footer = nullptr) {
        fixture.collection->getFeatures().addOrModify(u"show-footnotes", u"true");
        // Zero-width spaces become word-break opportunities.
        fixture.library->getConfig().getFonts().getFontHandling().setGeckoViewUsed(true);
        if (footer != nullptr) fixture.collection->getFooter().addOrModifyDefault(footer);
        common::StringList lines = usfm({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\p"});
        for (const char16_t* verse : verses) lines.emplace_back(verse);
        book = fixture.addBook(lines);
        book->setName(u"Genesis");
    }

    String page(ExportType type) {
        return frameWriter(fixture, type)->getHtmlForChapter(fixture.collection, book, book->getChapter(1));
    }
};

// Book text that HTML takes but XML does not; the app's page keeps the text as it was.
TEST(EpubPages, BookTextIsWrittenAsXml) {
    struct Case {
        const char16_t* verse;
        const char16_t* epub;
        const char16_t* app;
    } cases[] = {
        {u"\\v 1 a]]>b", u"a]]&gt;b", u"a]]>b"},
        {u"\\v 1 c&nbsp;d &bogus; e", u"c&#160;d &amp;bogus; e", u"c&nbsp;d &bogus; e"},
        {u"\\v 1 f\u0001g&#1;h", u"fgh", u"f\u0001g&#1;h"},
        {u"\\v 1 wide\u200Bword", u"wide<wbr/>word", u"wide<wbr>word"},
    };
    for (const Case& c : cases) {
        EpubFixture f({c.verse});
        const String epub = f.page(ExportType::EPUB);
        EXPECT_EQ(common::testing::xmlProblem(epub), "") << utf8(epub);
        EXPECT_NE(epub.indexOf(c.epub), -1) << utf8(epub);
        EXPECT_NE(f.page(ExportType::APP).indexOf(c.app), -1) << utf8(String(c.verse));
    }
}

// The publication's footer is sanitized HTML; on an EPUB page each line is closed XHTML.
TEST(EpubPages, FooterIsWrittenAsXhtml) {
    EpubFixture f({u"\\v 1 Text."}, u"Footer <br> line &copy; <b>bold\nstill bold</b>");
    const String epub = f.page(ExportType::EPUB);
    EXPECT_EQ(common::testing::xmlProblem(epub), "") << utf8(epub);
    EXPECT_NE(epub.indexOf(u"<span class=\"footer\">Footer <br/> line \u00A9 <b>bold</b></span>"), -1) << utf8(epub);
    EXPECT_NE(epub.indexOf(u"<span class=\"footer\">still bold</span>"), -1) << utf8(epub);
    // The app's page keeps the sanitized HTML as it was.
    EXPECT_NE(f.page(ExportType::APP).indexOf(u"Footer <br> line"), -1);
}

// Every payload of the hostile corpus, and some that only XML minds, in every field of a book:
// its EPUB content documents (introduction and chapters) still read as XML.
TEST(EpubPages, HostileBookGivesWellFormedDocuments) {
    if (readCorpusFile("hostile.usfm").empty()) GTEST_FAIL() << "the hostile corpus is missing";
    std::vector<Payload> all = payloads();
    all.push_back({u"a]]>b &nbsp; &bogus; \u0001 <br> \u200B", u"https://example.org/]]>"});
    for (const Payload& payload : all) {
        for (const CorpusPage& page : writeCorpusPages(payload, ExportType::EPUB)) {
            const bool document = page.name == "introduction" || page.name == "glossary chapter" ||
                                  (page.name.rfind("chapter ", 0) == 0 && page.name.find(' ', 8) == std::string::npos);
            if (!document) continue;
            EXPECT_EQ(common::testing::xmlProblem(String::fromUtf8(page.html)), "")
                << utf8(String(payload.text)) << ", " << page.name << ":\n" << page.html;
        }
    }
}

class EpubPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        mChecker = common::testing::epubCheckCommand();
        if (mChecker.empty()) {
            GTEST_SKIP() << "epubcheck is not installed (Debian package epubcheck); the package is not validated";
        }
        mDir = std::filesystem::temp_directory_path() / ("epub-pages-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(mDir);
    }
    void TearDown() override {
        if (!mDir.empty()) std::filesystem::remove_all(mDir);
    }

    std::filesystem::path mDir;
    std::string mChecker;
};

// A package of chapter pages written from notes, text and a footer that once broke it.
TEST_F(EpubPackageTest, ChapterPagesMakeAValidPackage) {
    EpubFixture f({u"\\v 1 Text\\fe + \\ft An endnote.\\fe*", u"\\v 2 a]]>b", u"\\v 3 More\\f + \\ft A note.\\f*"},
                  u"Footer <br> line");
    common::EpubWriter epub;
    epub.setTitle(u"Genesis");
    epub.setLangCode(u"en");
    epub.setStylesheetCss(u"body { margin: 0; }");
    auto writer = frameWriter(f.fixture, ExportType::EPUB);
    epub.setStylesheetFilename(u"stylesheet.css");
    const String page = writer->getHtmlForChapter(f.fixture.collection, f.book, f.book->getChapter(1));
    ASSERT_NE(page.indexOf(u"href=\"#f0\""), -1) << utf8(page);
    ASSERT_NE(page.indexOf(u"<aside epub:type=\"footnote\" id=\"f1\">"), -1) << utf8(page);
    // The page carries the writer's script element, which the package must declare.
    epub.addContent(epub.getPubDir(), u"GEN-1.xhtml", u"c01", common::EpubMediaType::XHTML, page)
        ->setProperties(u"scripted");
    epub.addTocItem(u"GEN-1.xhtml", u"Genesis 1");
    epub.prepareContent();

    const std::filesystem::path file = mDir / "book.epub";
    ASSERT_EQ(common::testing::packEpub(epub, file), "");
    const auto result = common::testing::runEpubCheck(mChecker, file);
    EXPECT_EQ(result.status, 0) << result.report << "\n" << utf8(page);
}

/// The errors of an epubcheck report that concern the written documents: missing resources
/// (the pictures and thumbnails the pages name, which a package maker copies in) are left out.
std::string documentErrors(const std::string& report) {
    std::istringstream lines(report);
    std::string errors;
    for (std::string line; std::getline(lines, line);) {
        const bool error = line.rfind("ERROR(", 0) == 0 || line.rfind("FATAL(", 0) == 0;
        const bool missing = line.find("(RSC-007)") != std::string::npos || line.find("(RSC-008)") != std::string::npos;
        if (error && !missing) errors += line + "\n";
    }
    return errors;
}

// Chapters with a web video, a video of the publication, pictures and every hostile payload in
// their names and texts: each content document is XML, and epubcheck finds no fault in them.
TEST_F(EpubPackageTest, ChaptersWithVideosPicturesAndHostileNamesMakeAValidPackage) {
    common::EpubWriter epub;
    epub.setTitle(u"Videos");
    epub.setLangCode(u"en");
    epub.setStylesheetFilename(u"stylesheet.css");
    epub.setStylesheetCss(u"body { margin: 0; }");
    std::vector<std::string> pages;
    int number = 0;
    for (const Payload& payload : payloads()) {
        PageFixture fixture = PageFixture::make();
        for (const char16_t* name : {u"show-illustrations", u"video-show-titles"}) {
            fixture.collection->getFeatures().setBooleanValue(name, true);
            fixture.library->getConfig().getFeatures().setBooleanValue(name, true);
        }
        fixture.library->getConfig().getMarkers().add(u"zvid", common::StyleType::PARAGRAPH_STYLE,
                                                       SfmMarkerTypeSet{SfmMarkerType::VIDEO});
        for (const char16_t* url : {u"https://www.youtube.com/watch?v=abc", u"https://example.org/clip.mp4"}) {
            auto video = fixture.library->getVideos().add();
            video->setId(String(u"clip") + String::number(fixture.library->getVideos().size()));
            video->setTitle(String(withPayload(u"Title @P@", payload)));
            video->setOnlineVideoUrl(url);
            video->setThumbnailFilename(String(withPayload(u"@P@.jpg", payload)));
        }
        auto book = fixture.addBook(usfmText(withPayload(
            u"\\id GEN\n\\h Genesis @P@\n\\c 1\n\\p\n\\v 1 Text @P@.\n\\zvid https://vimeo.com/123\n"
            u"\\zvid clip1\n\\zvid clip2\n\\p\n\\v 2 More.\n"
            u"\\fig A caption @P@|src=\"@P@.png\" size=\"col\" ref=\"1:2\"\\fig*\n\\v 3 End.\n",
            payload)));
        book->setName(String(withPayload(u"Genesis @P@", payload)));
        auto writer = frameWriter(fixture, ExportType::EPUB);
        writer->setIllustrationFilenames(common::StringList{String(withPayload(u"@P@.png", payload))});
        const String page = writer->getHtmlForChapter(fixture.collection, book, book->getChapter(1));
        EXPECT_EQ(common::testing::xmlProblem(page), "") << utf8(String(payload.text)) << ":\n" << utf8(page);
        EXPECT_NE(page.indexOf(u"video-block"), -1) << utf8(page);
        const String name = String(u"GEN-") + String::number(++number) + u".xhtml";
        epub.addContent(epub.getPubDir(), name, String(u"c") + String::number(number), common::EpubMediaType::XHTML,
                        page)
            ->setProperties(u"scripted");
        epub.addTocItem(name, String(u"Genesis ") + String::number(number));
        pages.push_back(utf8(page));
    }
    epub.prepareContent();
    const std::filesystem::path file = mDir / "videos.epub";
    ASSERT_EQ(common::testing::packEpub(epub, file), "");
    const auto result = common::testing::runEpubCheck(mChecker, file);
    EXPECT_EQ(documentErrors(result.report), "") << result.report << "\n" << pages.front();
}

} // namespace
} // namespace rizezivor::pagetest
