/*
 * Checks the HTML that a frame writer produces for single chapters: the bare page frame, image
 * paths, inlined or linked book files, the head for several export types, and the body kept on the
 * chapter. A test builds a PageFixture, adds a book from USFM lines, takes a writer from
 * frameWriter and searches the returned text. A writer made without an export type stands for the
 * app here. Because chapters and writers carry state from one page to the next, several tests
 * write a page twice or plant leftovers between two calls, and the order of those calls is what
 * they test.
 */
#include "rizezivor/tests/page_frame/FrameTestWriter.h"
#include "rizezivor/tests/pagesupport/WebBible.h"

#include "common/files/FileInfo.h"
#include "common/files/FileInfoList.h"
#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "common/writingsystem/TextDirection.h"
#include "rizezivor/config/StylesInfo.h"
#include "rizezivor/library/Glossary.h"
#include "rizezivor/library/GlossaryEntry.h"

#include <gtest/gtest.h>

#include <regex>

namespace rizezivor::pagetest {
namespace {

using common::String;

// The words are picked as search markers. "genealogy" occurs only in chapter 1 and "Now after."
// only in chapter 2, while "Matthew" stands in the title lines and in no verse, so finding it on a
// page means a title was written. Changing this text changes what several tests below prove.
const common::StringList MATTHEW = usfm({u"\\id MAT", u"\\h Matthew", u"\\mt Matthew", u"\\c 1", u"\\p",
                                         u"\\v 1 The book of the genealogy.", u"\\c 2", u"\\p", u"\\v 1 Now after."});

TEST(FrameChapterPage, WithoutAChapterThePageIsItsStartAndEnd) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    const String& nl = common::BaseWriter::NEWLINE;
    // A null chapter is accepted and yields the opening and closing html tags with nothing between
    // them.
    EXPECT_EQ(utf8(fixture.writer()->getHtmlForChapter(fixture.collection, book, nullptr)),
              utf8(u"<html>" + nl + u"</html>" + nl));
    // A partial page has no html element around it, so without a chapter nothing is left and the
    // result is the empty string.
    EXPECT_EQ(utf8(fixture.writer(common::ExportType::PARTIAL_HTML)->getHtmlForChapter(fixture.collection, book, nullptr)),
              "");
}

TEST(FrameChapterPage, PictureSourcesPointAtTheIllustrations) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto writer = frameWriter(fixture);
    // The expected attribute is built with the writer's own path method, so this test covers only
    // the rewriting of the tag. The next test covers which path is chosen.
    const String full = String(u"src=\"") + writer->getFullImageFilename(u"Pic.JPG", fixture.collection, book) + u"\"";
    struct Case {
        const char16_t* in;
        String out;
    };
    // The first two inputs show what the rewrite normalises: a leading images/ folder is dropped,
    // single quotes become double quotes, and SRC becomes src, while the rest of the tag, such as
    // the closing " />", stays. The .svg picture keeps its address, and a src on a script tag is
    // not a picture source at all.
    const Case cases[] = {
        {u"<img src='images/Pic.JPG'>", u"<img " + full + u">"},
        {u"<img SRC=\"Pic.JPG\" />", u"<img " + full + u" />"},
        {u"<img src=\"images/logo.svg\">", u"<img src=\"images/logo.svg\">"},
        {u"<script src=\"a.js\"></script>", u"<script src=\"a.js\"></script>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8(writer->replaceImagePaths(fixture.collection, book, c.in)), utf8(c.out)) << utf8(c.in);
    }
}

TEST(FrameChapterPage, IllustrationPathPrefersTheCollectionAndBookFile) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto writer = frameWriter(fixture);
    String plain = writer->getFullImageFilename(u"pic.jpg", fixture.collection, book);
    // With no illustration names registered, the path ends in the plain file name.
    EXPECT_TRUE(plain.endsWith(u"/pic.jpg")) << utf8(plain);
    // MAT is the id from the book's \id line. Once this name is in the list, a request for pic.jpg
    // finds the prefixed file in preference to the plain one.
    writer->setIllustrationFilenames(common::StringList{u"C01-MAT-pic.jpg"});
    EXPECT_TRUE(writer->getFullImageFilename(u"pic.jpg", fixture.collection, book).endsWith(u"/C01-MAT-pic.jpg"));
    // The same list is still set, but without a collection the prefixed name is not chosen and the
    // plain one comes back.
    EXPECT_TRUE(writer->getFullImageFilename(u"pic.jpg", nullptr, book).endsWith(u"/pic.jpg"));
}

