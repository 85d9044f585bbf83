// Chapter and introduction pages, and the reference line of audio chapters.

#include "BookTestSupport.h"

#include "common/io/InputLimits.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/parser/petal/PetalBookParser.h"

using namespace booktest;

namespace {

// The tag is left open after the class, so a match does not depend on attributes that may follow
// it.
const String kLineStart(u"<div class=\"audio-only-reference\"");

// The search resumes one code unit after each hit, so overlapping matches are counted too.
int count(const String& text, std::u16string_view part) {
    int n = 0;
    for (int at = text.indexOf(part); at >= 0; at = text.indexOf(part, at + 1)) ++n;
    return n;
}

}  // namespace

// Chapter 0 is refused even though this book has an introduction; that page is served by
// getIntroductionHTML. Valid numbers here run from 1 to 3.
TEST_F(BookFixture, ChapterPagesOnlyForChaptersInRange) {
    auto book = loadBook("EXO", sfm("EXO", {1, 2, 3}, true));
    book->setLastChapter(2);
    const struct {
        int number;
        bool success;
    } cases[] = {{0, false}, {-1, false}, {1, true}, {3, true}, {4, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        auto page = book->getChapterHTML(c.number);
        EXPECT_EQ(page.success, c.success);
        if (c.success) {
            EXPECT_NE(page.html.toUtf8().find("Chapter " + std::to_string(c.number) + " verse 1"), std::string::npos);
        } else {
            // A refused page carries null, not an empty text, so it cannot be taken for a page
            // without content.
            EXPECT_TRUE(page.html.isNull());
        }
    }
    // The loop asked for chapters 1, 3 and others, and the chapter set at the start is still
    // current. getIntroductionHTML differs: it does move the current chapter.
    EXPECT_EQ(book->getCurrentChapterNumber(), std::optional<int>(2)) << "asking for pages changes no state";
}

// An illustrated book's pages are written when the book is read; one written within the reader's
// ceilings but past what one chapter page shows gets the message in its pane, as a chapter of
// texts does, and the page beside it shows as ever.
TEST_F(BookFixture, AWrittenPagePastThePageCapShowsAMessageInItsPane) {
    auto libBook = collection->addBook(u"LS1");
    // Filled one short sentence at a time until it first exceeds the cap, so it ends less than one
    // sentence above it and tests the limit closely.
    std::u16string verse;
    while (verse.size() <= common::InputLimits::MaxChapterChars) verse += u"The shepherd walked over the hills. ";
    // The two petal-page blocks become chapters 1 and 2, the small one first.
    rizezivor::PetalBookParser(libBook).addChaptersFromPetalBook(
        u"<div class=\"petal-page\"><p>He found it.</p></div><div class=\"petal-page\"><p>" + String(verse) + u"</p></div>",
        nullptr);
    ASSERT_EQ(libBook->getChapters().size(), 2);
    // Shows that the parser stored the long text whole. Without this check a text shortened on
    // reading would make the expectations below meaningless.
    ASSERT_GT(libBook->getChapter(2)->getContentHtml().size(), common::InputLimits::MaxChapterChars);
    auto book = std::make_shared<app::Book>(u"C01", context, libBook);
    const auto large = book->getChapterHTML(2);
    ASSERT_TRUE(large.success);
    EXPECT_NE(large.html.indexOf(u" 2 is too large to show: it holds "), -1) << large.html.toUtf8().substr(0, 2000);
    EXPECT_EQ(large.html.indexOf(u"The shepherd walked"), -1);
    // 64 << 10 is 65536: the page that carries the message has to stay small itself.
    EXPECT_LT(large.html.size(), std::size_t{64} << 10);
    EXPECT_NE(book->getChapterHTML(1).html.indexOf(u"He found it."), -1);
}

TEST_F(BookFixture, TimingsAreLoadedForTheChapterBeforeItsPageAndNothingForMissingChapters) {
    auto book = loadBook("LEV", sfm("LEV", {1, 2}));
    // Drops whatever loading the book has recorded, so the list compared below holds just what the
    // page request adds.
    audio->calls.clear();
    ASSERT_TRUE(book->getChapterHTML(2).success);
    // An entry is the book id and the chapter number. One entry means that the timings were asked
    // for once, and for the requested chapter alone.
    EXPECT_EQ(audio->calls, std::vector<std::string>{"LEV 2"});

    audio->calls.clear();
    auto writer = context->getDisplayWriter();
    // Goes through the writer's entry point directly, with a chapter number the book does not
    // have: the result is an empty text.
    EXPECT_EQ(book->getChapterHtmlString_writer_chapterNumber(*writer, 7), String(u""));
    EXPECT_TRUE(audio->calls.empty()) << "a chapter the book lacks loads nothing";
}

// The book is added to the collection without any source text, so its last chapter number is 0 and
// no number is in range.
TEST_F(BookFixture, BooksWithoutChaptersServeNoChapterPage) {
    auto book = std::make_shared<app::Book>(u"C01", context, collection->addBook(u"NUM"));
    EXPECT_EQ(book->getLastChapterNumber(), 0);
    for (int number : {0, 1, 2}) EXPECT_FALSE(book->getChapterHTML(number).success) << number;
    EXPECT_FALSE(book->canGetChapter(1));
}

// Success and the change of state go together. Without an introduction the call fails, returns
// null and leaves chapter 2 current; with one, the current chapter becomes 0.
TEST_F(BookFixture, IntroductionPageSetsTheRequestedChapterOnlyWhenThereIsOne) {
    auto plain = loadBook("LEV", sfm("LEV", {1, 2}));
    plain->setLastChapter(2);
    auto none = plain->getIntroductionHTML();
    EXPECT_FALSE(none.success);
    EXPECT_TRUE(none.html.isNull());
    EXPECT_EQ(plain->getCurrentChapterNumber(), std::optional<int>(2));

    auto book = loadBook("EXO", sfm("EXO", {1, 2}, true));
    book->setLastChapter(2);
    audio->calls.clear();
    auto page = book->getIntroductionHTML();
    EXPECT_TRUE(page.success);
    EXPECT_NE(page.html.toUtf8().find("An introduction to EXO"), std::string::npos);
    EXPECT_EQ(book->getCurrentChapterNumber(), std::optional<int>(0));
    EXPECT_TRUE(audio->calls.empty()) << "an introduction loads no timings";
}

TEST(BookViewport, InsertedAfterEveryHeadUnlessTheWriterWroteIt) {
    // Pins the exact length of the replacement, its line breaks included, so a change in spacing
    // shows up here.
    EXPECT_EQ(app::Book::viewportHeadReplacement().length(), 113);
    const String bare(u"<html><head><title>a</title></head><body><head></body></html>");
    const String patched = app::Book::withViewport(bare);
    // The stray head inside the body counts as well, which is why two are expected: the insertion
    // works on the text and does not parse the page.
    EXPECT_EQ(count(patched, u"name='viewport'"), 2);
    EXPECT_EQ(count(patched, u"<head> <meta\nname='viewport'"), 2);

    const String written(
        u"<html><head><meta name=\"viewport\" content=\"width=device-width, initial-scale=1, maximum-scale=1.0, "
        u"user-scalable=0\"></head><body></body></html>");
    // A page that already has the writer's viewport tag comes back unchanged, so it does not end
    // up with two.
    EXPECT_EQ(app::Book::withViewport(written), written);
    EXPECT_EQ(app::Book::withViewport(String(u"")), String(u""));
}

// The line goes on a new line right behind the tag, whatever the tag's case or attributes. If no
// body tag is recognised, and one broken over two lines is not, the line is put in front of the
// whole page.
TEST(BookBodyTag, LineGoesLiterallyAfterTheFirstOpeningBodyTagOnly) {
    // A dollar with a digit and a backslash have a meaning in regex replacement texts. They have
    // to come out as written, since book names may contain them.
    const String line(u"<div>$1 \\ $0</div>");
    const struct {
        const char* name;
        const char16_t* page;
        const char16_t* expected;
    } cases[] = {
        {"plain", u"<html><body>text</body>", u"<html><body>\n<div>$1 \\ $0</div>text</body>"},
        {"capitals with attributes", u"<BODY class=\"x\" dir='rtl'>t", u"<BODY class=\"x\" dir='rtl'>\n<div>$1 \\ $0</div>t"},
        {"no body tag", u"<p>t</p>", u"<div>$1 \\ $0</div><p>t</p>"},
        {"tag over two lines", u"<body\nclass='x'>t", u"<div>$1 \\ $0</div><body\nclass='x'>t"},
        {"not a body tag", u"<bodyx>t", u"<div>$1 \\ $0</div><bodyx>t"},
        {"two body tags", u"<body>a<body>b", u"<body>\n<div>$1 \\ $0</div>a<body>b"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(app::Book::insertAfterBodyTag(String(c.page), line).toUtf8(), String(c.expected).toUtf8());
    }
}

class AudioReferenceTest : public BookFixture {
protected:
    /// A book with an audio section for chapter 1; the feature set unless value is null.
    std::shared_ptr<app::Book> audioBook(const String& value, const String& name = String(u"John")) {
        // There are two chapters, but the audio section added below belongs to chapter 1 alone, so
        // the tests ask for that page.
        auto book = loadBook("JHN", sfm("JHN", {1, 2}));
        book->getLibBook()->setName(name);
        book->getLibBook()->setAbbrevName(name);
        book->getLibBook()->addAudioSection(std::make_shared<rizezivor::Reference>(u"C01", u"JHN", 1));
        // A null value leaves the feature unset, which is a case of its own beside a value such as
        // no.
        if (!value.isNull()) {
            book->getLibBook()->getFeatures().addOrModify(
                rizezivor::RizezivorFeatureName::SHOW_REFERENCE_UNDER_AUDIO_IMAGE, value);
        }
        return book;
    }
};

// The line is off without the feature and for no and false in either case; the other values tried,
// even an arbitrary word, turn it on.
TEST_F(AudioReferenceTest, FeatureValueDecidesWhetherTheLineIsShown) {
    const struct {
        const char16_t* value;  // nullptr: the feature is not set
        bool shown;
    } cases[] = {{nullptr, false}, {u"no", false}, {u"FALSE", false}, {u"yes", true},
                 {u"True", true},   {u"anything", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? String(c.value).toUtf8() : "absent");
        // audioBook loads JHN anew in each round, so the previous round's book is taken out first.
        collection->getBooks().clear();
        auto book = audioBook(c.value ? String(c.value) : String());
        auto page = book->getChapterHTML(1);
        ASSERT_TRUE(page.success);
        EXPECT_EQ(count(page.html, kLineStart), c.shown ? 1 : 0);
    }
}

TEST_F(AudioReferenceTest, BookWithoutAudioSectionsGetsNoLine) {
    auto book = loadBook("MRK", sfm("MRK", {1}));
    // The feature is on here, which leaves the lack of an audio section as the reason for the
    // missing line.
    book->getLibBook()->getFeatures().addOrModify(rizezivor::RizezivorFeatureName::SHOW_REFERENCE_UNDER_AUDIO_IMAGE,
                                                  String(u"yes"));
    EXPECT_EQ(count(book->getChapterHTML(1).html, kLineStart), 0);
}

TEST_F(AudioReferenceTest, NamesWithTemplateCharactersAndMarkupStayLiteralText) {
    auto book = audioBook(u"yes", u"Jo$1hn \\ <i>x</i> & $0");
    // Asks for the text on its own first, so that the page can be searched below for exactly the
    // same characters.
    const String text = book->getAudioOnlyReferenceText_chapter(book->getLibBook()->getChapter(1));
    // Markup characters are escaped once, while the dollar signs and the backslash pass through
    // untouched.
    EXPECT_NE(text.toUtf8().find("Jo$1hn \\ &lt;i&gt;x&lt;/i&gt; &amp; $0"), std::string::npos) << text.toUtf8();

    const String page = book->getChapterHTML(1).html;
    EXPECT_EQ(count(page, kLineStart), 1);
    EXPECT_EQ(count(page, text.view()), 1) << "the line holds the text exactly as made";
    EXPECT_EQ(count(page, u"<i>x</i>"), 0);
    const int body = page.indexOf(u"<body");
    const int line = page.indexOf(kLineStart.view());
    ASSERT_GE(body, 0);
    // Position + 1 is the line break and + 2 the start of the line: in a page where the tag closes
    // at 5, the break is at 6 and the line begins at 7.
    EXPECT_EQ(page.indexOf(u'>', body) + 2, line) << "the line follows the body tag on a line of its own";
}
