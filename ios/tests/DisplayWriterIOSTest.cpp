// The platform page writer: its app scripts, the chapter page it writes, and its blank and
// picture pages.

#include "common/tests/writer/engine/HtmlStructure.h"
#include "common/writingsystem/TextDirection.h"
#include "common/writingsystem/WritingSystem.h"
#include "ios/DisplayWriterIOS.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::String;
using ios::DisplayWriterIOS;
using rizezivor::pagetest::PageFixture;

// Runs only the scrolling part of the writer into a fresh buffer, so that a test can compare it
// with the tail of the full app script.
std::string scrolling(DisplayWriterIOS& writer) {
    String sb;
    writer.writeJavaScriptForScrolling(sb);
    return sb.toUtf8();
}

// The expected text is built with the writers' own line break, so the matches hold whatever that
// break is.
std::string nl() { return common::BaseWriter::NEWLINE.toUtf8(); }

/// The value of the first attribute with the name, or "<none>".
std::string attribute(const common::testing::HtmlInventory& inventory, const std::string& name) {
    for (const auto& [key, value] : inventory.attributes) {
        if (key == name) return value;
    }
    return "<none>";
}

int count(const std::vector<std::string>& items, const std::string& item) {
    int n = 0;
    for (const auto& each : items) n += each == item ? 1 : 0;
    return n;
}

TEST(DisplayWriterIOSTest, AppScriptsAreTheLibrarysThenThePositionAndScrollingFunctions) {
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    String library;
    // The fixture's own writer gives the baseline text. The platform writer has to begin with
    // exactly this before it adds its functions.
    fixture.writer()->writeJavaScriptForApp(library);
    String app;
    writer.writeJavaScriptForApp(app);
    EXPECT_EQ(app.toUtf8(), library.toUtf8() + scrolling(writer));

    // The app's own scripts call these by name, in this order on the page.
    const std::string script = scrolling(writer);
    // The order check below is strict, so starting at 0 also means that the first function cannot
    // sit at the very start of the scrolling script.
    std::size_t previous = 0;
    for (const char* line : {"function posYBottom(elm) {", "function posYTop(elm) {", "function viewPortHeight() {",
                             "function calcScrollY() {", "function calcScrollHeight() {",
                             "function checkvisible( elm ) {", "function topcheckvisible( elm ) {",
                             "function animateScroll(to, time) {"}) {
        // The line break is part of the search text, so the declaration must end its line.
        const std::size_t at = script.find(std::string(line) + nl());
        // This has to stop the test: npos is the largest value, so a missing function would pass
        // the order check below and then spoil it for the next one.
        ASSERT_NE(at, std::string::npos) << line;
        EXPECT_GT(at, previous) << line;
        previous = at;
    }
    // The script hands the measured position to the app through a WebKit message handler, so the
    // handler's name is part of the contract with the app.
    EXPECT_NE(script.find("webkit.messageHandlers.returnElementBottom.postMessage(y);"), std::string::npos);
}

TEST(DisplayWriterIOSTest, SelectionTravelsByScriptMessageAndNoLongPressScriptIsWritten) {
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    String none;
    writer.addJsToDisableLongPressContextMenu(none);
    EXPECT_EQ(none.toUtf8(), "");

    // The book has two chapters, and only the first is asked for below.
    auto book = fixture.addBook(rizezivor::pagetest::usfm(
        {u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 In the beginning.", u"\\v 2 The earth was empty.", u"\\c 2",
         u"\\p", u"\\v 1 Finished."}));
    ASSERT_NE(book, nullptr);
    const std::string page = writer.getHtmlForChapter(fixture.collection, book, book->getChapter(1)).toUtf8();
    // The verse text is required first, because the checks for absent codes further down would
    // also pass on an empty page.
    ASSERT_NE(page.find("In the beginning."), std::string::npos);
    EXPECT_NE(page.find("function onClickText(e) {"), std::string::npos);
    EXPECT_NE(page.find("addSelectedText.postMessage(id);"), std::string::npos);
    EXPECT_NE(page.find("removeSelectedText.postMessage(id);"), std::string::npos);
    EXPECT_NE(page.find("function calcScrollY() {"), std::string::npos);
    // None of these codes may appear, since a selection is reported by the two message handlers
    // checked above. "SELECT-" is also a part of "DESELECT-", so a page with the longer code fails
    // on both.
    for (const char* code : {"SELECT-", "DESELECT-", "TEXT-SELECTED-"}) {
        EXPECT_EQ(page.find(code), std::string::npos) << code;
    }
    // Comparing with an empty list, rather than testing for emptiness, makes a failure print the
    // markup that was found unbalanced.
    EXPECT_EQ(common::testing::findUnbalancedMarkup(page), std::vector<std::string>{});
}

