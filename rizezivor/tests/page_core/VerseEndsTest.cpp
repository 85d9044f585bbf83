/*
 * Checks what DisplayWriter writes where paragraphs, text sections and verses begin and end:
 * closing tags, marks for notes and bookmarks, and ids. The state between calls lives in
 * DisplayWriterInfo, whose flags say what is open; each closing method writes its tag only if the
 * flag is set and then clears it. Ending a verse writes the marks first, then closes a paragraph
 * if the layout asks for it, and places content such as a picture last.
 */
#include "common/config/TranslationMappings.h"
#include "common/utils/StringManager.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationType.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/library/Timing.h"
#include "rizezivor/library/Timings.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

namespace rizezivor {
namespace {

using common::ExportType;
using common::String;

/// A writer whose verse annotations can be set, and whose placed content after a verse is
/// one picture when asked for.
class ProbeWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;

    // A count of 0 sets a null pointer instead of an empty list, so the writer also has to cope
    // with having no annotations.
    void setVerseAnnotations(int notes, int bookmarks) {
        mAnnotationNotes = makeAnnotations(notes, AnnotationType::NOTE);
        mAnnotationBookmarks = makeAnnotations(bookmarks, AnnotationType::BOOKMARK);
    }
    // The return value tells the writer whether anything was placed. The paragraph is closed
    // before the picture is added, and endVerse has to open a new one afterwards.
    bool insertContent(const common::PlacementPosition&, String& sb, Links&, DisplayWriterInfo& info) override {
        if (!placePicture) return false;
        endParagraph(sb, info);
        sb += u"<img/>";
        return true;
    }
    bool placePicture = false;

private:
    static std::shared_ptr<Annotations> makeAnnotations(int count, AnnotationType type) {
        if (count == 0) return nullptr;
        auto list = std::make_shared<Annotations>();
        for (int i = 0; i < count; ++i) list->add(std::make_shared<Annotation>(type));
        return list;
    }
};

struct VerseEndsTest : ::testing::Test {
    pagetest::PageFixture fixture = pagetest::PageFixture::make();
    Links links;

