// Figures in element text: file lookup against the known illustrations, picture and caption
// markup, zoom links and the figure forms of USFM 2 and 3.

#include "rizezivor/tests/page_notes/NotesTestWriter.h"

#include "common/appdef/AppConfig.h"
#include "common/features/Features.h"
#include "common/media/ImageCollections.h"
#include "common/media/Images.h"
#include "common/media/ImageZoomType.h"
#include "common/writer/BaseWriter.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::ExportType;
using common::String;

// Gives each test a Mark chapter in the collection "C01" with illustrations switched on. The tests
// must build their writers through writer(), which supplies the list of known file names.
struct FigureFixture : ::testing::Test {
    PageFixture page = PageFixture::make();
    std::shared_ptr<Book> book;

    void SetUp() override {
        page.library->getAppConfig().getFeatures().addOrModify(u"show-illustrations", u"true");
        book = page.addBook(usfm({u"\\id MRK", u"\\c 4", u"\\p", u"\\v 3 Listen!"}));
    }

    std::unique_ptr<NotesTestWriter> writer(ExportType type = ExportType::APP) {
        auto w = notesWriter(page, type);
        w->startPage(page.collection, book);
        w->setRizezivorText(true);
        // This fixed list stands for the files that exist, so no picture is read from disk. It is
        // set after startPage and is the list that figures are resolved against.
        w->setIllustrationFilenames(
            common::StringList{u"sower.png", u"C01-MRK-map.jpg", u"still.png", u"big.png", u"a&b\".png"});
        return w;
    }

    // Must run before the writer handles a figure. Each call adds a new image record and does not
    // look for an earlier one with the same file name.
    void setZoomType(const char16_t* filename, common::ImageZoomType type) {
        auto& collections = page.library->getAppConfig().getImageCollections();
        auto images = collections.getImages(common::AppConfig::IMAGE_ILLUSTRATION);
        // The illustration collection does not exist until something adds it, so the first call
        // creates it and later calls reuse it.
        if (!images) images = collections.add(common::AppConfig::IMAGE_ILLUSTRATION);
        auto image = images->add();
        image->setFilename(filename);
        image->setZoomType(type);
    }
};

// The expected markup for a figure with a caption. The caption division sits inside the image
// block, which is why two divisions close at the end.
String figureBlock(const String& picture, const String& caption) {
    return u"<div class=\"image-block\"><span class=\"image\">" + picture + u"</span>" + common::BaseWriter::NEWLINE +
           u"<div class=\"caption\"><span class=\"caption\">" + caption + u"</span></div></div>";
}

// The same figure in its USFM 3 attribute form and its USFM 2 field form.
TEST_F(FigureFixture, BothFigureFormsGiveTheSameBlock) {
    const String expected =
        u"a " + figureBlock(u"<a href=\"I-0\"><img src=\"illustrations/sower.png\" alt=\"Sower\" /></a>", u"Sower (4:3)") +
        u" b";
    // In the field form the second field is the file and the sixth the caption. The last form has
    // no usable file there, so the name is taken from the fourth field. The extension is ignored
    // in the lookup, so "sower.jpg" and "sower.gif" both select "sower.png". The description in
    // the first field is not shown.
    const char16_t* forms[] = {
        u"a \\fig Sower|src=\"sower.jpg\" size=\"col\" ref=\"4:3\"\\fig* b",
        u"a \\fig A sower sowing|sower.jpg|col||(c) 2020|Sower|4:3\\fig* b",
        u"a \\fig A sower sowing|not a file|col|sower.gif||Sower|4:3\\fig* b",
    };
    for (const char16_t* form : forms) {
        auto w = writer();
        // New links for each form, so that numbering starts at "I-0" every time.
        Links links;
        DisplayWriterInfo info(page.collection, book, nullptr);
        EXPECT_EQ(w->processIllustrations(form, &links, info), expected) << String(form);
        ASSERT_EQ(links.getImages().size(), 1u);
    }
}