TEST(FrameChapterPage, ReadyDocumentsGetBookFilesInlinedOrLinked) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    // The stored name is Site.css while the document asks for styles/site.CSS, so the match has to
    // ignore both the folder and the letter case.
    auto css = book->getAssociatedHtmlFiles().add(u"Site.css");
    // The contents carry a closing style tag followed by a script. Copied as they stand, they
    // would end the style element early and the rest would become page markup.
    css->setContents(u"p { color: red; } </style><script>x()</script>");
    auto js = book->getAssociatedHtmlFiles().add(u"app.js");
    js->setContents(u"var a = '</script>';");
    const String& nl = common::BaseWriter::NEWLINE;
    // Two of the four references name files the book has. other.css and missing.js match none of
    // them and have to come through unchanged.
    const String document =
        u"<link rel=\"stylesheet\" href=\"styles/site.CSS\"></link><link href='other.css'>"
        u"<script type=\"text/javascript\" src=\"js/app.js\"></script><script src=\"missing.js\"></script>";

    auto app = frameWriter(fixture);
    // The sheets go in first and the scripts second, so the script step also runs over the style
    // text that has just been inlined.
    String appHtml = app->insertJsIntoHtml(app->insertCssIntoHtml(document, book), book);
    EXPECT_TRUE(appHtml.startsWith((u"<style>" + nl + u"p { color: red; } ").view())) << utf8(appHtml);
    // The writer puts a line break after its own closing style tag, so this exact sequence could
    // come only from the text of the sheet.
    EXPECT_EQ(appHtml.indexOf(u"</style><script>"), -1) << utf8(appHtml);
    EXPECT_NE(appHtml.indexOf(u"<link href='other.css'>"), -1);
    // Inside a JavaScript string, <\/script> has the same value as </script>, but an HTML parser
    // no longer sees an end tag there. The script therefore keeps its meaning and its element
    // stays open to the real end.
    EXPECT_NE(appHtml.indexOf((u"<script>" + nl + u"var a = '<\\/script>';</script>" + nl).view()), -1) << utf8(appHtml);
    EXPECT_NE(appHtml.indexOf(u"<script src=\"missing.js\"></script>"), -1);

    // A script ends at no letter case of its closing tag either.
    book->getAssociatedHtmlFiles().add(u"mixed.js")->setContents(
        u"var b = '</Script><img src=x onerror=alert(1)>'; var c = \"</sCrIpT \"; var d = '</scripts';");
    const String script = app->insertJsIntoHtml(u"<script src=\"mixed.js\"></script>", book);
    const std::string lowered = script.toLowerCase().toUtf8();
    // When the first and the last match fall on the same position, there is just one match: the
    // element's own closing tag. The search text has no ">", so the "</sCrIpT " and "</scripts"
    // inside the strings would count too if they were still there.
    EXPECT_EQ(lowered.find("</script"), lowered.rfind("</script")) << utf8(script);
    // The letter case of the rewritten tags is kept and only the backslash is added. The img text
    // inside the string stays, since it is plain script text as long as the element is not closed.
    EXPECT_NE(script.indexOf(u"var b = '<\\/Script><img src=x onerror=alert(1)>'; var c = \"<\\/sCrIpT \";"), -1)
        << utf8(script);

    // A sheet ends its style at no letter case, and begins no markup inside it.
    book->getAssociatedHtmlFiles().add(u"book.css")->setContents(
        u"b{} </Style><img src=x onerror=alert(1)></sTyLe><meta http-equiv=refresh content=0> i{content:\"</STYLE\"}");
    // Lower-casing the result first lets one search cover every spelling in the sheet, from
    // </Style> to </STYLE.
    const std::string inlined =
        String(app->insertCssIntoHtml(u"<link rel=\"stylesheet\" href=\"book.css\">", book)).toLowerCase().toUtf8();
    // The same first-equals-last check as for the script. It also covers the "</STYLE" inside the
    // content string, which has no closing bracket.
    EXPECT_EQ(inlined.find("</style"), inlined.rfind("</style")) << inlined;
    EXPECT_EQ(inlined.find("<img"), std::string::npos) << inlined;
    EXPECT_EQ(inlined.find("<meta"), std::string::npos) << inlined;

    // An e-book page links its sheets instead of inlining them. The link points into css/, keeps
    // the name as the document spelled it (site.CSS rather than the stored Site.css) and drops the
    // separate closing link tag.
    auto epub = frameWriter(fixture, common::ExportType::EPUB);
    String epubHtml = epub->insertCssIntoHtml(document, book);
    EXPECT_TRUE(epubHtml.startsWith(u"<link rel=\"stylesheet\" href=\"css/site.CSS\" type=\"text/css\" />"))
        << utf8(epubHtml);
}

