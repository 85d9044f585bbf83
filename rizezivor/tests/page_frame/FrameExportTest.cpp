/*
 * Checks the markup the page writer puts around a page's text: title, navigation, toolbars, audio
 * player, footers, PWA links and EPUB notes. Each test builds its own fixture, calls writer
 * methods that return a string or append to one, and compares the result line by line through
 * pageLines or by searching for fragments. Settings made on the writer, the book or the library
 * stay in force for the rest of a test, so the steps inside a test depend on their order. A search
 * result of -1 means the fragment is absent.
 */
#include "rizezivor/tests/page_frame/FrameTestWriter.h"

#include "common/features/Features.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/BookChapter.h"
#include "rizezivor/library/Footer.h"

#include <gtest/gtest.h>

namespace rizezivor::pagetest {
namespace {

using common::String;

// Members are initialized in declaration order, and both the book and the writer are built from
// the fixture, so the fixture has to stay first. The book has chapters 1 and 3 but no 2, which
// makes getChapter(3) a lookup by chapter number, not by position.
struct ExportFixture {
    PageFixture fixture = PageFixture::make();
    std::shared_ptr<Book> book =
        fixture.addBook(usfm({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\p", u"\\v 1 In the beginning.", u"\\c 3",
                              u"\\p", u"\\v 1 Now the serpent."}));
    std::unique_ptr<FrameTestWriter> writer = frameWriter(fixture, common::ExportType::HTML);
};

TEST(FrameExport, HeadTitleNamesBookAndChapter) {
    ExportFixture f;
    f.book->setName(u"Genesis");
    auto introduction = std::make_shared<Chapter>(0, 0);
    introduction->setIntroduction(true);
    // An ordinary chapter contributes its number, while an introduction contributes "i" instead of
    // its number 0. Without a book the name is empty but the separating space remains, giving "
    // 3".
    EXPECT_EQ(utf8(f.writer->titleLine(f.book, f.book->getChapter(3))), utf8(u"<title>Genesis 3</title>" + common::BaseWriter::NEWLINE));
    EXPECT_EQ(utf8(f.writer->titleLine(f.book, introduction)), utf8(u"<title>Genesis i</title>" + common::BaseWriter::NEWLINE));
    EXPECT_EQ(utf8(f.writer->titleLine(nullptr, f.book->getChapter(3))), utf8(u"<title> 3</title>" + common::BaseWriter::NEWLINE));
    // A book name is text: it cannot close the title element.
    f.book->setName(u"</title><script>x</script>");
    // A null chapter is accepted here. Only the raw tag is ruled out, so the test does not fix
    // which escaped form the name takes.
    EXPECT_EQ(f.writer->titleLine(f.book, nullptr).indexOf(u"<script>"), -1);
}

TEST(FrameExport, NavigationBarShowsBothButtonsOfAnActiveKind) {
    ExportFixture f;
    f.book->setName(u"Genesis");
    String sb(u"");
    // First book of the export: only a next-book target.
    DisplayWriter::writeNavigationBar(sb, f.book, f.book->getChapter(3), u"navigation-top", u"", u"", u"EXO-1.html", u"");
    common::StringList lines = pageLines(sb);
    // Six lines are written, and the newline after the last one yields a seventh, empty piece. The
    // assertion ends the test before the indexing below could run past the list.
    ASSERT_EQ(lines.size(), 7u) << utf8(sb);
    EXPECT_EQ(utf8(lines[6]), "");
    EXPECT_EQ(utf8(lines[0]), "<div class=\"navigation-top\">");
    // One book target is enough to activate both book buttons. The direction without a target
    // still gets its button, with an empty href, and the book selector becomes a link.
    EXPECT_EQ(utf8(lines[1]), "  <span class=\"button\"><a href='' title='" +
                                  utf8(FrameTestWriter::getString(u"Navigation_Previous_Book")) +
                                  "'>&nbsp;&lt;&lt;&nbsp;</a></span>");
    EXPECT_EQ(utf8(lines[2]), "  <span id=\"book-selector\"><a href=\"#\" onclick=\"toggleBookMenu(); return false;\">"
                              "&nbsp;&nbsp;Genesis&nbsp;&nbsp;</a></span>");
    // No chapter targets: a plain chapter selector and no chapter buttons.
    EXPECT_EQ(utf8(lines[3]), "<span id=\"chapter-selector\">&nbsp;&nbsp;3&nbsp;&nbsp;</span>");
    EXPECT_NE(lines[4].indexOf(u"href='EXO-1.html'"), -1);
    EXPECT_NE(lines[4].indexOf(u"&nbsp;&gt;&gt;&nbsp;"), -1);
    EXPECT_EQ(utf8(lines[5]), "</div>");
}

TEST(FrameExport, NavigationBarOfChapters) {
    ExportFixture f;
    String sb(u"");
    DisplayWriter::writeNavigationBar(sb, f.book, f.book->getChapter(3), u"nav", u"", u"GEN-2.html", u"", u"GEN-4.html");
    // With no book targets the book selector must not contain a link, while the two chapter
    // targets turn the chapter selector into one that opens the menu.
    EXPECT_EQ(sb.indexOf(u"book-selector\"><a"), -1);
    EXPECT_NE(sb.indexOf(u"toggleChapterMenu(chapters, hasIntro, baseRef)"), -1);
    EXPECT_NE(sb.indexOf(u"href='GEN-2.html'"), -1);
    EXPECT_NE(sb.indexOf(u"href='GEN-4.html'"), -1);

    // The plan-notes book has no chapter buttons and no chapter selector.
    auto notes = f.fixture.addBook(usfm({u"\\id XXA", u"\\c 1", u"\\p Notes."}));
    // Chapter targets are passed in the same positions as above, so it is the book type that must
    // suppress them, not a lack of targets.
    notes->setBookType(BookType::PLAN_NOTES);
    String planSb(u"");
    DisplayWriter::writeNavigationBar(planSb, notes, notes->getChapter(1), u"nav", u"", u"a", u"", u"b");
    EXPECT_EQ(planSb.indexOf(u"chapter-selector"), -1);
    EXPECT_EQ(planSb.indexOf(u"href='a'"), -1);

    // Targets are attribute values: a quote cannot leave the attribute.
    String quoted(u"");
    // The hrefs are delimited by single quotes, so the single quote in this target is the
    // character that would end the attribute if written raw. The null chapter must be tolerated as
    // well.
    DisplayWriter::writeNavigationBar(quoted, f.book, nullptr, u"nav", u"x' onclick='evil()", u"", u"", u"");
    EXPECT_EQ(quoted.indexOf(u"' onclick='evil"), -1);
}

TEST(FrameExport, TopToolbarHoldsMenusAndNavigation) {
    ExportFixture f;
    // writeTopToolbar takes no targets as arguments, so the next chapter is set on the writer
    // beforehand.
    f.writer->setNavNextChapter(u"GEN-4.html");
    String sb(u"");
    f.writer->writeTopToolbar(sb, f.book, f.book->getChapter(3));
    common::StringList lines = pageLines(sb);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(utf8(lines[0]), "<div id=\"book-menu\"></div>");
    EXPECT_EQ(utf8(lines[1]), "<div id=\"chapter-menu\"></div>");
    EXPECT_EQ(utf8(lines[2]), "");
    EXPECT_EQ(utf8(lines[3]), "<div id=\"toolbar-top\">");
    EXPECT_EQ(utf8(lines[4]), "<div class=\"navigation-top\">");
    // The first closing tag ends the navigation bar and the second ends the toolbar; a blank line
    // follows. The two menus are complete, empty elements placed before the toolbar, not inside
    // it.
    EXPECT_TRUE(sb.endsWith((u"</div>" + common::BaseWriter::NEWLINE + u"</div>" + common::BaseWriter::NEWLINE +
                             common::BaseWriter::NEWLINE)
                                .view()));

    // Switching the toolbar off drops the menu elements too: nothing at all is appended.
    f.writer->setTopHtmlToolbarDisplayed(false);
    String hidden(u"");
    f.writer->writeTopToolbar(hidden, f.book, f.book->getChapter(3));
    EXPECT_TRUE(hidden.isEmpty());
}

TEST(FrameExport, AudioPlayerSources) {
    struct Case {
        const char16_t* file;
        std::vector<std::string> sources;
    };
    // A webm or 3GP file is followed by caf and mp3 alternatives with the same path and base name,
    // and an mp3 file stands alone without a type. The type keeps the case of the extension, as in
    // "audio/3GP". A space becomes %20, a slash is kept, and a double quote becomes an HTML
    // entity.
    const Case cases[] = {
        {u"Gen 01.webm",
         {"    <source id=\"audio1\" src=\"Gen%2001.webm\" type=\"audio/webm\" />",
          "    <source id=\"audio2\" src=\"Gen%2001.caf\" type=\"audio/x-caf\" />",
          "    <source id=\"audio3\" src=\"Gen%2001.mp3\" type=\"audio/mp3\" />"}},
        {u"a/Gen 01.3GP",
         {"    <source id=\"audio1\" src=\"a/Gen%2001.3GP\" type=\"audio/3GP\" />",
          "    <source id=\"audio2\" src=\"a/Gen%2001.caf\" type=\"audio/x-caf\" />",
          "    <source id=\"audio3\" src=\"a/Gen%2001.mp3\" type=\"audio/mp3\" />"}},
        {u"Gen 01.mp3", {"    <source id=\"audio1\" src=\"Gen%2001.mp3\" />"}},
        {u"x\".mp3", {"    <source id=\"audio1\" src=\"x&quot;.mp3\" />"}},
    };
    ExportFixture f;
    for (const Case& c : cases) {
        String sb(u"");
        f.writer->writeAudioPlayer(sb, c.file);
        common::StringList lines = pageLines(sb);
        // Four lines wrap the sources and one further piece is counted but not compared, so the
        // webm case expects 3 + 5 = 8.
        ASSERT_EQ(lines.size(), c.sources.size() + 5) << utf8(sb);
        EXPECT_EQ(utf8(lines[0]), "<div class=\"audio-player\">");
        EXPECT_EQ(utf8(lines[1]), "  <audio id=\"audio\" controls>");
        for (std::size_t i = 0; i < c.sources.size(); ++i) EXPECT_EQ(utf8(lines[2 + i]), c.sources[i]);
        EXPECT_EQ(utf8(lines[2 + c.sources.size()]), "  </audio>");
        EXPECT_EQ(utf8(lines[3 + c.sources.size()]), "</div>");
    }
}

TEST(FrameExport, AudioFilenameOfAnExportedPage) {
    ExportFixture f;
    auto chapter = f.book->getChapter(1);
    // A chapter without audio information has an empty filename, and the bottom toolbar then
    // writes nothing. That leaves the string empty for its second use at the end of the test.
    EXPECT_EQ(utf8(f.writer->getAudioFilename(f.book, chapter)), "");
    String bottom(u"");
    f.writer->writeBottomToolbar(bottom, f.book, chapter);
    EXPECT_TRUE(bottom.isEmpty());

    auto audio = std::make_shared<AudioInfo>();
    audio->addAudioFile(u"C:\\media\\gen01.mp3");
    chapter->setAudioInfo(audio);
    EXPECT_EQ(utf8(f.writer->getAudioFilename(f.book, chapter)), "file://C:/media/gen01.mp3");

    auto features = &f.fixture.library->getConfig().getFeatures();
    // The writer looks at these features when asked for the filename, so no reload is needed. With
    // the type set to "path", the folder of the file is dropped and only gen01.mp3 is joined to
    // "audio".
    features->addOrModify(u"export-html-audio-path-type", u"path");
    features->addOrModify(u"export-html-audio-path", u"audio");
    EXPECT_EQ(utf8(f.writer->getAudioFilename(f.book, chapter)), "audio/gen01.mp3");

    features->removeFeature(u"export-html-audio-path-type");
    auto plain = std::make_shared<AudioInfo>();
    plain->addAudioFile(u"gen01.mp3");
    chapter->setAudioInfo(plain);
    f.writer->setAudioPath(u"/srv/audio");
    EXPECT_EQ(utf8(f.writer->getAudioFilename(f.book, chapter)), "file:///srv/audio/gen01.mp3");

    f.writer->writeBottomToolbar(bottom, f.book, chapter);
    EXPECT_NE(bottom.indexOf(u"<div id=\"toolbar-bottom\">"), -1);
    EXPECT_NE(bottom.indexOf(u"src=\"file:///srv/audio/gen01.mp3\""), -1);
}

TEST(FrameExport, FooterLinesAndSharedFootersAreWrittenOnce) {
    ExportFixture f;
    auto second = f.fixture.library->addBookCollection(u"C02");
    auto third = f.fixture.library->addBookCollection(u"C03");
    second->getFooter().addOrModifyDefault(u"Shared text");
    third->getFooter().addOrModifyDefault(u"Shared text");
    // The list is filled directly. Its null entry must be skipped, and entries holding only a
    // collection still supply that collection's footer.
    f.writer->mMatchingBooksAndChapters = {std::make_shared<BookChapter>(second, nullptr, nullptr), nullptr,
                                           std::make_shared<BookChapter>(third, nullptr, nullptr)};
    // The page's own collection has no footer; the shared text is written once.
    String sb(u"");
    f.writer->writeFooter(f.fixture.collection, f.book, sb);
    EXPECT_EQ(utf8(sb), "<div class=\"footer\"><div class=\"footer-line\"><span class=\"footer\">Shared text</span></div></div>");

    // Differing texts are separated by a rule; a collection that is not the current one
    // marks its footer for the second pane.
    third->getFooter().addOrModifyDefault(u"Line one\nLine two");
    String two(u"");
    // The second collection is both the argument and a list entry, yet its text appears once. A
    // newline inside a footer starts another footer-line; the rule appears only between footers of
    // different collections.
    f.writer->writeFooter(second, nullptr, two);
    EXPECT_EQ(utf8(two), "<div class=\"footer footer-pane2\">"
                         "<div class=\"footer-line\"><span class=\"footer\">Shared text</span></div>"
                         "<hr/>"
                         "<div class=\"footer-line\"><span class=\"footer\">Line one</span></div>"
                         "<div class=\"footer-line\"><span class=\"footer\">Line two</span></div></div>");

    // Once the list is empty no footer text is left, and then not even the outer div is written.
    f.writer->mMatchingBooksAndChapters.clear();
    String none(u"");
    f.writer->writeFooter(f.fixture.collection, f.book, none);
    EXPECT_TRUE(none.isEmpty());
}

TEST(FrameExport, FooterMarkupIsSanitized) {
    ExportFixture f;
    // Three routes to running script are covered: an element, an event attribute and a link
    // target. Plain wording must survive, though the test does not require the bold tag to do so.
    f.fixture.collection->getFooter().addOrModifyDefault(
        u"<b>Bold</b> <script>alert(1)</script><img src=x onerror=alert(2)> [site](javascript:alert(3))");
    String footer = f.writer->getFooterString(f.fixture.collection, nullptr);
    EXPECT_NE(footer.indexOf(u"Bold"), -1);
    EXPECT_EQ(footer.indexOf(u"<script"), -1) << utf8(footer);
    EXPECT_EQ(footer.indexOf(u"onerror"), -1) << utf8(footer);
    EXPECT_EQ(footer.indexOf(u"javascript:"), -1) << utf8(footer);
}

TEST(FrameExport, FooterVariablesAreReplacedAndABookFooterWins) {
    ExportFixture f;
    f.fixture.collection->getFooter().addOrModifyDefault(u"Collection footer");
    EXPECT_EQ(utf8(f.writer->getFooterString(f.fixture.collection, f.book)), "Collection footer");
    f.book->getFooter().addOrModifyDefault(u"Book footer");
    EXPECT_EQ(utf8(f.writer->getFooterString(f.fixture.collection, f.book)), "Book footer");
    // A missing collection gives an empty footer even though the book has one of its own, so the
    // book's footer only replaces a collection's.
    EXPECT_EQ(utf8(f.writer->getFooterString(nullptr, f.book)), "");
}

TEST(FrameExport, PwaLinksAndClickListeners) {
    ExportFixture f;
    String sb(u"");
    f.writer->writePWALinksForExportToHtml(sb);
    common::StringList lines = pageLines(sb);
    // Only the manifest and icon lines are compared; the other three pieces are merely counted.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(utf8(lines[1]), "<link rel=\"manifest\" href=\"./manifest.webmanifest\" />");
    EXPECT_EQ(utf8(lines[2]), "<link rel=\"apple-touch-icon\" href=\"./icons/apple-touch-icon.png\" />");
    // The answer depends on the export type alone here, since the three writers share one fixture:
    // on for APP, off for HTML and EPUB.
    EXPECT_FALSE(f.writer->isIncludeClickTextListeners());
    EXPECT_TRUE(frameWriter(f.fixture, common::ExportType::APP)->isIncludeClickTextListeners());
    EXPECT_FALSE(frameWriter(f.fixture, common::ExportType::EPUB)->isIncludeClickTextListeners());
}

TEST(FrameExport, EpubAsidesCarryTheNotesPositions) {
    ExportFixture f;
    auto epub = frameWriter(f.fixture, common::ExportType::EPUB);
    auto chapter = f.book->getChapter(1);
    // Ids count from 0 separately for each kind of note, so the two footnotes get f0 and f1 and
    // the extended one starts again at e0. The first argument becomes the superscript caller.
    chapter->getLinks().addFootnote(u"a", u"\\ft First note.", f.book);
    chapter->getLinks().addFootnote(u"b", u"\\ft Second <note>.", f.book);
    chapter->getLinks().addExtendedFootnote(u"c", u"\\ft Extended note.", f.book);
    String sb(u"");
    epub->writeFootnotesForEpub(f.fixture.collection, chapter, sb);
    const String& nl = common::BaseWriter::NEWLINE;
    // The spacer uses the numeric reference because EPUB pages are XML, where the named nbsp
    // entity is not predefined.
    EXPECT_TRUE(sb.startsWith((nl + u"<div>&#160;</div>" + nl).view())) << utf8(sb);
    int f0 = sb.indexOf(u"<aside epub:type=\"footnote\" id=\"f0\"><div><sup>a</sup>");
    int f1 = sb.indexOf(u"<aside epub:type=\"footnote\" id=\"f1\"><div><sup>b</sup>");
    int e0 = sb.indexOf(u"<aside epub:type=\"footnote\" id=\"e0\"><div><sup>c</sup>");
    ASSERT_NE(f0, -1) << utf8(sb);
    // As f0 is known to be found, each strictly greater position also proves that the later note
    // was found.
    EXPECT_GT(f1, f0);
    EXPECT_GT(e0, f1);
    EXPECT_NE(sb.indexOf(u"First note."), -1);
    EXPECT_EQ(sb.indexOf(u"<note>"), -1) << utf8(sb);
    EXPECT_TRUE(sb.endsWith(u"</div></aside>"));
}

} // namespace
} // namespace rizezivor::pagetest