TEST(DisplayWriterIOSTest, BlankPageBodyIsSingleLeftToRightWhateverTheCollectionDirection) {
    for (bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "RTL collection" : "LTR collection");
        // Each pass builds its own fixture, so the direction set on one collection cannot reach
        // the other pass.
        auto fixture = PageFixture::make();
        if (rightToLeft) fixture.collection->getWritingSystem().setTextDirection(common::TextDirection::RIGHT_TO_LEFT);
        DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
        const std::string page = writer.getHtmlForBlank(fixture.collection).toUtf8();
        // The line breaks on both sides pin the body tag to a line of its own, with no further
        // attributes.
        EXPECT_NE(page.find(nl() + "<body class=\"single\" dir=\"LTR\">" + nl()), std::string::npos) << page;
        EXPECT_NE(page.find("</head>"), std::string::npos);
        EXPECT_EQ(common::testing::findUnbalancedMarkup(page), std::vector<std::string>{});
        const auto inventory = common::testing::readHtmlInventory(page);
        EXPECT_EQ(count(inventory.elements, "body"), 1);
        EXPECT_EQ(count(inventory.elements, "div"), 0);
    }
}

TEST(DisplayWriterIOSTest, ImagePageShowsOnePictureAtFullWidthOnBlack) {
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    // The same name must come back unchanged in the src attribute, as a path relative to the page.
    const std::string page = writer.getHtmlForImage(u"images/a.jpg", fixture.collection).toUtf8();
    EXPECT_NE(page.find("<body style=\"background-color: black;\">"), std::string::npos);
    EXPECT_NE(page.find("<div class=\"image\"><img src=\"images/a.jpg\" style=\"width: 100%; object-fit: contain\" />"
                        "</div>"),
              std::string::npos)
        << page;
    EXPECT_EQ(common::testing::findUnbalancedMarkup(page), std::vector<std::string>{});
    const auto inventory = common::testing::readHtmlInventory(page);
    EXPECT_EQ(count(inventory.elements, "img"), 1);
    EXPECT_EQ(count(inventory.elements, "div"), 1);
    // The lookup returns the first class on the page, so this also shows that no element before
    // the division has one, unlike the blank page with its "single" body.
    EXPECT_EQ(attribute(inventory, "class"), "image");
}