TEST(FrameChapterPage, BookFilesTakeThePlaceOfTheirOwnTagsOnly) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    book->getAssociatedHtmlFiles().add(u"site.css")->setContents(u"p { color: red; }");
    book->getAssociatedHtmlFiles().add(u"app.js")->setContents(u"var a = 1;");
    const String& nl = common::BaseWriter::NEWLINE;
    // An inlined file is its opening tag, a line break, the contents as stored and the closing
    // tag, then one more line break. The cases below compare whole strings, so these breaks count.
    const String sheet = u"<style>" + nl + u"p { color: red; }</style>" + nl;
    const String script = u"<script>" + nl + u"var a = 1;</script>" + nl;
    // The last two cases are about tags that must be left alone: a script with text between its
    // tags is kept although app.js exists, and neither a longer tag name such as linked nor a link
    // tag that is cut off before its ">" is replaced.
    const struct {
        String html;
        String written;
    } cases[] = {
        // A tag is read up to its own end, never into the next one's address.
        {u"<link rel=\"x\"><link href=\"site.css\">", u"<link rel=\"x\">" + sheet},
        {u"<link data-href=\"site.css\" href=\"other.css\">", u"<link data-href=\"site.css\" href=\"other.css\">"},
        {u"<script type=\"a\"></script><script src=\"app.js\"></script>", u"<script type=\"a\"></script>" + script},
        // Names in any letter case, as the engine reads them.
        {u"<LINK REL=stylesheet HREF='site.css'></LINK>b", sheet + u"b"},
        {u"<SCRIPT SRC=\"app.js\"></Script>", script},
        {u"<script src=\"app.js\">x</script>", u"<script src=\"app.js\">x</script>"},
        {u"<linked href=\"site.css\"><link href=\"site.css\"", u"<linked href=\"site.css\"><link href=\"site.css\""},
    };
    auto app = frameWriter(fixture);
    for (const auto& c : cases) {
        // Both steps run on each case, so a case with only a link also shows that the script step
        // does not touch it, and the other way round.
        EXPECT_EQ(utf8(app->insertJsIntoHtml(app->insertCssIntoHtml(c.html, book), book)), utf8(c.written)) << utf8(c.html);
    }
}

TEST(FrameChapterPage, AStoryPageTakesOnlyTheBooksSheetsThatAskNoOtherHost) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    // This flag turns on the stricter choice of sheets. The second half of the test clears it
    // again on the same book.
    book->setPetalBook(true);
    auto& files = book->getAssociatedHtmlFiles();
    // An import is acceptable when the imported sheet is itself one of the book's files and asks
    // for nothing outside, as deeper.css does.
    files.add(u"plain.css")->setContents(u"@import url(deeper.css); p { color: red }");
    files.add(u"deeper.css")->setContents(u"q { color: blue }");
    files.add(u"outside.css")->setContents(u"p { background: url(/*), url(http://host/a.png) }");
    // No file of this name is added to the book, so what the import would load cannot be looked at
    // and the whole sheet is left out.
    files.add(u"imports.css")->setContents(u"@import url(missing.css);");
    // Without the <!-- the address reads //host/g.png, which names another host. The sheet
    // therefore has to be judged by what it could turn into and not just by its stored text.
    files.add(u"written.css")->setContents(u"q { background: url(/<!--/host/g.png) }");
    const String& nl = common::BaseWriter::NEWLINE;
    String document(u"");
    for (const char16_t* name : {u"plain.css", u"outside.css", u"imports.css", u"written.css", u"unknown.css", u"x.html"}) {
        document += u"<link rel=\"stylesheet\" href=\"" + String(name) + u"\">";
    }
    auto app = frameWriter(fixture);
    // Of six links only plain.css leaves anything behind. The other five disappear completely,
    // including those to unknown.css and x.html, which the book does not have; an ordinary book
    // would keep such a link.
    EXPECT_EQ(utf8(app->insertCssIntoHtml(document, book)),
              utf8(u"<style>" + nl + u"@import url(deeper.css); p { color: red }</style>" + nl));
    // Another book's page keeps them as before: its page is where its content is confined.
    book->setPetalBook(false);
    // The document, the files and the writer are the same as above, so the difference comes from
    // the flag alone.
    const String other = app->insertCssIntoHtml(document, book);
    EXPECT_NE(other.indexOf(u"url(http://host/a.png)"), -1) << utf8(other);
    EXPECT_NE(other.indexOf(u"<link rel=\"stylesheet\" href=\"unknown.css\">"), -1) << utf8(other);
}

