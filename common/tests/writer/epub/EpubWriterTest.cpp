/*
 * Checks EpubWriter by the text it generates: the package document, both tables of contents, the
 * title page and the list of items that prepareContent() completes. A test either calls one
 * generator directly or prepares the writer and reads the text from the item list, where the
 * package document comes last. The text is cut into lines and compared with whole expected lines,
 * so indentation and attribute order are part of what is checked. The last test passes the package
 * document to EpubContentParser to see that both sides agree.
 */
#include "common/text/StringUtils.h"
#include "common/writer/epub/EpubContentParser.h"
#include "common/writer/epub/EpubWriter.h"

#include <gtest/gtest.h>

#include <algorithm>

using common::EpubMediaType;
using common::EpubWriter;
using common::String;
using common::StringList;

namespace {

// Splits at each CR LF and leaves the breaks out. Text after the last break would be lost, which
// is why the ending is checked first. For "a\r\nb\r\n" the breaks are found at 1 and 4, giving "a"
// and "b".
StringList linesOf(const String& text) {
    EXPECT_TRUE(text.endsWith(u"\r\n"));
    StringList lines;
    int start = 0;
    for (int end = text.indexOf(u"\r\n"); end >= 0; end = text.indexOf(u"\r\n", start)) {
        lines.push_back(text.substring(start, end));
        // Steps over both characters of the break.
        start = end + 2;
    }
    return lines;
}

// The line must match as a whole, with its leading spaces.
bool hasLine(const StringList& lines, const String& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The prefix includes the indentation. A space at its end matters too: "  <item " does not match
// the itemref lines.
StringList linesStartingWith(const StringList& lines, std::u16string_view prefix) {
    StringList found;
    for (const String& line : lines) {
        if (line.startsWith(prefix)) found.push_back(line);
    }
    return found;
}

// File names in list order, which is also the order in which the items would be packed.
StringList filenames(EpubWriter& writer) {
    StringList names;
    for (const auto& item : writer.getContentItems()) names.push_back(item->getFilename());
    return names;
}

TEST(EpubWriterTest, PackageWithoutCoverHasNoCoverEntry) {
    EpubWriter writer;
    writer.prepareContent();
    // The mimetype entry has to be first in an EPUB archive.
    EXPECT_EQ(filenames(writer), (StringList{u"mimetype", u"titlepage.xhtml", u"META-INF/container.xml",
                                             u"page_styles.css", u"stylesheet.css", u"toc.ncx", u"toc.xhtml",
                                             u"content.opf"}));
    EXPECT_EQ(writer.getContentItems().get(0)->getContent(), String(u"application/epub+zip"));
    // The stylesheet is listed even when no CSS was set, with empty content.
    EXPECT_EQ(writer.getContentItems().get(4)->getContent(), String(u""));
    const StringList opf = linesOf(writer.getContentItems().get(7)->getContent());
    // Five of the eight files are in the manifest; the mimetype entry, the container file and the
    // package document itself are not.
    EXPECT_EQ(linesStartingWith(opf, u"  <item ").size(), 5u);
    // The spine holds the title page and the navigation page.
    EXPECT_EQ(linesStartingWith(opf, u"  <itemref ").size(), 2u);
    EXPECT_TRUE(linesStartingWith(opf, u"  <meta name=\"cover\"").empty());
    EXPECT_TRUE(hasLine(opf, u"  <item id=\"titlepage\" href=\"titlepage.xhtml\" "
                             u"media-type=\"application/xhtml+xml\"/>"));
    EXPECT_FALSE(writer.getContentItems().get(1)->getContent().contains(u"<svg"));
}

// Preparing again keeps the list of files as it was but writes their text anew, so a title set
// between the two calls appears.
TEST(EpubWriterTest, SecondPrepareDoesNotDuplicate) {
    EpubWriter writer;
    writer.addContent(u"OEBPS", u"c01.xhtml", u"c01", EpubMediaType::XHTML, u"<html/>");
    writer.prepareContent();
    StringList first = filenames(writer);
    writer.setTitle(u"Later");
    writer.prepareContent();
    EXPECT_EQ(filenames(writer), first);
    EXPECT_TRUE(writer.getContentItems().get(first.size() - 1)->getContent().contains(u"<dc:title>Later</dc:title>"));
}

// The type follows from the extension in any case, after a path with either kind of slash. In
// "dir.v2/front" the dot belongs to the folder, so the name has no extension and JPEG is assumed.
// None of these files is created: the type comes from the name alone.
TEST(EpubWriterTest, CoverMediaTypeFromExtension) {
    const std::pair<const char16_t*, const char16_t*> cases[] = {
        {u"C:\\covers\\front.PNG", u"image/png"}, {u"front.png", u"image/png"}, {u"a/front.JPEG", u"image/jpeg"},
        {u"front.gif", u"image/gif"},             {u"front.Svg", u"image/svg+xml"}, {u"front.webp", u"image/webp"},
        {u"dir.v2/front", u"image/jpeg"},
    };
    for (const auto& [file, type] : cases) {
        EpubWriter writer;
        writer.setCoverImageFilename(file);
        writer.prepareContent();
        auto cover = writer.getContentItemFromId(u"cover");
        ASSERT_TRUE(cover) << String(file);
        EXPECT_EQ(cover->getMediaType()->getMimeType(), String(type)) << String(file);
        // The item keeps the full path as the source to copy, but only the last part becomes its
        // name in the package.
        EXPECT_EQ(cover->getFileToCopy(), String(file));
        EXPECT_EQ(cover->getFilename(), common::StringUtils::filenameWithoutPath(file));
    }
    EpubWriter writer;
    writer.setCoverImageFilename(u"C:\\covers\\front.PNG");
    writer.setCoverImageWidth(600);
    writer.setCoverImageHeight(800);
    writer.prepareContent();
    const StringList opf = linesOf(writer.getContentItems().get(writer.getContentItems().size() - 1)->getContent());
    EXPECT_TRUE(hasLine(opf, u"  <item id=\"cover\" href=\"front.PNG\" properties=\"cover-image\" "
                             u"media-type=\"image/png\"/>"));
    // With a cover the title page holds an SVG image, which its manifest entry must declare;
    // without one the entry has no properties.
    EXPECT_TRUE(hasLine(opf, u"  <item id=\"titlepage\" href=\"titlepage.xhtml\" properties=\"svg\" "
                             u"media-type=\"application/xhtml+xml\"/>"));
    // The content attribute is the manifest id of the cover, not its file name.
    EXPECT_TRUE(hasLine(opf, u"  <meta name=\"cover\" content=\"cover\"/>"));
    const StringList title = linesOf(writer.getTitlePageXtml());
    EXPECT_TRUE(hasLine(title, u"  <image width=\"600\" height=\"800\" xlink:href=\"front.PNG\"/>"));
}

TEST(EpubWriterTest, LanguageFallsBackToEnglish) {
    EpubWriter writer;
    writer.setLangCode(u"");
    EXPECT_EQ(writer.getLangCode(), String(u"en"));
    // A code of spaces alone is treated like an empty one.
    writer.setLangCode(u"   ");
    EXPECT_EQ(writer.getLangCode(), String(u"en"));
    writer.setLangCode(u"fr");
    EXPECT_EQ(writer.getLangCode(), String(u"fr"));
}

// The title is escaped each time it is written, for the package document and for the NCX alike.
TEST(EpubWriterTest, TitleIsEscapedWhereWritten) {
    EpubWriter writer;
    writer.setTitle(u"Q&A <1>");
    EXPECT_TRUE(hasLine(linesOf(writer.getContentOpf()), u"  <dc:title>Q&amp;A &lt;1&gt;</dc:title>"));
    EXPECT_TRUE(hasLine(linesOf(writer.getTableOfContentsNcx()), u"  <text>Q&amp;A &lt;1&gt;</text>"));
    // An entity that is already in the title stays as it is and does not become "&amp;amp;".
    writer.setTitle(u"Tom &amp; Jerry");
    EXPECT_TRUE(hasLine(linesOf(writer.getContentOpf()), u"  <dc:title>Tom &amp; Jerry</dc:title>"));
}

// The depth is the highest level plus one: 1 with no entries, and 2 once an entry of level 1 is
// added.
TEST(EpubWriterTest, NcxNavPoints) {
    EpubWriter writer;
    StringList ncx = linesOf(writer.getTableOfContentsNcx());
    EXPECT_TRUE(hasLine(ncx, u"    <meta content=\"1\" name=\"dtb:depth\" />"));
    auto navMap = std::find(ncx.begin(), ncx.end(), String(u"<navMap>"));
    ASSERT_NE(navMap, ncx.end());
    // Without entries the map is empty but still written.
    EXPECT_EQ(*(navMap + 1), String(u"</navMap>"));

    writer.addTocItem(u"c01.xhtml", u"One");
    writer.addTocItem(u"c01.xhtml#s1", u"One & a half", 1);
    writer.addTocItem(u"c02.xhtml", u"Two");
    ncx = linesOf(writer.getTableOfContentsNcx());
    EXPECT_TRUE(hasLine(ncx, u"    <meta content=\"2\" name=\"dtb:depth\" />"));
    EXPECT_TRUE(hasLine(ncx, u"      <text>One &amp; a half</text>"));
    // Each entry starts and ends at the same indentation, whatever its level.
    EXPECT_EQ(linesStartingWith(ncx, u"  <navPoint ").size(), 3u);
    EXPECT_EQ(linesStartingWith(ncx, u"  </navPoint>").size(), 3u);
    // Ids and play order count from 1 in the order of adding, so the third entry has 3 for both.
    EXPECT_TRUE(hasLine(ncx, u"  <navPoint id=\"navPoint-3\" playOrder=\"3\">"));
}

// The navigation page turns the levels into nested lists. A deeper entry goes into a list inside
// the list item before it, which stays open until the level falls again.
TEST(EpubWriterTest, NavDocumentLists) {
    EpubWriter writer;
    writer.setStylesheetFilename(u"main.css");
    StringList nav = linesOf(writer.getTableOfContentsXhtml());
    EXPECT_TRUE(hasLine(nav, u"   <link rel=\"stylesheet\" type=\"text/css\" href=\"main.css\" />"));
    auto open = std::find(nav.begin(), nav.end(), String(u"<nav epub:type=\"toc\" id=\"toc\">"));
    ASSERT_NE(open, nav.end());
    // Without entries no list is written at all, as an empty one would not be valid.
    EXPECT_EQ(*(open + 1), String(u"</nav>"));

    // Levels 0, 1, 1, 0: the first entry stays open around a list of two, and the last one returns
    // to the outer list.
    for (int level : {0, 1, 1, 0}) writer.addTocItem(u"r" + String::number(level), u"L", level);
    nav = linesOf(writer.getTableOfContentsXhtml());
    open = std::find(nav.begin(), nav.end(), String(u"<nav epub:type=\"toc\" id=\"toc\">"));
    const StringList expected = {
        u"  <ol>",
        u"    <li><a href=\"r0\">L</a>",
        u"      <ol>",
        u"        <li><a href=\"r1\">L</a></li>",
        u"        <li><a href=\"r1\">L</a></li>",
        u"      </ol>",
        u"    </li>",
        u"    <li><a href=\"r0\">L</a></li>",
        u"  </ol>",
        u"</nav>",
    };
    // Compares as many lines after the opening tag as are expected, up to the end of the nav
    // element.
    EXPECT_EQ(StringList(open + 1, open + 1 + expected.size()), expected);

    EpubWriter skipping;
    // A jump from level 0 to 2 opens just one list, so there is no empty list for the level left
    // out, and the return to 0 closes just that one.
    for (int level : {0, 2, 0}) skipping.addTocItem(u"r" + String::number(level), u"L", level);
    nav = linesOf(skipping.getTableOfContentsXhtml());
    open = std::find(nav.begin(), nav.end(), String(u"<nav epub:type=\"toc\" id=\"toc\">"));
    const StringList expectedSkip = {
        u"  <ol>",      u"    <li><a href=\"r0\">L</a>", u"      <ol>", u"        <li><a href=\"r2\">L</a></li>",
        u"      </ol>", u"    </li>", u"    <li><a href=\"r0\">L</a></li>", u"  </ol>", u"</nav>",
    };
    EXPECT_EQ(StringList(open + 1, open + 1 + expectedSkip.size()), expectedSkip);
}

// An audio item with an overlay gets a duration line that refers to the overlay's id, 0 if no
// duration was set. The total adds up the audio items with or without an overlay: 1500 + 0 + 500
// ms gives 2 seconds.
TEST(EpubWriterTest, MediaDurations) {
    EpubWriter writer;
    writer.addContent(u"OEBPS", u"a.mp3", u"a1", EpubMediaType::AUDIO_MP3)->setAudioDuration(1500);
    writer.getContentItemFromId(u"a1")->setMediaOverlay(u"s1");
    auto second = writer.addContent(u"OEBPS", u"b.mp3", u"a2", EpubMediaType::AUDIO_MP3);
    second->setMediaOverlay(u"s2");
    writer.addContent(u"OEBPS", u"c.mp3", u"a3", EpubMediaType::AUDIO_MP3)->setAudioDuration(500);
    const StringList opf = linesOf(writer.getContentOpf());
    EXPECT_EQ(linesStartingWith(opf, u"  <meta property=\"media:duration\""),
              (StringList{u"  <meta property=\"media:duration\" refines=\"#s1\">0:00:01.500</meta>",
                          u"  <meta property=\"media:duration\" refines=\"#s2\">0:00:00.000</meta>",
                          u"  <meta property=\"media:duration\">0:00:02.000</meta>"}));
    // The overlay set on an audio item serves the duration line only and is not written in its
    // manifest entry.
    EXPECT_TRUE(hasLine(opf, u"  <item id=\"a1\" href=\"a.mp3\" media-type=\"audio/mpeg\"/>"));

    EpubWriter silent;
    silent.addContent(u"OEBPS", u"a.mp3", u"a1", EpubMediaType::AUDIO_MP3)->setMediaOverlay(u"s1");
    // A total of zero is not written. The prefix ends in ">" so that it matches the total and not
    // the line that refines an overlay.
    EXPECT_EQ(linesStartingWith(linesOf(silent.getContentOpf()), u"  <meta property=\"media:duration\">").size(),
              0u);

    // 3725042 ms is 1 hour (3600000), 2 minutes (120000), 5 seconds and 42 ms.
    EXPECT_EQ(EpubWriter::getDurationAsHMS(3725042), String(u"1:02:05.042"));
    EXPECT_EQ(EpubWriter::getDurationAsHMS(0), String(u"0:00:00.000"));
    // The hours do not wrap at a day.
    EXPECT_EQ(EpubWriter::getDurationAsHMS(90000000), String(u"25:00:00.000"));
    // A negative duration has one sign in front, and its parts are written as positive numbers.
    EXPECT_EQ(EpubWriter::getDurationAsHMS(-1500), String(u"-0:00:01.500"));
}

TEST(EpubWriterTest, ManifestLines) {
    EpubWriter writer;
    // The href is relative to the folder of the package document, so the leading OEBPS/ of this
    // name is dropped; the next item gives its name without it.
    writer.addContent(u"OEBPS", u"OEBPS/text/c01.xhtml", u"c01", EpubMediaType::XHTML, u"x")
        ->setProperties(u"scripted remote-resources");
    writer.addContent(u"OEBPS", u"text/c02.xhtml", u"c02", EpubMediaType::XHTML, u"x")->setMediaOverlay(u"smil2");
    // Both the id and the file name need escaping as attributes here, and the spine must write the
    // same escaped id.
    writer.addContent(u"OEBPS", u"a&b\".xhtml", u"id\"x", EpubMediaType::XHTML, u"x");
    writer.prepareContent();
    const StringList opf = linesOf(writer.getContentItems().get(writer.getContentItems().size() - 1)->getContent());
    EXPECT_TRUE(hasLine(opf, u"  <item id=\"c01\" href=\"text/c01.xhtml\" properties=\"scripted remote-resources\" "
                             u"media-type=\"application/xhtml+xml\"/>"));
    EXPECT_TRUE(hasLine(opf, u"  <item id=\"c02\" href=\"text/c02.xhtml\" media-type=\"application/xhtml+xml\" "
                             u"media-overlay=\"smil2\"/>"));
    EXPECT_TRUE(hasLine(opf, u"  <item id=\"id&quot;x\" href=\"a&amp;b&quot;.xhtml\" "
                             u"media-type=\"application/xhtml+xml\"/>"));
    // This change comes after opf was taken, so the package document is generated again for the
    // check; the checks on opf below still see the earlier text.
    writer.getContentItemFromId(u"c01")->setMediaOverlay(u"smil1");
    EXPECT_TRUE(hasLine(linesOf(writer.getContentOpf()), u"  <item id=\"c01\" href=\"text/c01.xhtml\" "
                        u"properties=\"scripted remote-resources\" media-type=\"application/xhtml+xml\" "
                        u"media-overlay=\"smil1\"/>"));
    EXPECT_TRUE(hasLine(opf, u"  <item id=\"toc\" href=\"toc.xhtml\" properties=\"nav\" "
                             u"media-type=\"application/xhtml+xml\"/>"));
    // The spine takes the XHTML items alone, with the added pages in their own order between the
    // title page and the navigation page. Those two are marked as outside the linear reading
    // order.
    EXPECT_EQ(linesStartingWith(opf, u"  <itemref "),
              (StringList{u"  <itemref idref=\"titlepage\" linear=\"no\"/>",
                          u"  <itemref idref=\"c01\" linear=\"yes\"/>", u"  <itemref idref=\"c02\" linear=\"yes\"/>",
                          u"  <itemref idref=\"id&quot;x\" linear=\"yes\"/>",
                          u"  <itemref idref=\"toc\" linear=\"no\"/>"}));
}

// The package document reads back through the package reader with the same manifest and spine.
TEST(EpubWriterTest, PackageDocumentReadsBack) {
    EpubWriter writer;
    writer.setTitle(u"R & D");
    // The picture need not exist, as its path is only noted and nothing is packed here.
    writer.setCoverImageFilename(u"pics/front.jpg");
    writer.addContent(u"OEBPS", u"c01.xhtml", u"c01", EpubMediaType::XHTML, u"x")->setProperties(u"scripted");
    writer.prepareContent();
    auto content = std::make_shared<common::EpubContent>();
    common::EpubContentParser parser(content);
    ASSERT_TRUE(parser.parseString(writer.getContentOpf())) << parser.getErrorMessage();
    // The escaping done on writing is undone on reading.
    EXPECT_EQ(content->getTitle(), String(u"R & D"));
    // The five generated entries, the cover and c01.
    ASSERT_EQ(content->getContentItems().size(), 7);
    EXPECT_EQ(content->getContentItem(u"c01")->getProperties(), String(u"scripted"));
    ASSERT_EQ(content->getSpineItems().size(), 3);
    // The title page comes before c01 and the navigation page after it; the reader must link the
    // entry to the manifest's own object.
    EXPECT_EQ(content->getSpineItems().get(1).get(), content->getContentItem(u"c01").get());
}

} // namespace