TEST(DisplayWriterIOSTest, ImageFileNameIsAContainedAssetNameAndAlwaysEscaped) {
    struct Case {
        std::u16string name;
        std::string source; // the img src the page carries
    };
    // The first four names are kept and the others give an empty source. Those are names with a
    // scheme, even behind a blank, in mixed case or split by a tab; names that start at a root or
    // a host; and names with a parent step, also when written with "%2e" or a backslash. For
    // example, "images/../../secret.png" goes down one folder and up two, so it ends above the
    // start.
    const std::vector<Case> cases = {
        {u"images/a.jpg", "images/a.jpg"},
        {u"pic one.png", "pic one.png"},
        {u"a\"onerror=\"alert(1).png", "a\"onerror=\"alert(1).png"}, // kept as one attribute value
        {u"x<script>.png", "x<script>.png"},
        {u"javascript:alert(1)", ""},
        {u" JavaScript:alert(1)", ""},
        {u"java\tscript:alert(1)", ""},
        {u"data:image/png;base64,AAAA", ""},
        {u"https://example.org/a.png", ""},
        {u"//example.org/a.png", ""},
        {u"/etc/passwd", ""},
        {u"../secret.png", ""},
        {u"images/../../secret.png", ""},
        {u"%2e%2E/secret.png", ""},
        {u"..\\secret.png", ""},
        {u"images/..?x", ""},
        {u"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.name).toUtf8());
        auto fixture = PageFixture::make();
        DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
        const std::string page = writer.getHtmlForImage(String(c.name), fixture.collection).toUtf8();
        EXPECT_EQ(common::testing::findUnbalancedMarkup(page), std::vector<std::string>{});
        const auto inventory = common::testing::readHtmlInventory(page);
        // A refused name still gives a page with its one picture element; only the source is
        // empty.
        EXPECT_EQ(count(inventory.elements, "img"), 1);
        // The expected value holds raw quotes and angle brackets because the inventory returns the
        // attribute's decoded value, not its escaped spelling in the page.
        EXPECT_EQ(attribute(inventory, "src"), c.source);
        // If the quote in the third name ended the src value, the rest of that name would show up
        // here as an attribute of its own.
        EXPECT_EQ(attribute(inventory, "onerror"), "<none>");
    }
    // A null name is refused like an empty one.
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    EXPECT_EQ(attribute(common::testing::readHtmlInventory(writer.getHtmlForImage(String(), fixture.collection).toUtf8()),
                        "src"),
              "");
}

// The message page says its text as text, in the text's own direction, in one division.
TEST(DisplayWriterIOSTest, MessagePageHoldsItsMessageAsTextInItsDirection) {
    struct Case {
        const char16_t* message;
        const char* body;
        const char* shown;
    };
    // The direction follows the message and not the collection, which is the same for all three
    // rows: the Hebrew letters alone turn the last one to RTL. In the second row "<", ">" and "&"
    // become entities while "=" and the parentheses stay. The last expected text is a narrow
    // literal, so it matches only when the compiler encodes such literals as UTF-8.
    const Case cases[] = {
        {u"John is not in WEB Selection.", "dir=\"LTR\"", ">John is not in WEB Selection.</div>"},
        {u"<img src=x onerror=alert(1)> & more", "dir=\"LTR\"", ">&lt;img src=x onerror=alert(1)&gt; &amp; more</div>"},
        {u"\u05E8\u05D5\u05EA", "dir=\"RTL\"", ">\u05E8\u05D5\u05EA</div>"},
    };
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    for (const Case& c : cases) {
        const std::string page = writer.getHtmlForMessage(fixture.collection, c.message).toUtf8();
        // The trace is the page itself, so any failure below prints what was written.
        SCOPED_TRACE(page);
        EXPECT_NE(page.find(std::string("<body class=\"single\" ") + c.body + ">"), std::string::npos);
        EXPECT_NE(page.find(c.shown), std::string::npos);
        EXPECT_EQ(common::testing::findUnbalancedMarkup(page), std::vector<std::string>{});
        const auto inventory = common::testing::readHtmlInventory(page);
        EXPECT_EQ(count(inventory.elements, "div"), 1);
        // The message that spells out an img tag must not produce an element.
        EXPECT_EQ(count(inventory.elements, "img"), 0);
    }
}

TEST(DisplayWriterIOSTest, OneWriterWritesPagesOneAfterAnother) {
    auto fixture = PageFixture::make();
    DisplayWriterIOS writer(fixture.library, common::ExportType::APP);
    // This first blank page is the reference for the one written at the end, after the picture
    // page.
    const std::string blank = writer.getHtmlForBlank(fixture.collection).toUtf8();
    const std::string image = writer.getHtmlForImage(u"images/a.jpg", fixture.collection).toUtf8();
    // The blank page carries this direction attribute and the picture page does not, so finding it
    // here would mean that text of the earlier page was left in the writer.
    EXPECT_EQ(image.find("dir=\"LTR\""), std::string::npos);
    // The page must be equal byte for byte, so writing a picture page in between may not change
    // what the writer produces next.
    EXPECT_EQ(writer.getHtmlForBlank(fixture.collection).toUtf8(), blank);
}

} // namespace