TEST(FrameChapterPage, TopPictureAndToolbarFollowTheBodyTag) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto writer = frameWriter(fixture, common::ExportType::HTML);
    const String& nl = common::BaseWriter::NEWLINE;
    const String document = u"<html><body class=\"x\" dir=\"ltr\"><p>Text</p></body></html>";
    // The insertion point is the end of the whole body tag, attributes included, and the picture
    // gets a line break on both sides.
    EXPECT_EQ(utf8(writer->insertTopImageIntoHtml(document, u"<img src=\"a.png\" />")),
              utf8(u"<html><body class=\"x\" dir=\"ltr\">" + nl + u"<img src=\"a.png\" />" + nl +
                   u"<p>Text</p></body></html>"));
    // With the toolbar switched off the method still does part of its work: it wraps the body's
    // content in the content div, opened after the body tag and closed just before its end tag.
    writer->setTopHtmlToolbarDisplayed(false);
    EXPECT_EQ(utf8(writer->insertNavigationToolbarIntoHtml(document, book, book->getChapter(1))),
              utf8(u"<html><body class=\"x\" dir=\"ltr\">" + nl + u"<div id=\"content\">" + nl +
                   u"<p>Text</p></div>\n</body></html>"));
}

// ----- Whole pages: these need every part of the page writer -----

TEST(FrameChapterPage, AppPageIsHeadThenBody) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto writer = frameWriter(fixture);
    String page = writer->getHtmlForChapter(fixture.collection, book, book->getChapter(1));
    common::StringList lines = pageLines(page);
    // A fatal check, because the lines are read by index below and a shorter page would be read
    // past its end.
    ASSERT_GT(lines.size(), 8u) << utf8(page);
    EXPECT_EQ(utf8(lines[0]), "<html>");
    EXPECT_EQ(utf8(lines[1]), "<head>");
    EXPECT_EQ(utf8(lines[2]), "<meta charset=\"utf-8\">");
    EXPECT_EQ(utf8(lines[3]),
              "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1.0, user-scalable=0\">");
    EXPECT_EQ(utf8(lines[4]), "<style type=\"text/css\">");
    EXPECT_NE(page.indexOf(u"</style>"), -1);
    int headEnd = page.indexOf(u"</head>");
    int body = page.indexOf(u"<body class=\"");
    // This must hold before the comparison that follows. With no head end the index would be -1,
    // and a body anywhere in the page would pass as coming after it.
    ASSERT_GT(headEnd, 0);
    EXPECT_GT(body, headEnd);
    EXPECT_NE(page.indexOf(u"genealogy"), -1);
    EXPECT_TRUE(page.endsWith((u"</body>" + common::BaseWriter::NEWLINE + u"</html>" + common::BaseWriter::NEWLINE).view()));
    EXPECT_TRUE(writer->isRizezivorText());
}

TEST(FrameChapterPage, AppKeepsItsBodyAndOtherExportTypesWriteTheirOwn) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto chapter = book->getChapter(2);
    auto app = frameWriter(fixture);
    String first = app->getHtmlForChapter(fixture.collection, book, chapter);
    // Writing a page in the app leaves the body on the chapter. The next line shows that the kept
    // text is the very body in that page.
    ASSERT_TRUE(chapter->hasBodyHtml());
    EXPECT_NE(first.indexOf(chapter->getBodyHtml().view()), -1);

    // The second page reuses the kept body.
    chapter->setBodyHtml(u"<body>KEPT</body>");
    // KEPT cannot come from the USFM, so finding it means the body was read from the chapter and
    // not rendered again.
    EXPECT_NE(app->getHtmlForChapter(fixture.collection, book, chapter).indexOf(u"<body>KEPT</body>"), -1);

    // An EPUB page writes its own body and keeps nothing.
    auto epub = frameWriter(fixture, common::ExportType::EPUB);
    String epubPage = epub->getHtmlForChapter(fixture.collection, book, chapter);
    EXPECT_EQ(epubPage.indexOf(u"KEPT"), -1);
    EXPECT_NE(epubPage.indexOf(u"Now after."), -1);
    // The marker is still on the chapter, so the e-book page neither used the kept body nor
    // replaced it with its own.
    EXPECT_EQ(utf8(chapter->getBodyHtml()), "<body>KEPT</body>");
}

