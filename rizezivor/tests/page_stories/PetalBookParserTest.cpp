// Illustrated books read into story chapters: which pages count, what each chapter carries
// (page, picture, motion, narration, background audio), that cutting the file into pages
// loses nothing, and that nothing of a book can run in the app's page or name a file outside
// the book's folder.

#include "rizezivor/parser/petal/PetalBookParser.h"
#include "rizezivor/parser/petal/PetalPageCleaner.h"
#include "rizezivor/tests/page_stories/PetalBookFixtures.h"

#include "common/files/FileInfoList.h"
#include "common/io/InputLimits.h"
#include "common/media/AudioFileInfo.h"
#include "common/media/AudioSource.h"
#include "common/media/ImageMotion.h"
#include "common/media/ImageRect.h"
#include "common/tests/writer/engine/HtmlStructure.h"
#include "common/utils/HtmlParsedTree.h"
#include "rizezivor/library/AudioInfo.h"
#include "rizezivor/library/BackgroundAudioMode.h"
#include "rizezivor/library/Book.h"
#include "rizezivor/library/BookType.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Elements.h"

#include <gmock/gmock.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace rizezivor::storytest {
namespace {

using common::String;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

// Builds a book and runs the parser on it; the parser writes its chapters into the same book
// object, which the caller then inspects. Most tests pass no audio source. The book's folder is
// stood for by its list of associated files, which the parser consults for recordings.
std::shared_ptr<Book> read(const String& html, std::shared_ptr<common::AudioSource> source = nullptr) {
    auto book = std::make_shared<Book>();
    book->setBookId(String(u"LS1"));
    // The one recording the book owns. It is listed in upper case while the first test expects
    // "s1.mp3" for the sentence with id "s1", so the lookup has to match names whatever their
    // case.
    book->getAssociatedHtmlFiles().add(String(u"S1.MP3"));
    PetalBookParser(book).addChaptersFromPetalBook(html, source);
    return book;
}

// Chapter numbers start at 1. A missing chapter gives a readable text instead of a null
// dereference, so a text check on it fails with "(no chapter)" in its message.
std::string page(Book& book, int chapter) {
    const auto found = book.getChapter(chapter);
    return found ? found->getContentHtml().toUtf8() : std::string("(no chapter)");
}

TEST(PetalBookParserTest, StoryPagesBecomeChaptersWithPicturesMotionAndAudio) {
    // The source's id "D1" is what the narration file must carry further down, which shows that
    // the source handed to the parser reaches each file it adds.
    auto source = std::make_shared<common::AudioSource>(String(u"D1"));
    const auto book = read(storyBook(), source);
    EXPECT_EQ(book->getChapters().size(), 3) << "cover, title page and back matter give no chapter";
    EXPECT_EQ(book->getBookType(), BookType::PICTURE_STORY);

    const std::string first = page(*book, 1);
    // The page starts at its html tag, without the book's doctype, and the policy is the first
    // thing in the head, so it is in force before the browser meets anything the head loads.
    EXPECT_THAT(first, StartsWith("<html>\n<head><meta http-equiv=\"Content-Security-Policy\""));
    EXPECT_THAT(first, HasSubstr("<title>The Lost Sheep</title>"));
    // The attribute stays on the page as the book wrote it, percent escape and folder included.
    // Only the chapter's audio info holds the decoded bare name: "audio/Meadow%20Song.mp3" becomes
    // "Meadow Song.mp3".
    EXPECT_THAT(first, HasSubstr("\n<body class=\"story\">\n<div data-backgroundaudio=\"audio/Meadow%20Song.mp3\""));
    // The visible block keeps its visibility class and language but loses "petal-editable" and
    // "contenteditable", so the reader cannot type into the story.
    EXPECT_THAT(first, HasSubstr("<div class=\"petal-visibility-code-on\" lang=\"en\"><p><span "
                                 "class=\"audio-sentence\" id=\"s1\">"));
    // The French block is hidden because it lacks the visibility class. It holds a div of its own,
    // so removal has to go to the matching closing tag; stopping at the first one would leave a
    // stray closing tag behind.
    EXPECT_THAT(first, Not(HasSubstr("Un berger"))) << "the hidden French block goes with its nested divs";
    EXPECT_THAT(first, Not(HasSubstr("data-page")));
    EXPECT_THAT(first, testing::EndsWith("</div>\n</body>\n</html>"));

    const auto chapter1 = book->getChapter(1);
    // The name comes out of the style's url(), with the entity quotes and the percent escape
    // undone: "field%20one.jpg" is the file "field one.jpg".
    EXPECT_EQ(chapter1->getImageFilename(), String(u"field one.jpg"));
    ASSERT_TRUE(chapter1->hasImageMotion());
    ASSERT_TRUE(chapter1->getImageMotion()->hasStartRect());
    ASSERT_TRUE(chapter1->getImageMotion()->hasEndRect());
    // The rectangle's numbers are left, top, width and height, so the width of "0.1 0.1 0.5 0.5"
    // is its third number.
    EXPECT_FLOAT_EQ(chapter1->getImageMotion()->getEndRect()->getWidth(), 0.5f);
    const auto audio1 = chapter1->getAudioInfo();
    ASSERT_NE(audio1, nullptr);
    // The page gives seconds and the audio info holds milliseconds: "6.5" becomes 6500.
    EXPECT_EQ(audio1->getDuration(), 6500);
    // The page has two sentences, s1 and s2. A sentence without a recording adds no entry, so
    // playback is never asked for a file the book lacks.
    ASSERT_EQ(audio1->getAudioFiles().size(), 1) << "only s1's recording is among the book's files";
    EXPECT_EQ(audio1->getAudioFiles().get(0)->getFilename(), String(u"s1.mp3"));
    EXPECT_EQ(audio1->getAudioFiles().get(0)->getId(), String(u"s1"));
    EXPECT_EQ(audio1->getAudioFiles().get(0)->getAudioSourceId(), String(u"D1"));
    EXPECT_EQ(audio1->getBackgroundAudioMode(), BackgroundAudioMode::PLAY_FILE);
    EXPECT_EQ(audio1->getBackgroundAudioFile()->getFilename(), String(u"Meadow Song.mp3"));
    // The page's volume is a fraction and the file's is a percentage: "0.5" becomes 50.
    EXPECT_EQ(audio1->getBackgroundAudioFile()->getVolume(), 50);

    const auto chapter2 = book->getChapter(2);
    EXPECT_EQ(chapter2->getImageFilename(), String(u"hills.png")) << "the first img of a page wins";
    EXPECT_FALSE(chapter2->hasImageMotion());
    ASSERT_NE(chapter2->getAudioInfo(), nullptr) << "every story page gets an audio info";
    // The second page names no background audio. That means the music of the page before goes on,
    // not that it stops.
    EXPECT_EQ(chapter2->getAudioInfo()->getBackgroundAudioMode(), BackgroundAudioMode::CONTINUE_FROM_PREVIOUS);
    EXPECT_THAT(page(*book, 3), HasSubstr("He found it &amp; was glad."));
    EXPECT_FALSE(book->getChapter(3)->hasImage());
}

// A page's rectangles are read as motions read theirs: four numbers at single spaces, a decimal
// comma read as a point, no range check. Any other count, a piece that is no number and white
// space other than single spaces between the numbers leave the motion custom without that
// rectangle; the page keeps its picture and text.
TEST(PetalBookParserTest, PageRectanglesAreReadLenientlyAndOneThatDoesNotReadLosesOnlyItself) {
    using common::ImageRect;
    // Each row gives the attribute's text and the rectangle it must read as; an empty optional
    // means that no rectangle may result.
    const struct {
        const char16_t* text;
        std::optional<ImageRect> rect;
        const char* what;
    } cases[] = {
        {u"0 0 1 1", ImageRect(0, 0, 1, 1), "the whole picture"},
        {u"0,5 0,25 0,5 0,5", ImageRect(0.5f, 0.25f, 0.5f, 0.5f), "decimal commas"},
        {u"0.1 0.2 0.5 0.5 ", ImageRect(0.1f, 0.2f, 0.5f, 0.5f), "a space at the end adds no piece"},
        {u"-0.1 0 1.2 1", ImageRect(-0.1f, 0, 1.2f, 1), "outside the picture, kept as read"},
        {u"0 0 1", std::nullopt, "three numbers"},
        {u"0 0 1 1 1", std::nullopt, "five numbers"},
        {u"0  0 1 1", std::nullopt, "two spaces make an empty piece"},
        {u" 0 0 1 1", std::nullopt, "so does a space at the start"},
        {u"0\t0 1 1", std::nullopt, "a tab separates nothing"},
        {u"0 0 one 1", std::nullopt, "a word"},
    };
    for (const auto& c : cases) {
        const String text(c.text);
        // The same text goes into both the start and the end attribute, so one row checks both,
        // and a row that does not read leaves the motion with neither.
        const auto book = read(u"<div class=\"petal-page\"><div class=\"petal-backgroundImage\" "
                               u"style=\"background-image:url('p.jpg')\" data-initialrect=\"" + text +
                               u"\" data-finalrect=\"" + text + u"\"></div><p>Kept.</p></div>");
        const auto chapter = book->getChapter(1);
        ASSERT_NE(chapter, nullptr) << c.what;
        EXPECT_EQ(chapter->getImageFilename(), String(u"p.jpg")) << c.what;
        EXPECT_THAT(chapter->getContentHtml().toUtf8(), HasSubstr("<p>Kept.</p>")) << c.what;
        // The motion must exist even when neither rectangle could be read, since it is the
        // attributes' presence that makes it. Asserting it here also keeps the dereference below
        // from running on null.
        ASSERT_TRUE(chapter->hasImageMotion()) << c.what;
        const auto& motion = *chapter->getImageMotion();
        EXPECT_EQ(motion.getMotionType(), common::ImageMotionType::CUSTOM) << c.what;
        for (const auto& rect : {motion.getStartRect(), motion.getEndRect()}) {
            // Presence is compared first and fatally, so the value check below runs only when both
            // sides have a rectangle.
            ASSERT_EQ(rect != nullptr, c.rect.has_value()) << c.what;
            if (rect) { EXPECT_EQ(*rect, *c.rect) << c.what << ": " << rect->getAsString().toUtf8(); }
        }
    }
}

// A page reaches from its opening tag to the next page's, so "<p>a</p>" standing after the first
// page's div in the last case still belongs to chapter 1. An empty page div leaves nothing behind,
// which is why that ending follows the body tag directly. The unclosed hidden block in the same
// case swallows the "x" and leaves its page empty.
TEST(PetalBookParserTest, CuttingIntoPagesLosesNothing) {
    // Each case: a book and, per chapter, a text its page must end with before the closing body.
    const struct {
        const char* what;
        String html;
        std::vector<std::string> endings;
    } cases[] = {
        {"editor's writing", storyBook(), {"</div>\n</div>", "</div></div>", "</div></div>"}},
        {"minified, upper case, across lines", unusualBook(), {"</p></div></div>", "</div></div>"}},
        {"a page at the very start", String(u"<div class=\"petal-page\"><p>Only</p></div>"), {"<p>Only</p></div>"}},
        {"hidden block at a page start",
         String(u"<div class=\"petal-page\"><div class=\"pageLabel\">1</div><p>Kept</p></div>"
                u"<div class=\"petal-page\"><div class=\"pageLabel\">2</div><div class=\"pageLabel\">x</div><p>Also</p></div>"),
         {"<div><p>Kept</p></div>", "<div><p>Also</p></div>"}},
        // A stray closing tag is dropped and an unclosed block closed, as a browser reads them.
        {"unclosed hidden block, stray closing tag",
         String(u"<div class=\"petal-page\"></div></div><p>a</p><div class=\"petal-page\"><div class=\"box-header-off\">x"),
         {"story\">\n<p>a</p>", "story\">\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto book = read(c.html);
        // The number of endings is also the expected number of chapters. The assertion is fatal
        // because the loop below would otherwise look up chapters that do not exist.
        ASSERT_EQ(book->getChapters().size(), static_cast<int>(c.endings.size()));
        for (std::size_t i = 0; i < c.endings.size(); ++i) {
            const std::string html = page(*book, static_cast<int>(i) + 1);
            // Checking the end of the page catches a cut made too early, which would lose the last
            // tags, and one made too late, which would bring in the start of the next page.
            EXPECT_THAT(html, testing::EndsWith(c.endings[i] + "\n</body>\n</html>")) << html;
        }
    }
    // The first block of this book is hidden although its tag is in upper case, which shows that
    // tag names are matched whatever their case.
    const auto book = read(unusualBook());
    EXPECT_THAT(page(*book, 1), Not(HasSubstr("hidden first")));
    EXPECT_THAT(page(*book, 1), HasSubstr("<p>First page.</p>"));
    // Here a line break, not a space, stands between the tag's name and its src attribute.
    EXPECT_EQ(book->getChapter(2)->getImageFilename(), String(u"two.png"));
}

// Runs over both ways of writing a book, because removing hidden blocks and cutting at page starts
// are the steps that could leave an opening or closing tag without its partner.
TEST(PetalBookParserTest, ChapterPagesAreBalanced) {
    for (const String& html : {storyBook(), unusualBook()}) {
        const auto book = read(html);
        for (const auto& chapter : book->getChapters()) {
            const std::string text = chapter->getContentHtml().toUtf8();
            EXPECT_THAT(common::testing::findUnbalancedMarkup(text), IsEmpty()) << text;
        }
    }
}

TEST(PetalBookParserTest, ChapterPagesPassTidy) {
    // The shell's "command -v" fails when the program is not found; the test is then skipped and
    // not failed, so machines without tidy can still run the suite.
    if (std::system("command -v tidy >/dev/null 2>&1") != 0) GTEST_SKIP() << "tidy is not installed";
    const auto book = read(storyBook());
    const std::string file = ::testing::TempDir() + "petal-chapter.html";
    for (const auto& chapter : book->getChapters()) {
        // The stream is a temporary that closes at the end of this statement, so the whole text is
        // on disk before tidy opens the file. The doctype is added because chapter pages start at
        // their html tag. Each chapter overwrites the file of the one before.
        std::ofstream(file) << "<!DOCTYPE html>\n" << chapter->getContentHtml().toUtf8();
        // tidy's status: 0 clean, 1 warnings, 2 errors (unbalanced or unknown markup).
        const int status = std::system(("tidy -q -e " + file + " >/dev/null 2>&1").c_str());
        // The call returns a wait status, not the exit code itself, so the code has to be taken
        // out with the macro before it is compared. Warnings (1) are accepted.
        EXPECT_LT(WEXITSTATUS(status), 2) << chapter->getContentHtml().toUtf8();
    }
}

/// What a browser reading the page would run: script, frame and plug-in elements, event
/// attributes and script addresses.
std::vector<std::string> activePartsOf(const std::string& page) {
    // Works on parsed elements and attributes, not on a search of the text, so a tag name that
    // merely appears in a paragraph or inside a quoted value is not reported.
    const common::testing::HtmlInventory inventory = common::testing::readHtmlInventory(page);
    std::vector<std::string> found;
    for (const std::string& element : inventory.elements) {
        for (const char* active : {"script", "noscript", "iframe", "frame", "frameset", "object", "embed", "applet"}) {
            if (element == active) found.push_back("<" + element + ">");
        }
    }
    for (const auto& [name, value] : inventory.attributes) {
        std::string address;
        for (char c : value) {
            // Browsers ignore tabs and line breaks anywhere in an address, and control characters
            // and spaces before it. Dropping them here and lowering the case turns "
            // Java(tab)Script:x()" into "javascript:x()", so spellings a browser would accept are
            // found too.
            if (c == '\t' || c == '\n' || c == '\r' || (address.empty() && static_cast<unsigned char>(c) <= 0x20)) continue;
            address.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
        }
        // Any name of three letters or more that starts with "on" counts, so no list of events has
        // to be kept up to date.
        const bool event = name.size() > 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'o' &&
                           std::tolower(static_cast<unsigned char>(name[1])) == 'n';
        // A script address counts wherever it stands in the value, because it may sit inside a
        // style's url() or in a list such as "#a;javascript:alert(1)". A data address counts only
        // at the start, where it is the address itself.
        const bool script = address.find("javascript:") != std::string::npos ||
                            address.find("vbscript:") != std::string::npos || address.rfind("data:text/html", 0) == 0;
        // A refresh takes the page elsewhere, whatever its address.
        const bool refresh = name == "http-equiv" && address == "refresh";
        // Name and value are returned together, so a failed check prints the very attribute that
        // got through.
        if (event || script || refresh) found.push_back(name + "=" + value);
    }
    return found;
}

TEST(PetalBookParserTest, NothingOfTheBookCanRun) {
    // Where the markup stands: in a page, in the book's head (shown on every page), or at the
    // very end of a book cut short inside the tag.
    enum class Place { Page, Head, End };
    const struct {
        Place place;
        const char16_t* markup;
    } cases[] = {
        {Place::Page, u"<script>parent.location='HACK'</script>"},
        {Place::Page, u"<SCRIPT src=\"x.js\"></SCRIPT>"},
        {Place::Page, u"<iframe src=\"https://example.invalid/\"></iframe>"},
        {Place::Page, u"<iframe srcdoc=\"<script>alert(1)</script>\"></iframe>"},
        {Place::Page, u"<object data=\"x.swf\"></object><embed src=\"x.swf\">"},
        {Place::Page, u"<img src=\"ok.png\" onerror=\"location='HACK'\">"},
        {Place::Page, u"<span class=\"audio-sentence\" id=\"s1\" ONMOUSEOVER='x()'>Hi</span>"},
        {Place::Page, u"<a href=\"javascript:location='HACK'\">link</a>"},
        {Place::Page, u"<a href = ' JavaScript:x()'>link</a>"},
        {Place::Page, u"<div class=\"x\" onclick=go()>text</div>"},
        // A ">" inside a quoted value does not end the tag.
        {Place::Page, u"<p title=\"a>b\" onclick=\"alert(1)\">x</p>"},
        {Place::Page, u"<p title='a>b' onclick=alert(1)>x</p>"},
        {Place::Page, u"<a title=\"x>y\" href=\"javascript:alert(1)\">l</a>"},
        {Place::Page, u"<div title=\"</div><script>alert(1)</script>\">t</div>"},
        // Addresses as the browser decodes them.
        {Place::Page, u"<a href=\"java&#x09;script:alert(1)\">l</a>"},
        {Place::Page, u"<a href=\"&#106;avascript:alert(1)\">l</a>"},
        {Place::Page, u"<form action=\"javascript:alert(1)\"><button formaction=\"javascript:alert(1)\">b</button></form>"},
        {Place::Page, u"<svg><a xlink:href=\"javascript:alert(1)\"><text>t</text></a><script>alert(1)</script></svg>"},
        {Place::Page, u"<svg><animate attributeName=\"href\" values=\"#a;javascript:alert(1)\"/></svg>"},
        {Place::Page, u"<!-- <script>alert(1)</script> --><p>after a comment</p>"},
        // A raw text element's text inside a hidden block: the block goes with all it holds.
        {Place::Page, u"<div class=\"pageLabel\"><style></div><img src=x onerror=alert(1)></style></div>"},
        {Place::Page, u"<div class=\"pageLabel\"><xmp></div><a href=\"javascript:alert(1)\">l</a></xmp></div>"},
        {Place::Page, u"<div class=\"pageLabel\"><style></div><svg onload=alert(1)><script>alert(2)</script></svg>"
                      u"<iframe src=\"https://example.invalid/\"></iframe></style></div>"},
        {Place::Page, u"<div class=\"box-header-off\"><xmp></div><div onclick=alert(1)>x</div></xmp></div>"},
        {Place::Page, u"<p style=\"background:url(javascript:alert(1))\">styled</p>"},
        {Place::Page, u"<meta http-equiv=\"Refresh\" content=\"5\">"},
        {Place::Head, u"<meta http-equiv=\"refresh\" content=\"0;url=https://example.invalid/\">"},
        {Place::Page, u"<p style=\"background-image: url(&quot;JAVA\\73 cript:alert(1)&quot;)\">styled</p>"},
        {Place::Head, u"<a title=\"x>y\" href=\"javascript:alert(1)\">l</a>"},
        {Place::Head, u"<meta http-equiv=\"refresh\" content=\"0;url=javascript:alert(1)\">"},
        {Place::Head, u"<link rel=\"stylesheet\" href=\"javascript:alert(1)\"><noscript><p>n</p></noscript>"},
        {Place::End, u"<img src=x onerror=alert(1)"},
        {Place::End, u"<a href=javascript:"},
        {Place::End, u"<p title=\"a>b\" onclick=\"alert(1)\""},
        {Place::End, u"<svg><a xlink:href=javascript:alert(1)"},
    };
    for (const auto& c : cases) {
        const String markup(c.markup);
        // Each case's head holds a script of its own besides the markup under test, so the head's
        // cleaning is checked in every row.
        const String head = u"<head><script>HEAD()</script>" + (c.place == Place::Head ? markup : String(u"")) +
                            u"<title>T</title></head>";
        // The paragraph is the control: it looks a little like an event attribute but is plain
        // text, and must survive in every row. For markup at the end, the closing tags are left
        // out so that the book stops in the middle of the tag.
        const String page = u"<div class=\"petal-page\">" + (c.place == Place::Page ? markup : String(u"")) +
                            u"<p>on = text stays</p>" + (c.place == Place::End ? markup : String(u"</div></body></html>"));
        // Only the first chapter is read, since each book has one page; markup from the head must
        // show up there, if anywhere.
        const std::string shown = read(u"<html>" + head + u"<body>" + page)->getChapter(1)->getContentHtml().toUtf8();
        SCOPED_TRACE(shown);
        EXPECT_THAT(activePartsOf(shown), IsEmpty());
        EXPECT_THAT(shown, Not(HasSubstr("HEAD()")));
        EXPECT_THAT(shown, HasSubstr("<p>on = text stays</p>"));
        // (The balance check's parser keeps no end tag of a form.)
        if (markup.indexOf(u"<form") < 0) { EXPECT_THAT(common::testing::findUnbalancedMarkup(shown), IsEmpty()); }
    }
    // An unclosed script holds the rest of the page, for a browser too.
    const std::string unclosed =
        read(String(u"<div class=\"petal-page\"><p>before</p><script>never closed<p>lost</p></div>"))
            ->getChapter(1)->getContentHtml().toUtf8();
    // What stands before the unclosed script must still be shown; only what the script swallowed
    // may go.
    EXPECT_THAT(unclosed, HasSubstr("<p>before</p>"));
    EXPECT_THAT(unclosed, Not(HasSubstr("lost")));
    EXPECT_THAT(activePartsOf(unclosed), IsEmpty());
}

// The app's page writer scans the chapter page as text (for the end of its head, style sheet
// links and picture addresses): a style's text holds nothing such a scan takes for a tag, and no
// text or value holds a quotation mark, while the style still reads as it did.
TEST(PetalBookParserTest, TextScansAfterTheParserFindNoMarkupInAStyleNorQuotesInTextOrValues) {
    const std::string shown = page(
        *read(String(u"<html><head><style>b::after{content:\"</body><img src=x onerror=alert(1)>\"} "
                     u"/* <link href=\"a.css\"> */ i{content:\"\\<b\"}</style><title>T</title></head><body>"
                     u"<div class=\"petal-page\"><style><!-- p { color: red } --> @media (400px<width) {}</style>"
                     u"<p title=\"x src='a onerror=alert(1) b.png\">t \"q\" 's'</p></div></body></html>")),
        1);
    SCOPED_TRACE(shown);
    // Inside a CSS string "<" becomes the escape "\3c ", which CSS reads back as the same
    // character. The space ends the escape; without it, "\3cb" would be read as one longer number.
    // Inside a comment a plain space after "<" is enough, as the comment's text has no effect.
    EXPECT_THAT(shown, HasSubstr("<style>b::after{content:\"\\3c /body>\\3c img src=x onerror=alert(1)>\"} "
                                 "/* < link href=\"a.css\"> */ i{content:\"\\3c b\"}</style>"));
    // The comment opener at the start of the style is dropped, and the "<" in the media condition
    // gets a space after it, which leaves the comparison's meaning as it was.
    EXPECT_THAT(shown, HasSubstr("<style> p { color: red } --> @media (400px< width) {}</style>"));
    // Quotation marks become entities both in text and in values, so the "src='" typed inside the
    // title can no longer be taken for a picture address by a text scan.
    EXPECT_THAT(shown, HasSubstr("<p title=\"x src=&#39;a onerror=alert(1) b.png\">t &quot;q&quot; &#39;s&#39;</p>"));
    EXPECT_THAT(activePartsOf(shown), IsEmpty());
}

// Names are judged after decoding: "%2e%2e%2f" is "../" and "C:%5C" is "C:\". A broken escape such
// as "%zz" refuses the name. In an accepted name "+" reads as a space, so "sub%2Fok+one.png" is
// "sub/ok one.png", and a subfolder is allowed.
TEST(PetalBookParserTest, PicturesOutsideTheBookFolderAreRefused) {
    const struct {
        const char16_t* name;
        const char16_t* picture;  // null: refused
    } cases[] = {
        {u"%2e%2e%2f%2e%2e%2fsecret.png", nullptr},
        {u"..%2Fup.png", nullptr},
        {u"/etc/passwd", nullptr},
        {u"C:%5Cboot.png", nullptr},
        {u"bad%zzname.png", nullptr},
        {u"sub%2Fok+one.png", u"sub/ok one.png"},
        {u"caf%C3%A9.png", u"café.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(String(c.name).toUtf8());
        const String html = u"<div class=\"petal-page\"><div class=\"petal-backgroundImage\" "
                            u"style=\"background-image:url(&quot;" + String(c.name) + u"&quot;)\"></div></div>";
        const auto book = read(html);
        if (c.picture) {
            EXPECT_EQ(book->getChapter(1)->getImageFilename(), String(c.picture));
        } else {
            // Refusing the picture does not drop the page: the chapter exists, only without an
            // image.
            EXPECT_FALSE(book->getChapter(1)->hasImage());
        }
    }
    const std::string page =
        read(String(u"<div class=\"petal-page\"><img src=\"%2e%2e/x.png\"><img src=\"http://host/y.png\">"
                    u"<img src=\"pics/z.png\"></div>"))->getChapter(1)->getContentHtml().toUtf8();
    // Refused img tags stay and lose just their src, so the climbing path and the web address are
    // gone while the third picture keeps its own.
    EXPECT_THAT(page, HasSubstr("<img><img><img src=\"pics/z.png\">"));
}

TEST(PetalBookParserTest, BooksWithoutPagesAndTheFormatTest) {
    // The format test is a plain search for the mark anywhere in the text, with case counting, as
    // the next line shows.
    EXPECT_TRUE(PetalBookParser::isPetalBook(String(u"x PetalFormatVersion y")));
    EXPECT_FALSE(PetalBookParser::isPetalBook(String(u"petalformatversion")));
    EXPECT_FALSE(PetalBookParser::isPetalBook(String()));
    // This book has no pages and no format mark either, so it gives no chapter at all. With the
    // mark in its head, as in the next test, a book without pages gets a page that says so.
    EXPECT_TRUE(read(String(u"<html><head></head><body><p>No pages</p></body></html>"))->getChapters().isEmpty());
    // The argument is the value of a class attribute. One hiding class among others is enough,
    // while an editable block is saved by its visibility class.
    EXPECT_TRUE(PetalPageCleaner::isDivHidden(String(u"x petal-imageContainer")));
    EXPECT_FALSE(PetalPageCleaner::isDivHidden(String(u"petal-editable petal-visibility-code-on")));
}

TEST(PetalBookParserTest, ADamagedBookSaysSoOnItsOnlyPage) {
    // Every case starts with the format mark. The oversized one adds as many spaces as the limit
    // allows on top of this head, so it exceeds the limit by the head's length, whatever the limit
    // is.
    const String marked = String(u"<html><head><meta name=\"PetalFormatVersion\" content=\"2.1\"><title>T</title></head><body>");
    const struct {
        const char* what;
        String html;
        const char* said;  // null: not damaged, no chapter
    } cases[] = {
        {"cut short inside the first page's tag", marked + u"<div class=\"petal-pa", "its file holds no pages"},
        {"cut short after the head", marked, "its file holds no pages"},
        {"too large", marked + String(std::u16string(PetalBookParser::kMaxBookLength, u' ')), "too large to be read"},
        {"only a cover and back matter", marked + u"<div class=\"petal-page cover\"></div><div class=\"petal-page "
                                                  u"petal-backMatter\"></div></body></html>", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto book = read(c.html);
        // A book with only a cover and back matter does have pages, just none that tell the story,
        // so it counts as undamaged and gives no chapter.
        if (!c.said) {
            EXPECT_TRUE(book->getChapters().isEmpty());
            continue;
        }
        ASSERT_EQ(book->getChapters().size(), 1);
        const std::string shown = page(*book, 1);
        EXPECT_THAT(shown, HasSubstr("<div class=\"story-damaged\"><p>"));
        EXPECT_THAT(shown, HasSubstr(c.said));
        // The message page is built with the same policy in its head as an ordinary page.
        EXPECT_THAT(shown, HasSubstr("Content-Security-Policy"));
    }
}

TEST(PetalBookParserTest, APageNestedTooDeepToReadSaysSoAndTheOthersShow) {
    // The spans are never closed, so each one nests in the one before and the depth of the markup
    // grows with the count.
    const auto nested = [](int depth) {
        String text(u"");
        for (int i = 0; i < depth; ++i) text += u"<span>";
        return text + u"deep";
    };
    // 300 spans pass the limit of 256 and 200 stay below it. The damaged page stands between two
    // good ones, which shows that neither neighbour is affected.
    const auto book = read(u"<div class=\"petal-page\"><p>one</p></div><div class=\"petal-page\">" + nested(300) +
                           u"</div><div class=\"petal-page\">" + nested(200) + u"</div>");
    ASSERT_EQ(book->getChapters().size(), 3);
    EXPECT_THAT(page(*book, 1), HasSubstr("<p>one</p>"));
    EXPECT_THAT(page(*book, 2), HasSubstr("<div class=\"story-damaged\"><p>This page cannot be shown: its markup nests "
                                          "more than 256 elements deep."));
    // The message itself contains the word "deep", so the check looks for the word together with
    // its closing tag, which only the page's own text could have.
    EXPECT_THAT(page(*book, 2), Not(HasSubstr("deep</span>")));
    EXPECT_THAT(page(*book, 3), HasSubstr("deep</span></span>"));
}

TEST(PetalBookParserTest, APageWithATagOfTooManyAttributesSaysSoAndTheOthersShow) {
    // The attributes are named a0, a1 and so on, because an HTML parser drops repeated names and
    // they would not add up.
    const auto tagOf = [](int attributes) {
        String tag(u"<span");
        for (int i = 0; i < attributes; ++i) tag += u" a" + String::number(i);
        return tag + u">many</span>";
    };
    // 65 and 64 stand on either side of the limit: the count in the message is still allowed, and
    // one more is not.
    const auto book = read(u"<div class=\"petal-page\">" + tagOf(65) + u"</div><div class=\"petal-page\">" +
                           tagOf(64) + u"</div>");
    ASSERT_EQ(book->getChapters().size(), 2);
    EXPECT_THAT(page(*book, 1), HasSubstr("<div class=\"story-damaged\"><p>This page cannot be shown: a tag of its "
                                          "markup holds more than 64 attributes."));
    EXPECT_THAT(page(*book, 1), Not(HasSubstr("many")));
    EXPECT_THAT(page(*book, 2), HasSubstr("many</span>"));
}

// Each element has its own id because HTML parsers reopen at most three identical formatting
// elements. With distinct ids all 250 come back for each of the 400 paragraphs, about 100,000
// elements from a few kilobytes. 250 also stays under the nesting limit, so growth is what stops
// the page.
TEST(PetalBookParserTest, APageThatGrowsFarBeyondItsTextSaysSoAndTheOthersShow) {
    // A page's 250 formatting elements, each opened again by the parser before every letter of
    // 400 paragraphs; then a page of the same elements and as many letters, each built once.
    String reopened(u"<p>");
    String once(u"");
    for (int i = 0; i < 250; ++i) {
        reopened += u"<b id=" + String::number(i) + u">";
        once += u"<b id=" + String::number(i) + u">";
    }
    for (int i = 0; i < 400; ++i) {
        reopened += u"</p><p>x";
        // A line break closes nothing, so the elements stay open and the same 400 letters all land
        // in one set of them.
        once += u"<br>x";
    }
    const auto book = read(u"<div class=\"petal-page\"><p>one</p></div><div class=\"petal-page\">" + reopened +
                           u"</div><div class=\"petal-page\">" + once + u"</div>");
    ASSERT_EQ(book->getChapters().size(), 3);
    EXPECT_THAT(page(*book, 1), HasSubstr("<p>one</p>"));
    const std::string grown = page(*book, 2);
    EXPECT_THAT(grown, HasSubstr("<div class=\"story-damaged\"><p>This page cannot be shown: its markup makes the "
                                 "page grow far beyond its text (over 256 times its size) or past what one page may "
                                 "hold (64 MB read, 4 MB written)."));
    // The message replaces the page's content; a page cut off at the limit with the message added
    // would be far longer than this.
    EXPECT_LT(grown.size(), 2000u);
    // The innermost element holds all the letters directly, so this page of nearly the same source
    // length is shown in full.
    EXPECT_THAT(page(*book, 3), HasSubstr("<b id=\"249\"><br>x<br>x"));
}

TEST(PetalBookParserTest, APageLargerThanAnyPageMayHoldSaysSoHoweverLongItsText) {
    // The page of 2,000 reopened paragraphs after a megabyte of text (a tree of 220 MB, and a
    // page of 8.8 million characters, were its bounds only a multiple of its length); a page
    // of a million ampersands, written as six megabytes; and one of real text of that length.
    String reopened(u"<p>");
    for (int i = 0; i < 250; ++i) reopened += u"<b id=" + String::number(i) + u">";
    for (int i = 0; i < 2000; ++i) reopened += u"</p><p>x";
    String text(u"");
    // The sentence is 36 characters long, so the text comes to 1,080,000. With a bound that was
    // only a multiple of the length, this padding would buy the reopened elements after it far
    // more room.
    for (int i = 0; i < 30000; ++i) text += u"The shepherd walked over the hills. ";
    const String ampersands(std::u16string(1000000, u'&'));
    const auto book = read(u"<div class=\"petal-page\"><p>" + text + u"</p>" + reopened + u"</div><div class=\"petal-page\">" +
                           ampersands + u"</div><div class=\"petal-page\"><p>" + text + u"</p></div>");
    ASSERT_EQ(book->getChapters().size(), 3);
    for (int chapter : {1, 2}) {
        const std::string damaged = page(*book, chapter);
        EXPECT_THAT(damaged, HasSubstr("<div class=\"story-damaged\"><p>This page cannot be shown")) << chapter;
        EXPECT_LT(damaged.size(), 2000u) << chapter;
    }
    // The third page holds the same long text as the first without the reopened elements, so
    // length alone does not condemn a page.
    EXPECT_THAT(page(*book, 3), HasSubstr("hills. The shepherd"));
    const std::string padded = (u"<p>" + text + u"</p>" + reopened).toUtf8();
    // Parses the first page's markup directly and looks at the peak, not the final size, so the
    // tree must have stayed within its limit the whole time it was being built.
    EXPECT_LE(common::HtmlParsedTree(padded, true).peakBytes(), common::InputLimits::MaxMarkupTreeBytes);
}

// The book's list holds the contents of its style sheets and drawings. Two of them point to
// another host, and "missing.svg" is not in the list, so the test covers files that may be loaded,
// may not be, and are unknown.
TEST(PetalBookParserTest, TheBooksFilesThatItsPagesLoadAreCheckedAsThePagesAre) {
    auto book = std::make_shared<Book>();
    auto& files = book->getAssociatedHtmlFiles();
    files.add(String(u"plain.css"))->setContents(String(u"p { color: red }"));
    files.add(String(u"outside.css"))->setContents(String(u"@import url(http://host/a.css); p { background: url(//host/b.png) }"));
    files.add(String(u"shapes.svg"))->setContents(String(u"<svg xmlns=\"http://www.w3.org/2000/svg\"><path id=\"a\" d=\"M0 0\"/></svg>"));
    files.add(String(u"outside.svg"))->setContents(
        String(u"<svg xmlns=\"http://www.w3.org/2000/svg\"><image id=\"a\" href=\"http://host/c.png\"/></svg>"));
    // The head and the page spell their imports differently, url() against quotes, so the checks
    // below can tell which of the two a surviving style came from.
    PetalBookParser(book).addChaptersFromPetalBook(
        u"<html><head><style>@import url(outside.css);</style><style>@import url(plain.css);</style></head><body>"
        u"<div class=\"petal-page\"><style>@import \"outside.css\";</style><style>@import 'plain.css';</style>"
        u"<svg><use href=\"shapes.svg#a\"></use><use href=\"outside.svg#a\"></use><use href=\"missing.svg#a\"></use>"
        u"</svg></div></body></html>",
        nullptr);
    const std::string shown = page(*book, 1);
    EXPECT_THAT(shown, Not(HasSubstr("outside.css")));
    EXPECT_THAT(shown, HasSubstr("<head><meta http-equiv=\"Content-Security-Policy\""));
    // The first and last match being at the same place means there is one copy. The next check
    // shows that it is there at all, as both searches would also agree on finding nothing.
    EXPECT_EQ(shown.find("@import url(plain.css);"), shown.rfind("@import url(plain.css);")) << "once, in the head";
    EXPECT_THAT(shown, HasSubstr("<style>@import url(plain.css);</style></head>"));
    EXPECT_THAT(shown, HasSubstr("<style>@import 'plain.css';</style>"));
    // A refused reference loses its href and the element stays, empty, so the drawing's structure
    // holds. The missing file is treated like the one that points outside.
    EXPECT_THAT(shown, HasSubstr("<svg><use href=\"shapes.svg#a\"></use><use></use><use></use></svg>"));
}

TEST(PetalBookParserTest, ATypedBackslashStaysTextOnThePage) {
    // A page is HTML shown as it is, never read as markers: what the author typed is what shows.
    const auto book = read(String(u"<div class=\"petal-page\"><p>C:\\temp \\v 3 \\f + note\\f* \\</p></div>"));
    ASSERT_EQ(book->getChapters().size(), 1);
    const auto chapter = book->getChapter(1);
    EXPECT_THAT(page(*book, 1), HasSubstr("<p>C:\\temp \\v 3 \\f + note\\f* \\</p>"));
    // Had the text been read as markers, "\v 3" would have started a verse. The chapter may have
    // no elements at all, so the pointer is tested first.
    EXPECT_FALSE(chapter->getElements() && chapter->getElements()->hasVerses());
}

} // namespace
} // namespace rizezivor::storytest