// The number in "I-1" is the picture's position in the links. A figure whose file is not found is
// removed without taking a position, so "Two" follows "One" directly although "Lost" stands
// between them.
TEST_F(FigureFixture, FiguresTakeConsecutiveImagePositionsAndUnknownFilesVanish) {
    auto w = writer();
    Links links;
    DisplayWriterInfo info(page.collection, book, nullptr);
    // Of the five figures, three name no known file: an unknown name, a lone description and a
    // file ending in ".bmp". Only two pictures may therefore be recorded.
    String out = w->processIllustrations(
        u"\\fig One|src=\"sower.png\"\\fig*\\fig Lost|src=\"nowhere.png\"\\fig*\\fig Two|src=\"map.png\"\\fig*"
        u"\\fig only a description\\fig*\\fig Bad ext|x|y|z.bmp\\fig*",
        &links, info);
    // A linked picture is named by its caption.
    EXPECT_TRUE(out.contains(u"<a href=\"I-0\"><img src=\"illustrations/sower.png\" alt=\"One\" /></a>")) << out;
    // The book's own picture is found under its collection and book prefix.
    EXPECT_TRUE(out.contains(u"<a href=\"I-1\"><img src=\"illustrations/C01-MRK-map.jpg\" alt=\"Two\" /></a>")) << out;
    EXPECT_FALSE(out.contains(u"nowhere")) << out;
    EXPECT_FALSE(out.contains(u"\\fig")) << out;
    EXPECT_EQ(links.getImages().size(), 2u);
}

// Without a caption, and with the text not flagged as scripture, the picture stays inside the
// sentence and the paragraph remains open. With no caption there is no alt attribute either.
TEST_F(FigureFixture, InlinePictureOutsideScriptureAndBlockClosesTheParagraph) {
    auto w = writer();
    Links links;
    w->setRizezivorText(false);
    DisplayWriterInfo info(page.collection, book, nullptr);
    info.setInParagraph(true);
    EXPECT_EQ(w->processIllustrations(u"x \\fig |src=\"sower.png\"\\fig* y", &links, info),
              u"x <span class=\"image\"><a href=\"I-0\"><img src=\"illustrations/sower.png\" /></a></span> y");
    EXPECT_TRUE(info.isInParagraph());

    // The caption alone turns the figure into a block. A block cannot stay inside the open
    // paragraph, so the division is closed first and the flag in info is cleared. If the flag
    // stayed set, later code would close the paragraph a second time.
    String out = w->processIllustrations(u"x \\fig Seed|src=\"sower.png\"\\fig*", &links, info);
    EXPECT_TRUE(out.startsWith(u"x </div><div class=\"image-block\">")) << out;
    EXPECT_FALSE(info.isInParagraph());
}

// The image's own zoom type decides first, and the feature counts only for images without one. An
// audio link earlier in the text and any export type other than the app prevent the link even
// where the image allows zooming.
TEST_F(FigureFixture, ZoomLinkByImageTypeTargetAndAudioLink) {
    setZoomType(u"still.png", common::ImageZoomType::PREVENT_ZOOM);
    // Registered in capitals although the known file is "big.png", so the match between image
    // record and file must ignore case.
    setZoomType(u"BIG.png", common::ImageZoomType::ALLOW_ZOOM);
    struct Case {
        const char* name;
        ExportType type;
        bool zoomFeature;
        const char16_t* content;
        bool linked;
    } cases[] = {
        {"default type follows the feature", ExportType::APP, true, u"\\fig |src=\"sower.png\"\\fig*", true},
        {"default type, feature off", ExportType::APP, false, u"\\fig |src=\"sower.png\"\\fig*", false},
        {"prevent wins over the feature", ExportType::APP, true, u"\\fig |src=\"still.png\"\\fig*", false},
        {"allow wins over the feature", ExportType::APP, false, u"\\fig |src=\"big.png\"\\fig*", true},
        {"after an audio clip link", ExportType::APP, true,
         u"<a class=\"audio-link\" href=\"a.mp3\">play</a> \\fig |src=\"big.png\"\\fig*", false},
        {"exports never link", ExportType::HTML, true, u"\\fig |src=\"big.png\"\\fig*", false},
        {"epub never links", ExportType::EPUB, true, u"\\fig |src=\"sower.png\"\\fig*", false},
    };
    for (const auto& c : cases) {
        auto w = writer(c.type);
        w->setZoomIllustrations(c.zoomFeature);
        Links links;
        DisplayWriterInfo info(page.collection, book, nullptr);
        String out = w->processIllustrations(c.content, &links, info);
        // Checked in every row, so that a missing link cannot pass merely because the picture
        // itself was dropped.
        EXPECT_TRUE(out.contains(u"<img src=\"")) << c.name << ": " << out;
        EXPECT_EQ(out.contains(u"<a href=\"I-0\">"), c.linked) << c.name << ": " << out;
    }
}