TEST(FrameChapterPage, BookTitlesOnlyOnTheFirstChapter) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto writer = frameWriter(fixture);
    String one = writer->getBodyHtmlForChapter(fixture.collection, book, book->getChapter(1));
    String two = writer->getBodyHtmlForChapter(fixture.collection, book, book->getChapter(2));
    // The name comes from the title lines ahead of \c 1, as no verse contains it.
    EXPECT_NE(one.indexOf(u"Matthew"), -1) << utf8(one);
    EXPECT_EQ(two.indexOf(u"Matthew"), -1) << utf8(two);
    EXPECT_TRUE(one.startsWith(u"<body class=\""));
    EXPECT_TRUE(one.endsWith(u"</body>"));
}

TEST(FrameChapterPage, RightToLeftCollectionInALeftToRightApp) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    fixture.collection->getStylesInfo().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
    auto writer = frameWriter(fixture);
    String body = writer->getBodyHtmlForChapter(fixture.collection, book, book->getChapter(2));
    // The direction is set on the collection only. Since it differs from the app's, the body tag
    // has to state it. The message prints just the first 80 characters, which is where the body
    // tag stands.
    EXPECT_NE(body.indexOf(u" dir=\"rtl\""), -1) << utf8(body.substring(0, 80));
    // And on the second page, after the head has been written once.
    writer->getHtmlForChapter(fixture.collection, book, book->getChapter(1));
    body = writer->getBodyHtmlForChapter(fixture.collection, book, book->getChapter(2));
    EXPECT_NE(body.indexOf(u" dir=\"rtl\""), -1) << utf8(body.substring(0, 80));
}

TEST(FrameChapterPage, HeadReadsTheVideosOfThePageBeingWritten) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto chapter = book->getChapter(2);
    auto writer = frameWriter(fixture);
    // The first call stores the body on the chapter, so the second call below does not render it.
    // A video list that was reset only during rendering would then still hold the previous page's
    // videos when the head is written.
    writer->getHtmlForChapter(fixture.collection, book, chapter);
    ASSERT_TRUE(chapter->hasBodyHtml());

    // An earlier page left an HLS video behind; this chapter places none.
    auto videos = std::make_shared<common::Videos>();
    auto video = videos->add();
    video->setOnlineVideoUrl(u"https://example.org/stream.m3u8");
    // The list is planted directly in the writer, in place of writing another page that has a
    // video.
    writer->mVideosToPlace = videos;
    String page = writer->getHtmlForChapter(fixture.collection, book, chapter);
    EXPECT_EQ(page.indexOf(u"hls"), -1);
}

TEST(FrameChapterPage, HlsPlayerIsTheAppsOwnScriptFile) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto chapter = book->getChapter(1);
    auto video = std::make_shared<common::Video>();
    video->setOnlineVideoUrl(u"https://example.org/stream.m3u8");
    // Here the video is reached through the links of the chapter itself, and writeJavaScript is
    // called directly, without writing a page first.
    chapter->getLinks().addVideo(video);
    auto writer = frameWriter(fixture);
    String sb(u"");
    writer->writeJavaScript(sb, fixture.collection, book, chapter);
    // The address is a bare file name constant with no host in front, so the player is loaded from
    // beside the page.
    String expected = u"<script type=\"text/javascript\" src=\"" + DisplayWriter::HLS_SCRIPT_FILENAME + u"\"></script>";
    EXPECT_NE(sb.indexOf(expected.view()), -1) << utf8(sb);
    EXPECT_EQ(sb.indexOf(u"@latest"), -1);
}