    std::unique_ptr<ProbeWriter> writer(ExportType type = ExportType::APP) {
        return std::make_unique<ProbeWriter>(fixture.library, type);
    }
    // The state while a verse is open but no paragraph or text section is; tests add those flags
    // when they need them.
    static DisplayWriterInfo verse(const char16_t* number) {
        DisplayWriterInfo info;
        info.setCurrentVerseNumber(number);
        info.setInVerse(true);
        return info;
    }
};

TEST_F(VerseEndsTest, ClosingsWriteOnceAndOnlyWhenOpen) {
    auto w = writer();
    DisplayWriterInfo info;
    String sb(u"");
    w->endParagraph(sb, info);
    w->endTextSection(sb, info);
    // No verse was started, so not even an empty bookmark container is written.
    w->endVerse(sb, links, info);
    EXPECT_EQ(sb, u"");

    info.setInParagraph(true);
    info.setInTextSection(true);
    w->endTextSection(sb, info);
    // The first call cleared the flag, so this one writes nothing. Without that, the page would
    // get a closing tag too many.
    w->endTextSection(sb, info);
    w->endParagraph(sb, info);
    w->endParagraph(sb, info);
    EXPECT_EQ(sb, u"</div></div>");
    EXPECT_FALSE(info.isInParagraph() || info.isInTextSection());
}

TEST_F(VerseEndsTest, VerseEndWritesNotesThenBookmarkContainer) {
    auto w = writer();
    w->setBaseUrl(u"file:///assets");
    w->setVerseAnnotations(2, 1);
    DisplayWriterInfo info = verse(u"5");
    String sb(u"");
    w->endVerse(sb, links, info);
    const String note0 = u"<span class=\"note\"><a href=\"N-0\"><img src=\"file:///assets/ic_note_24_black.png\" "
                         u"class=\"annotation-note\"/></a></span>";
    const String note1 = u"<span class=\"note\"><a href=\"N-1\"><img src=\"file:///assets/ic_note_24_black.png\" "
                         u"class=\"annotation-note\"/></a></span>";
    // Notes and bookmarks share one numbering of links. The two notes took 0 and 1, so the
    // bookmark is 2 in both its link and its id.
    const String bookmarks = u"<span id=\"bookmarks5\"><span id=\"bookmark2\"><a href=\"B-2\"><img "
                             u"src=\"file:///assets/ic_bookmark_24_red.png\" class=\"annotation-bookmark\"/></a>"
                             u"</span></span>";
    EXPECT_EQ(sb, note0 + note1 + bookmarks);
    EXPECT_FALSE(info.isInVerse());
    // The verse number is remembered here, which keeps a second request for the same verse from
    // repeating its marks.
    EXPECT_EQ(info.getAnnotationLinksWrittenForVerse(), u"5");
}

// With the interface texts installed, a note's and a bookmark's marks carry the name assistive
// technology reads (their images say nothing), with the verse; a text that holds quotes stays one
// attribute.
TEST_F(VerseEndsTest, NoteAndBookmarkMarksAreNamedWithTheirVerse) {
    auto& strings = common::StringManager::INSTANCE;
    common::TranslationMappings& mappings = fixture.library->getConfig().getTranslationMappings();
    // The string manager is one object for the whole process. It has to be reset at the end of the
    // test, or the marks in other tests would get an aria-label too.
    strings.setMappingsCopy(mappings);
    strings.setLanguage(u"en");
    auto w = writer();
    w->setVerseAnnotations(1, 1);
    DisplayWriterInfo info = verse(u"5");
    String sb(u"");
    w->endVerse(sb, links, info);
    EXPECT_TRUE(sb.contains(u"<a href=\"N-0\" aria-label=\"Note, verse 5\"><img")) << sb;
    EXPECT_TRUE(sb.contains(u"<a href=\"B-1\" aria-label=\"Bookmark, verse 5\"><img")) << sb;

    mappings.addOrModifyTranslation(u"en", u"Annotation_Note_Mark", u"\"%s\" <note>");
    // The mappings are installed again because the manager does not follow changes made after they
    // were handed over.
    strings.setMappingsCopy(mappings);
    w->setVerseAnnotations(1, 0);
    sb = u"";
    DisplayWriterInfo next = verse(u"6");
    w->endVerse(sb, links, next);
    // The verse number replaces %s first, then quotes and angle brackets are escaped, so the label
    // cannot end the attribute early.
    EXPECT_TRUE(sb.contains(u"aria-label=\"&quot;6&quot; &lt;note&gt;\">")) << sb;
    strings.setMappings(nullptr);
}

TEST_F(VerseEndsTest, MarksOfAVerseAreWrittenOnce) {
    auto w = writer();
    w->setVerseAnnotations(1, 0);
    DisplayWriterInfo info = verse(u"7");
    String sb(u"");
    w->addAnnotationLinks(sb, links, info);
    w->setVerseAnnotations(1, 0);  // the paragraph writer and the verse end both ask
    w->endVerse(sb, links, info);
    // Both calls asked for the marks of verse 7, yet there is one note and one container.
    EXPECT_EQ(sb, u"<span class=\"note\"><a href=\"N-0\"><img src=\"ic_note_24_black.png\" "
                  u"class=\"annotation-note\"/></a></span><span id=\"bookmarks7\"></span>");
}

TEST_F(VerseEndsTest, OnlyNumberedVersesGetABookmarkContainer) {
    auto w = writer();
    String sb(u"");
    DisplayWriterInfo numbered = verse(u"3");
    w->endVerse(sb, links, numbered);
    // The container is written even though the verse has no bookmark.
    EXPECT_EQ(sb, u"<span id=\"bookmarks3\"></span>");

    // Text before the first verse number: nothing is due yet.
    sb = u"";
    DisplayWriterInfo introduction;
    w->addAnnotationLinks(sb, links, introduction);
    EXPECT_EQ(sb, u"");
}

TEST_F(VerseEndsTest, DarkThemeUsesTheWhiteNoteIcon) {
    fixture.library->getConfig().setCurrentColorTheme(u"Dark");
    auto w = writer();
    // The writer was created once, and the icon follows the theme at each call.
    EXPECT_EQ(w->getNoteIconFilename(), u"ic_note_24_white.png");
    fixture.library->getConfig().setCurrentColorTheme(u"Normal");
    EXPECT_EQ(w->getNoteIconFilename(), u"ic_note_24_black.png");
}

TEST_F(VerseEndsTest, TextSectionsByExportType) {
    auto highlight = std::make_shared<Annotation>(AnnotationType::HIGHLIGHT, u"3");
    struct Case {
        ExportType type;
        bool inVerse;
        bool highlighted;
        const char16_t* html;
    };
    // Only app pages get the extra classes: seltxt inside a verse, and hlp followed by the
    // highlight's own value, here 3. An EPUB gets the plain section under the same conditions.
    const Case cases[] = {
        {ExportType::APP, false, false, u"<div id=\"4\" class=\"txs\">"},
        {ExportType::APP, true, false, u"<div id=\"4\" class=\"txs seltxt\">"},
        {ExportType::APP, true, true, u"<div id=\"4\" class=\"txs seltxt hlp3\">"},
        {ExportType::EPUB, true, true, u"<div id=\"4\" class=\"txs\">"},
    };
    for (const Case& c : cases) {
        auto w = writer(c.type);
        DisplayWriterInfo info;
        info.setInVerse(c.inVerse);
        String sb(u"");
        w->startTextSection(sb, u"4", c.highlighted ? highlight : nullptr, info);
        EXPECT_EQ(sb, String(c.html)) << static_cast<int>(c.type.ordinal());
        EXPECT_TRUE(info.isInTextSection());
    }

    // A fragment gets no sections and keeps its flag.
    auto partial = writer(ExportType::PARTIAL_HTML);
    DisplayWriterInfo info;
    // Set beforehand to show that the call leaves the flag alone and does not merely fail to set
    // it.
    info.setInTextSection(true);
    String sb(u"");
    partial->startTextSection(sb, u"4", info);
    EXPECT_EQ(sb, u"");
    EXPECT_TRUE(info.isInTextSection());
}

TEST_F(VerseEndsTest, HtmlExportOpensSectionsOnlyForTimedLabels) {
    auto timings = std::make_shared<Timings>();
    for (const char16_t* verse : {u"3", u"12a=b", u"5a"}) {
        auto timing = std::make_shared<Timing>(u"0", u"1");
        timing->setVerse(verse);
        timings->add(timing);
    }
    struct Case {
        const char16_t* id;
        const char16_t* html;
    };
    // The id is the label with a T in front and each = turned into -, so "12a=b" becomes "T12a-b".
    // A verse with no timing of its own still gets a section if its first phrase is timed.
    const Case cases[] = {
        {u"3", u"<div id=\"T3\" class=\"txs\">"},
        {u"12a=b", u"<div id=\"T12a-b\" class=\"txs\">"},
        {u"5", u"<div id=\"T5\" class=\"txs\">"},  // its first phrase "5a" is timed
        {u"4", u""},
    };
    auto w = writer(ExportType::HTML);
    for (const Case& c : cases) {
        DisplayWriterInfo info;
        info.setTimings(timings);
        // Starts as true so that the untimed label "4" shows the flag being cleared. This differs
        // from the fragment export, which keeps it.
        info.setInTextSection(true);
        String sb(u"");
        w->startTextSection(sb, c.id, info);
        EXPECT_EQ(sb, String(c.html)) << String(c.id);
        EXPECT_EQ(info.isInTextSection(), !sb.isEmpty()) << String(c.id);
    }
    // Without any timings no label counts as timed, so nothing is opened.
    DisplayWriterInfo untimed;
    String sb(u"");
    w->startTextSection(sb, u"3", untimed);
    EXPECT_EQ(sb, u"");
    EXPECT_EQ(DisplayWriter::prepareTimingLabelForHtmlExport(u"1a=b=c"), u"1a-b-c");
}

TEST_F(VerseEndsTest, IdsFromBookDataAreEscaped) {
    auto w = writer();
    // The verse number ends up in two ids, that of the section and that of the bookmark container,
    // and has to be escaped in both.
    DisplayWriterInfo info = verse(u"1\"><script>x</script>");
    String sb(u"");
    w->startTextSection(sb, info.getCurrentVerseNumber(), info);
    w->endVerse(sb, links, info);
    EXPECT_EQ(sb.indexOf(u"<script"), -1);
    EXPECT_NE(sb.indexOf(u"<div id=\"1&quot;&gt;&lt;script&gt;"), -1) << sb;
    EXPECT_NE(sb.indexOf(u"<span id=\"bookmarks1&quot;&gt;&lt;script&gt;"), -1) << sb;
}

TEST_F(VerseEndsTest, VerseBlocksAlternateStyles) {
    auto w = writer();
    DisplayWriterInfo info;
    info.setVerseByVerseLayout(true);
    std::vector<int> styles;
    String sb(u"");
    for (const char16_t* number : {u"1", u"2", u"3", u"4"}) {
        // Read before the verse ends, because endVerse switches to the other style for the next
        // one.
        styles.push_back(info.getAlternatingStyle());
        info.setCurrentVerseNumber(number);
        info.setInVerse(true);
        info.setInParagraph(true);
        w->endVerse(sb, links, info);
        EXPECT_FALSE(info.isInParagraph());
    }
    EXPECT_EQ(styles, (std::vector<int>{1, 2, 1, 2}));
    // Each verse closes its paragraph and then its verse block.
    int closings = 0;
    for (int at = sb.indexOf(u"</div>"); at >= 0; at = sb.indexOf(u"</div>", at + 1)) ++closings;
    EXPECT_EQ(closings, 8);
}

TEST_F(VerseEndsTest, OneVersePerLineClosesTheParagraph) {
    auto w = writer();
    DisplayWriterInfo info = verse(u"1");
    info.setOneVersePerLine(true);
    info.setInParagraph(true);
    String sb(u"");
    w->endVerse(sb, links, info);
    // The container comes before the closing tag, so it stays inside the paragraph of its verse.
    EXPECT_EQ(sb, u"<span id=\"bookmarks1\"></span></div>");
    // The style alternates only in the verse-by-verse layout; here it keeps its first value.
    EXPECT_EQ(info.getAlternatingStyle(), 1);
}

TEST_F(VerseEndsTest, PictureAfterAVerseContinuesTheParagraphAfterIt) {
    auto w = writer();
    w->placePicture = true;
    DisplayWriterInfo info = verse(u"2");
    info.setInParagraph(true);
    String sb(u"");
    w->endVerse(sb, links, info);
    // The picture closed the paragraph in the middle of the text, so a new one is opened after it
    // and the flag is true again.
    EXPECT_TRUE(sb.endsWith(u"</div><img/>" + String(common::BaseWriter::NEWLINE) + u"<div class=\"p\">")) << sb;
    EXPECT_TRUE(info.isInParagraph());

    // Outside a paragraph the picture stands alone.
    DisplayWriterInfo closed = verse(u"3");
    String alone(u"");
    // No paragraph was open, so the picture closes none and none is opened after it.
    w->endVerse(alone, links, closed);
    EXPECT_TRUE(alone.endsWith(u"<img/>")) << alone;
    EXPECT_FALSE(closed.isInParagraph());
}

} // namespace
} // namespace rizezivor