TEST_F(FigureFixture, FiguresVanishWhenIllustrationsAreOffOrUnknown) {
    page.library->getAppConfig().getFeatures().addOrModify(u"show-illustrations", u"false");
    // A new writer is made after each change of a feature, so that none keeps an answer from
    // before the change.
    auto off = writer();
    Links links;
    DisplayWriterInfo info(page.collection, book, nullptr);
    EXPECT_EQ(off->processIllustrations(u"a\\fig x|src=\"sower.png\"\\fig*b", &links, info), u"ab");
    EXPECT_TRUE(links.getImages().empty());

    page.library->getAppConfig().getFeatures().addOrModify(u"show-illustrations", u"true");
    auto none = writer();
    // Having no list at all is a different state from the feature being off, but the figure
    // disappears in the same way.
    none->setIllustrationFilenames(std::nullopt);
    EXPECT_EQ(none->processIllustrations(u"a\\fig x|src=\"sower.png\"\\fig*b", &links, info), u"ab");

    // A Bible book can hide the pictures of its text.
    page.library->getAppConfig().getFeatures().addOrModify(u"display-images-in-bible-text", u"hidden");
    // Illustrations are on and the file is known here, so only the hidden setting can remove the
    // picture.
    auto hidden = writer();
    EXPECT_EQ(hidden->processIllustrations(u"a\\fig x|src=\"sower.png\"\\fig*b", &links, info), u"ab");
    // The links were shared by all the calls above, so this shows that none of the removed figures
    // left an image behind.
    EXPECT_TRUE(links.getImages().empty());
}

// File names from the text only ever select a known file, and what is written is escaped.
TEST_F(FigureFixture, FileNamesAreResolvedAgainstKnownFilesAndEscaped) {
    auto w = writer();
    Links links;
    DisplayWriterInfo info(page.collection, book, nullptr);
    // The path ends in a known name, but it is not shortened to that name. The whole figure
    // becomes empty text.
    EXPECT_EQ(w->processIllustrations(u"\\fig x|src=\"../../secret/sower.png\"\\fig*", &links, info), u"");
    EXPECT_EQ(w->processIllustrations(u"\\fig x|src=\"javascript:alert(1).png\"\\fig*", &links, info), u"");
    // A known name with markup characters is escaped in the attribute.
    String direct = w->getHtmlForIllustrationInText(&links, u"", u"a&b\".png", u"", u"", info);
    EXPECT_TRUE(direct.contains(u"src=\"illustrations/a&amp;b&quot;.png\"")) << direct;
    // The markup stands in the caption field, so it must reach the page as visible text and not as
    // a second picture.
    String caption =
        w->processIllustrations(u"\\fig <img src=x onerror=alert(1)>|src=\"sower.png\"\\fig*", &links, info);
    EXPECT_FALSE(caption.contains(u"<img src=x")) << caption;
    EXPECT_TRUE(caption.contains(u"&lt;img src=x onerror=alert(1)&gt;")) << caption;
}

TEST_F(FigureFixture, IllustrationNamesComeFromTheLibrary) {
    auto mrkImage = book->getImages().add();
    mrkImage->setFilename(u"map.png");
    auto w = writer();
    // Builds the names from the images the book holds. The book's "map.png" is listed with the
    // collection and book codes in front, as "C01-MRK-map.png".
    w->updateAvailableIllustrations(page.collection, book);
    ASSERT_TRUE(w->getIllustrationFilenames().has_value());
    EXPECT_EQ(w->getIllustrationFilenames()->front(), u"C01-MRK-map.png");
    // The prefix, the case and the extension may all differ from the name asked for. The result
    // already includes the folder, ready for the src attribute.
    EXPECT_EQ(w->getIllustrationFilenameIgnoringExt(u"MAP.jpg"), u"illustrations/C01-MRK-map.png");
    // An empty name gives an empty string and not the bare folder.
    EXPECT_EQ(w->getIllustrationFilenameIgnoringExt(u""), String());
}

} // namespace
} // namespace rizezivor::pagetest