TEST(FrameChapterPage, HeadOfEachExportType) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    // The page title is made of this name and the chapter number, giving "Matthew 1" below.
    book->setName(u"Matthew");
    auto chapter = book->getChapter(1);

    auto epub = frameWriter(fixture, common::ExportType::EPUB);
    common::StringList lines = pageLines(epub->headOnly(fixture.collection, book, chapter));
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(utf8(lines[0]), "<head>");
    // The e-book head closes its empty elements with " />", as XHTML requires. The other export
    // types below write the same meta tag without the slash.
    EXPECT_EQ(utf8(lines[1]), "<meta charset=\"utf-8\" />");
    EXPECT_EQ(utf8(lines[2]), "<title>Matthew 1</title>");
    EXPECT_EQ(utf8(lines[3]), "<link rel=\"stylesheet\" type=\"text/css\" href=\"stylesheet.css\" />");

    epub->setCacheBusting(true);
    lines = pageLines(epub->headOnly(fixture.collection, book, chapter));
    // The value after ?t= differs from run to run, so only its shape is checked: 13 digits.
    EXPECT_TRUE(std::regex_match(utf8(lines[3]), std::regex(R"(<link rel="stylesheet" type="text/css" href="stylesheet\.css\?t=\d{13}" />)")))
        << utf8(lines[3]);

    auto html = frameWriter(fixture, common::ExportType::HTML);
    // This has to be set before the head is written. It brings the theme colour line, the book
    // names script and the manifest into the head, and a further script at the end of the page.
    html->setPwa(true);
    String head = html->headOnly(fixture.collection, book, chapter);
    lines = pageLines(head);
    EXPECT_EQ(utf8(lines[2]), "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">");
    // Just the form of the colour is checked, a hash and six hex digits, so the test does not
    // depend on the theme's actual value.
    EXPECT_TRUE(std::regex_match(utf8(lines[3]), std::regex(R"(<meta name="theme-color" content="#[0-9A-Fa-f]{6}">)")))
        << utf8(lines[3]);
    EXPECT_EQ(utf8(lines[4]), "<title>Matthew 1</title>");
    EXPECT_NE(head.indexOf(u"<script type='text/javascript' src='js/book-names.js'></script>"), -1);
    EXPECT_NE(head.indexOf(u"./manifest.webmanifest"), -1);
    String end(u"");
    // The end scripts are collected by a separate call that appends to the string it is given.
    // That is why the string starts out empty.
    html->writeEndJavaScript(end);
    EXPECT_TRUE(end.startsWith(u"<script type='text/javascript' src='./pwa-main.js'></script>"));

    auto partial = frameWriter(fixture, common::ExportType::PARTIAL_HTML);
    lines = pageLines(partial->headOnly(fixture.collection, book, chapter));
    EXPECT_EQ(utf8(lines[1]), "<meta charset=\"utf-8\">");
    // The style element follows the charset line directly: a partial head has no viewport line and
    // no title, and carries its styles inline.
    EXPECT_EQ(utf8(lines[2]), "<style type=\"text/css\">");
}

TEST(FrameChapterPage, ReadyDocumentGetsTheHeadOfThePage) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto chapter = book->getChapter(1);
    // A chapter with content HTML is a ready document. Its "$1 \1" looks like group references in
    // a regex replacement, so it would be altered if the page text were ever used as a replacement
    // pattern.
    chapter->setContentHtml(String(u"<html><head><title>T</title></head><body><img src='images/p.png'/>"
                                   u"<p>$1 \\1</p></body></html>"));
    auto writer = frameWriter(fixture);
    // Videos left by an earlier page are not this document's.
    auto videos = std::make_shared<common::Videos>();
    videos->add()->setOnlineVideoUrl(u"https://example.org/stream.m3u8");
    writer->mVideosToPlace = videos;
    String page = writer->getHtmlForChapter(fixture.collection, book, chapter);
    // The styles go in at the end of the document's own head, after its title, and not in place of
    // it.
    EXPECT_TRUE(page.startsWith(u"<html><head><title>T</title><style>")) << utf8(page.substring(0, 60));
    EXPECT_EQ(page.indexOf(u"hls"), -1);
    EXPECT_NE(page.indexOf(u"<p>$1 \\1</p>"), -1);
    // The picture address was rewritten, so ready documents pass through the image path step as
    // well.
    EXPECT_EQ(page.indexOf(u"images/p.png"), -1);
    EXPECT_NE(page.indexOf(u"</script>"), -1);

    // Without a head the document gets no styles or scripts.
    chapter->setContentHtml(String(u"<body><p>Plain</p></body>"));
    // The end of the head is where styles and scripts are placed. Without one the document comes
    // back exactly as it was.
    EXPECT_EQ(utf8(writer->getHtmlForChapter(fixture.collection, book, chapter)), "<body><p>Plain</p></body>");
}

TEST(FrameChapterPage, WholeWebChapterRenders) {
    // Real text: the first chapter of a WEB book, written for the app.
    common::StringList lines = readWebBook("70-MATeng-web.usfm");
    // The book text is read from a data file. When that is absent the test is skipped, so the
    // suite can run without it.
    if (lines.empty()) GTEST_SKIP() << "WEB data not found";
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(lines);
    auto writer = frameWriter(fixture);
    String page = writer->getHtmlForChapter(fixture.collection, book, book->getChapter(1));
    EXPECT_NE(page.indexOf(u"</head>"), -1);
    EXPECT_NE(page.indexOf(u"Abraham"), -1);
    EXPECT_TRUE(page.endsWith((u"</html>" + common::BaseWriter::NEWLINE).view()));
}

TEST(FrameChapterPage, GlossaryBookFillsAnEmptyGlossaryOnce) {
    PageFixture fixture = PageFixture::make();
    auto glossary = fixture.addBook(usfm({u"\\id GLO", u"\\c 1", u"\\p \\k Aaron\\k* Moses' brother.",
                                          u"\\p \\k Abba\\k* Father."}));
    glossary->setBookType(BookType::GLOSSARY);
    auto writer = frameWriter(fixture);
    // The entries are only added to an empty glossary, so this has to hold first. Otherwise the
    // indexes below would prove nothing about this page.
    ASSERT_TRUE(fixture.collection->getGlossary().isEmpty());
    writer->getHtmlForChapter(fixture.collection, glossary, glossary->getChapter(1));
    EXPECT_EQ(fixture.collection->getGlossary().getEntryIndex(u"Aaron"), 0);
    EXPECT_EQ(fixture.collection->getGlossary().getEntryIndex(u"Abba"), 1);

    // Counts by asking for entries 0, 1, 2 and so on until one is null, so with two entries it
    // stops at index 2 and returns 2.
    auto entryCount = [&]() {
        int count = 0;
        while (fixture.collection->getGlossary().getEntry(count)) ++count;
        return count;
    };
    // The first page holds each keyword once, and neither a second page of the book (its kept
    // body) nor a body written afresh adds them again.
    EXPECT_EQ(entryCount(), 2);
    writer->getHtmlForChapter(fixture.collection, glossary, glossary->getChapter(1));
    // Drops the kept body, so the next call has to render the chapter again, this time with the
    // glossary already filled.
    glossary->getChapter(1)->flushCachedHtml();
    writer->getHtmlForChapter(fixture.collection, glossary, glossary->getChapter(1));
    EXPECT_EQ(entryCount(), 2);
}

TEST(FrameChapterPage, PageAroundABodyWrittenElsewhereKeepsItsEndScripts) {
    PageFixture fixture = PageFixture::make();
    auto book = fixture.addBook(MATTHEW);
    auto writer = frameWriter(fixture);
    const String& nl = common::BaseWriter::NEWLINE;
    // Written before the flag below is set, so this page serves as the comparison for a body
    // without collapsible blocks.
    String plain = writer->getHtmlForBody(u"<body><p>x</p></body>", fixture.collection, book, book->getChapter(1));
    EXPECT_NE(plain.indexOf(u"</head>"), -1);
    // Nothing stands between the end of the given body and the end of the page.
    EXPECT_NE(plain.indexOf((u"<body><p>x</p></body>" + nl + u"</html>").view()), -1) << utf8(plain);

    // A body with collapsible blocks gets their script before its end.
    writer->mPageHasCollapsibleBlocks = true;
    String page = writer->getHtmlForBody(u"<body><p>x</p></body>", fixture.collection, book, book->getChapter(1));
    // The search starts at the paragraph and not at the top of the page, because the name may also
    // occur in the head, where a match would say nothing about the end script.
    int script = page.indexOf(u"collapsible-button", page.indexOf(u"<p>x</p>"));
    ASSERT_NE(script, -1) << utf8(page);
    // The script has to run inside the body that was passed in, so it is placed ahead of that
    // body's own closing tag.
    EXPECT_LT(script, page.indexOf(u"</body>"));
    EXPECT_EQ(plain.indexOf(u"collapsible-button", plain.indexOf(u"<p>x</p>")), -1);
}

} // namespace
} // namespace rizezivor::pagetest
