// The page scripts: what each writer emits and when, the chapter list of exported pages,
// and (where node is installed) the scripts' syntax and behaviour on a stand-in document.

#include "../pagesupport/PageTestSupport.h"
#include "NodeRunner.h"

#include "common/media/Video.h"
#include "common/media/Videos.h"
#include "rizezivor/plans/Plan.h"
#include "rizezivor/plans/Plans.h"

#include <gtest/gtest.h>

#include <string>

namespace rizezivor {
namespace {

using common::String;
using pagetest::PageFixture;
using pagetest::runNode;

/// Exposes the page flags and the icon address to the tests.
class ScriptTestWriter : public DisplayWriter {
public:
    using DisplayWriter::DisplayWriter;
    // The flag is set here by hand, so a test can ask for the closing script without rendering a
    // page that has such blocks.
    void setPageHasCollapsibleBlocks(bool value) { mPageHasCollapsibleBlocks = value; }
    // The tap script takes its icon address from this virtual method. Overriding it lets a test
    // put quotes, line separators or a closing tag where a file name would stand.
    common::String getBookmarkIconFilename() override { return mIcon; }
    common::String mIcon{u"images/bookmark.png"};
};

// Calls one script method of the writer into a string of its own, so the result holds that
// method's text alone and two results can be compared or joined. The call goes through the base
// class, yet virtual methods still reach the test writer, which is how its icon address gets into
// the tap script.
std::string emit(void (DisplayWriter::*writeScript)(String&), DisplayWriter& writer) {
    String sb;
    (writer.*writeScript)(sb);
    return sb.toUtf8();
}

// Each call makes a new HTML export writer, so no page setting carries over from an earlier call.
// The index is the number written into the base reference and need not match the book's place in
// the collection: the tests pass 12 and 123 for a collection of one book.
std::string chapterScript(PageFixture& fixture, const std::shared_ptr<Book>& book, int index, const String& abbrev) {
    String sb;
    fixture.writer(common::ExportType::HTML)->writeJavaScriptForChapters(sb, fixture.collection, book, index, abbrev);
    return sb.toUtf8();
}

// Cuts from the start of the list up to the line break, which is left out. When the list is
// missing, start is npos and substr throws std::out_of_range, so the test fails there instead of
// comparing an empty text.
std::string chaptersLine(const std::string& script) {
    const auto start = script.find("var chapters = [");
    return script.substr(start, script.find('\n', start) - start);
}

// The same writer is used before and after the video is added, so the test also holds the writer
// to asking the library each time it writes, not once when it is made.
TEST(PageScriptsTest, AppScriptHasTheVideoFunctionsOnlyWhenTheAppHasVideos) {
    auto fixture = PageFixture::make();
    auto writer = fixture.writer();
    const std::string fadeOnly = emit(&DisplayWriter::writeJavaScriptForApp, *writer);
    // Equality, not a search: without videos the app script is the fade function and not one
    // character more.
    EXPECT_EQ(fadeOnly, emit(&DisplayWriter::writeJavaScriptFadeFunction, *writer));
    EXPECT_NE(fadeOnly.find("function fade(element, startcolor, endcolor, finalcolor, time_elapsed)"),
              std::string::npos);
    EXPECT_EQ(fadeOnly.find("playOnlineVideo"), std::string::npos);

    // A video with no data is enough, as what counts is that the list is not empty.
    fixture.library->getVideos().add(std::make_shared<common::Video>());
    const std::string withVideos = emit(&DisplayWriter::writeJavaScriptForApp, *writer);
    const std::string videos = emit(&DisplayWriter::writeJavaScriptVideoFunctions, *writer);
    // Fixes the order as well as the content: the fade function, one line break, then the video
    // functions.
    EXPECT_EQ(withVideos, fadeOnly + common::BaseWriter::NEWLINE.toUtf8() + videos);
    for (const char* name : {"function playOnlineVideo(id, url)", "function playVideoFile(id, filename)",
                             "function resetVideo(id, url)"}) {
        EXPECT_NE(videos.find(name), std::string::npos) << name;
    }
    // The player library is the page's own copy, never fetched from elsewhere.
    EXPECT_EQ(DisplayWriter::HLS_SCRIPT_FILENAME, u"js/hls.min.js");
    EXPECT_EQ(videos.find("://"), std::string::npos);
}

// Both scripts start out empty, and each appears after its own condition is met: the page flag for
// the collapsible blocks, a plan in the library for the plan buttons. One writer serves
// throughout, so the conditions must be read at the time of writing.
TEST(PageScriptsTest, ClosingScriptsAreWrittenOnlyWhenThePageOrLibraryNeedsThem) {
    auto fixture = PageFixture::make();
    ScriptTestWriter writer(fixture.library, common::ExportType::APP);
    EXPECT_EQ(emit(&DisplayWriter::writeJavaScriptCollapsible, writer), "");
    EXPECT_EQ(emit(&DisplayWriter::writeJavaScriptForPlanButtons, writer), "");
    // Asking for the plan script does not make the plan list.
    EXPECT_EQ(fixture.library->findPlans(), nullptr);

    // The flag belongs to the writer, while the plans below belong to the library, so setting one
    // leaves the other script as it was.
    writer.setPageHasCollapsibleBlocks(true);
    EXPECT_NE(emit(&DisplayWriter::writeJavaScriptCollapsible, writer).find("'collapsible-button'"),
              std::string::npos);

    // This call makes the list, where findPlans above gave null. The script therefore has to look
    // at what the list holds, not at whether it exists.
    fixture.library->getPlans(); // an empty plan list is still no plan
    EXPECT_EQ(emit(&DisplayWriter::writeJavaScriptForPlanButtons, writer), "");
    fixture.library->getPlans().add(std::make_shared<Plan>(u"plan1"));
    const std::string plan = emit(&DisplayWriter::writeJavaScriptForPlanButtons, writer);
    EXPECT_NE(plan.find("'plan-progress-button'"), std::string::npos);
    EXPECT_NE(plan.find("function hidePlanProgressBlock()"), std::string::npos);
}

TEST(PageScriptsTest, ExportPageSettingsStartEmptyAndTakeTheirValues) {
    auto fixture = PageFixture::make();
    auto writer = fixture.writer(common::ExportType::HTML);
    using Getter = const String& (DisplayWriter::*)() const noexcept;
    using Setter = void (DisplayWriter::*)(const String&);
    // Each setting is tried through its own getter and setter. The pairs stand in a table so that
    // the same checks run on all four, and a new setting needs just one more row.
    const std::pair<Getter, Setter> navigation[] = {
        {&DisplayWriter::getNavPrevBook, &DisplayWriter::setNavPrevBook},
        {&DisplayWriter::getNavPrevChapter, &DisplayWriter::setNavPrevChapter},
        {&DisplayWriter::getNavNextChapter, &DisplayWriter::setNavNextChapter},
        {&DisplayWriter::getNavNextBook, &DisplayWriter::setNavNextBook},
    };
    // Gives every setting a different value, page1.html to page4.html. With equal values, two
    // settings that shared one field would pass unnoticed.
    int n = 0;
    for (const auto& [get, set] : navigation) {
        EXPECT_FALSE(((*writer).*get)().isNull());
        // From the second round on this also shows that the earlier setters did not write into
        // this setting, since it must still be empty when its turn comes.
        EXPECT_TRUE(((*writer).*get)().isEmpty());
        const String value = u"page" + String::number(++n) + u".html";
        ((*writer).*set)(value);
        EXPECT_EQ(((*writer).*get)(), value);
    }
    // Every setting kept its own value.
    EXPECT_EQ(writer->getNavPrevBook(), u"page1.html");
    EXPECT_EQ(writer->getNavNextBook(), u"page4.html");
    // The audio path starts as null, unlike the navigation settings, which start empty but not
    // null. Code that tells "not set" from "set to nothing" depends on this difference.
    EXPECT_TRUE(writer->getAudioPath().isNull());
    writer->setAudioPath(u"audio");
    EXPECT_EQ(writer->getAudioPath(), u"audio");
}

// Goes through the three states in order: no list, an empty list, a list with one plan. Only the
// last counts as having a plan.
TEST(PageScriptsTest, LibraryHasAPlanOnlyWhenItsPlanListHoldsOne) {
    auto fixture = PageFixture::make();
    EXPECT_FALSE(fixture.library->hasPlan());
    // Comes after hasPlan on purpose: asking the question must not make the list as getPlans does.
    EXPECT_EQ(fixture.library->findPlans(), nullptr);
    fixture.library->getPlans();
    EXPECT_FALSE(fixture.library->hasPlan());
    fixture.library->getPlans().add(std::make_shared<Plan>(u"p"));
    EXPECT_TRUE(fixture.library->hasPlan());
}

TEST(PageScriptsTest, ChapterListGroupsRunsOfNonEmptyChapters) {
    struct Case {
        std::u16string usfm;
        const char* expected;
    };
    // A run goes on while the next chapter number is one higher and closes at a gap. In the first
    // case chapters 1, 2, 3, 5 and 6 give 1 to 3 and 5 to 6. A chapter that stands alone, as 4 in
    // the second case, starts and ends at the same number, and a list may begin above 1, as with
    // 7.
    const Case cases[] = {
        {u"\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\c 2\n\\p\n\\v 1 b\n\\c 3\n\\p\n\\v 1 c\n\\c 5\n\\p\n\\v 1 d\n\\c 6\n\\p\n\\v 1 e",
         "var chapters = [ { start: 1, end: 3 }, { start: 5, end: 6 }];"},
        {u"\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\c 2\n\\p\n\\v 1 b\n\\c 4\n\\p\n\\v 1 d",
         "var chapters = [ { start: 1, end: 2 }, { start: 4, end: 4 }];"},
        {u"\\id GEN\n\\c 7\n\\p\n\\v 1 a", "var chapters = [ { start: 7, end: 7 }];"},
        // An empty last chapter does not end the run.
        {u"\\id GEN\n\\c 1\n\\p\n\\v 1 a\n\\c 2\n\\p\n\\v 1 b\n\\c 3", "var chapters = [ { start: 1, end: 2 }];"},
    };
    for (const Case& c : cases) {
        // A new fixture for each case, since every case uses the same book code and must be the
        // one book of its collection.
        auto fixture = PageFixture::make();
        auto book = fixture.addBook(pagetest::usfmText(c.usfm));
        EXPECT_EQ(chaptersLine(chapterScript(fixture, book, 1, u"TRN")), c.expected);
    }
}

TEST(PageScriptsTest, ChapterListVariablesAndBaseReference) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    const std::string nl = common::BaseWriter::NEWLINE.toUtf8();
    // The whole text is compared once here, with its line breaks, order and the blank line at the
    // end. The cases below then need to look for no more than the line that changes.
    EXPECT_EQ(chapterScript(fixture, book, 1, u"TRN"),
              nl + "// Chapters" + nl + "var chapters = [ { start: 1, end: 1 }];" + nl + "var hasIntro = false;" + nl +
                  "var baseRef  = \"TRN-01-GEN-\";" + nl + nl);
    struct Case {
        int index;
        const char16_t* abbrev;
        const char* expected;
    };
    const Case cases[] = {
        {1, u"", "var baseRef  = \"01-GEN-\";"},
        {1, u"  ", "var baseRef  = \"01-GEN-\";"},
        {12, u"TRN", "var baseRef  = \"TRN-12-GEN-\";"},
        {123, u"X", "var baseRef  = \"X-123-GEN-\";"},
        // Publication data goes into the script as one JSON string: no way out of it.
        {2, u"A\"\\</script><b>\u2028",
         "var baseRef  = \"A\\\"\\\\\\u003C/script\\u003E\\u003Cb\\u003E\\u2028-02-GEN-\";"},
    };
    for (const Case& c : cases) {
        const std::string script = chapterScript(fixture, book, c.index, c.abbrev);
        EXPECT_NE(script.find(c.expected), std::string::npos) << script;
    }
}

// Whatever the abbreviation holds, the script cannot be closed or cut by it, and the page
// reads it back unchanged.
TEST(PageScriptsTest, BaseReferenceReadsBackAsTheAbbreviation) {
    auto fixture = PageFixture::make();
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    // Holds what could end the string or the script element early: both quotes, a backslash, a
    // closing tag, a comment opening, the two Unicode line separators and a plain line break.
    const String abbrev = u"A\"'\\</script><!--\u2028\u2029\n";
    const std::string script = chapterScript(fixture, book, 2, abbrev);
    // These two searches run before node is needed, so they still check the script on a machine
    // without it. Any "</" is refused, not just the script's own closing tag.
    EXPECT_EQ(script.find("</"), std::string::npos) << script;
    EXPECT_EQ(script.find("<!--"), std::string::npos) << script;
    // Written without a line break at the end, so the output can be compared exactly. The
    // abbreviation ends in a line break itself, which a trimmed comparison would hide.
    auto result = runNode(script + "process.stdout.write(baseRef);");
    if (!result) GTEST_SKIP() << "node is not installed";
    EXPECT_EQ(result->exitCode, 0) << result->output;
    EXPECT_EQ(result->output, (abbrev + u"-02-GEN-").toUtf8());
}

TEST(PageScriptsTest, ChapterListOfABookWithAnIntroductionOrWithoutChapters) {
    auto fixture = PageFixture::make();
    // The introduction text before chapter 1 is what sets hasIntro. The book below has a title and
    // no chapter, and its list must still be a valid empty array.
    auto intro = fixture.addBook(
        pagetest::usfm({u"\\id EXO", u"\\mt Exodus", u"\\ip Introduction text", u"\\c 1", u"\\p", u"\\v 1 a"}));
    EXPECT_NE(chapterScript(fixture, intro, 2, u"T").find("var hasIntro = true;"), std::string::npos);
    auto empty = fixture.addBook(pagetest::usfm({u"\\id LEV", u"\\mt Leviticus"}));
    EXPECT_EQ(chaptersLine(chapterScript(fixture, empty, 3, u"T")), "var chapters = [];");
}

TEST(PageScriptsTest, TapScriptPutsTheHooksFirstAndTheIconAddressAsJson) {
    auto fixture = PageFixture::make();
    ScriptTestWriter writer(fixture.library, common::ExportType::APP);
    // The address has a quote and a closing tag in it, so it can come through intact only if it is
    // written as a JSON string with its angle brackets escaped.
    writer.mIcon = u"file:///a\"b</script>.png";
    const std::string script = emit(&DisplayWriter::writeJavaScriptToAddClickTextListeners, writer);
    const std::string onClick = emit(&DisplayWriter::addFunctionOnClickText, writer);
    const std::string longPress = emit(&DisplayWriter::addJsToDisableLongPressContextMenu, writer);
    const std::string nl = common::BaseWriter::NEWLINE.toUtf8();
    // Searching backwards from position 0 can match at the start alone, so this reads as "the
    // script begins with". The hooks come first, each followed by a line break.
    EXPECT_EQ(script.rfind(onClick + nl + longPress + nl, 0), 0u);
    EXPECT_NE(script.find("image.src = \"file:///a\\\"b\\u003C/script\\u003E.png\";"), std::string::npos);
    // The script's template has a placeholder for the address, and none may be left after the real
    // one is put in.
    EXPECT_EQ(script.find("@BOOKMARK_ICON_URL@"), std::string::npos);
    EXPECT_EQ(script.find("</script"), std::string::npos);
    EXPECT_EQ(writer.getJsInterfaceName(), u"JsInterface");
}

/// Every emitted script parses, including one with hostile data in it.
TEST(PageScriptsTest, EmittedScriptsAreValidJavaScript) {
    // The videos, the plan and the page flag are all set up first. Without them the optional
    // scripts would be empty, and an empty file passes a syntax check without proving anything.
    auto fixture = PageFixture::make();
    fixture.library->getVideos().add(std::make_shared<common::Video>());
    fixture.library->getPlans().add(std::make_shared<Plan>(u"p"));
    ScriptTestWriter writer(fixture.library, common::ExportType::APP);
    writer.mIcon = u"x'\"\\\u2028\u2029</script>";
    writer.setPageHasCollapsibleBlocks(true);
    auto book = fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\c 1", u"\\p", u"\\v 1 a"}));
    String chapters;
    // Called on the test writer directly, as chapterScript would make an HTML export writer. The
    // abbreviation has both quotes, a backslash, a line break and a closing tag.
    writer.writeJavaScriptForChapters(chapters, fixture.collection, book, 1, u"'\"\\\n</script>");
    const std::string scripts[] = {
        emit(&DisplayWriter::writeJavaScriptForApp, writer),
        emit(&DisplayWriter::writeJavaScriptToAddClickTextListeners, writer),
        emit(&DisplayWriter::writeJavaScriptCollapsible, writer) +
            emit(&DisplayWriter::writeJavaScriptForPlanButtons, writer),
        chapters.toUtf8(),
    };
    for (const std::string& script : scripts) {
        // The second argument asks for a syntax check, so the scripts are parsed but not run. Run
        // alone they would find no document or window in node.
        auto result = runNode(script, true);
        if (!result) GTEST_SKIP() << "node is not installed";
        EXPECT_EQ(result->exitCode, 0) << result->output << "\n" << script;
    }
}

/// A stand-in for the parts of the page's document that the scripts use.
const char* const kStandInDocument = R"JS(
var elements = {};
var order = [];
var listeners = [];
function addDiv(id, className) {
    elements[id] = { id: id, className: className, tagName: 'DIV', children: [],
        addEventListener: function(type, f) { listeners.push({ id: id, type: type }); },
        appendChild: function(child) { this.children.push(child); child.parentNode = this; },
        removeChild: function(child) { this.children.splice(this.children.indexOf(child), 1); },
        get firstChild() { return this.children.length ? this.children[0] : null; },
        setAttribute: function(name, value) { this.attributes[name] = value; }, attributes: {} };
    order.push(id);
    return elements[id];
}
var document = {
    getElementById: function(id) { return Object.prototype.hasOwnProperty.call(elements, id) ? elements[id] : null; },
    getElementsByTagName: function() { return order.map(function(id) { return elements[id]; }); },
    createElement: function(tag) {
        var e = addDiv('new-' + order.length, ''); e.tagName = tag.toUpperCase(); return e; },
    addEventListener: function(type, f) { documentListeners.push({ type: type, f: f }); }
};
var documentListeners = [];
var window = { location: '' };
)JS";

std::string runInStandIn(const std::string& script, const std::string& harness) {
    auto result = runNode(std::string(kStandInDocument) + script + harness);
    if (!result) return "SKIP";
    // Does not stop the test, since a fatal check cannot be used in a function with a return
    // value. The message carries node's error text, because runNode joins stderr to the output.
    EXPECT_EQ(result->exitCode, 0) << result->output;
    return result->output;
}

std::string tapScript(PageFixture& fixture) {
    ScriptTestWriter writer(fixture.library, common::ExportType::APP);
    return emit(&DisplayWriter::writeJavaScriptToAddClickTextListeners, writer);
}

TEST(PageScriptsTest, SelectionReachesEveryPhraseOfAVerseAndItsContinuations) {
    auto fixture = PageFixture::make();
    // Verse 5 has 30 phrases (a ... z, aa ... ad), a continuation of "5b" and of "5ab";
    // verse 12a (a verse that ends in a letter) has phrase labels 12a=a, 12a=b.
    const std::string setup = R"JS(
addDiv('4', 'txs seltxt');
addDiv('5', 'txs seltxt');
for (var i = 0; i < 30; i++) addDiv('5' + phraseLetters(i), 'txs seltxt');
addDiv('5b+1', 'txs seltxt');
addDiv('5ab+1', 'txs seltxt hlp3');
addDiv('6', 'txs seltxt');
addDiv('12a', 'txs seltxt');
addDiv('12a=a', 'txs seltxt');
addDiv('12a=b', 'txs seltxt');
)JS";
    // Selects two verses, then highlights, clears and deselects verse 5 alone. Sections 4 and 6
    // are the neighbours that must stay untouched, and 12a shows that working on one verse leaves
    // the selection of another. Continuation "5ab+1" starts with a highlight class of its own,
    // hlp3, which has to be gone after the highlighting is removed.
    const std::string harness = setup + R"JS(
selectElements('5');
selectElements('12a');
var marked = order.filter(function(id) { return elements[id].className.split(' ').indexOf('selected') >= 0; });
console.log(marked.length + ' ' + marked.slice(-6).join(','));
console.log(elements['4'].className + '|' + elements['6'].className);
highlightElements('5', 7);
removeHighlightingFromElements('5');
deselectElements('5');
console.log(elements['5ad'].className + '|' + elements['5ab+1'].className + '|' + elements['12a=b'].className);
deselectAllElements();
console.log(elements['12a=b'].className);
)JS";
    // The listener set-up runs before the divisions exist here, so it attaches nothing.
    const std::string output = runInStandIn(tapScript(fixture), harness);
    if (output == "SKIP") GTEST_SKIP() << "node is not installed";
    // The 36 are verse 5 itself, its 30 phrases and 2 continuations, which makes 33, and then 12a
    // with its 2 phrases. Phrase 29, counted from 0, is "ad". The class "selected" goes in front
    // of the others and is taken out without leaving a space.
    EXPECT_EQ(output,
              "36 5ad,5b+1,5ab+1,12a,12a=a,12a=b\n"
              "txs seltxt|txs seltxt\n"
              "txs seltxt|txs seltxt|selected txs seltxt\n"
              "txs seltxt\n");
}

TEST(PageScriptsTest, ScriptPhraseLettersAgreeWithThoseOfTheRenderingState) {
    auto fixture = PageFixture::make();
    // Letters that count on from z to aa grow longer at 26, at 702 (26 + 676) and at 18278 (702 +
    // 17576). The list has the index on both sides of each step, where a counting mistake would
    // show.
    const int indexes[] = {0, 1, 25, 26, 27, 51, 52, 675, 701, 702, 18277, 18278};
    std::string harness;
    std::string expected;
    // Both texts grow in the same loop, so line n of the script's output stands against line n of
    // the C++ result. The script must build the same ids that the rendering gave the page, or a
    // selection would miss phrases.
    for (int index : indexes) {
        harness += "console.log(phraseLetters(" + std::to_string(index) + "));\n";
        expected += DisplayWriterInfo::getPhraseLetters(index).toUtf8() + "\n";
    }
    const std::string output = runInStandIn(tapScript(fixture), harness);
    if (output == "SKIP") GTEST_SKIP() << "node is not installed";
    EXPECT_EQ(output, expected);
}

TEST(PageScriptsTest, RemoveIdSuffixesGivesTheBaseId) {
    auto fixture = PageFixture::make();
    struct Case {
        const char* id;
        const char* base;
    };
    // A continuation goes first, then the phrase letters: "5c+2" becomes "5c" and then "5". An
    // equals sign marks where the phrase label starts, so "12a=b" keeps the letter of verse 12a. A
    // verse range such as "3-4" stays whole, and so do ids that would have nothing left, "+3" and
    // "intro".
    const Case cases[] = {
        {"5", "5"},       {"5c", "5"},     {"5ab", "5"},      {"5c+2", "5"},   {"5+1", "5"},
        {"3-4", "3-4"},   {"3-4b+1", "3-4"}, {"12a=b", "12a"}, {"p2_5a", "p2"}, {"+3", "+3"},
        {"intro", "intro"}, {"s1+2", "s1"},
    };
    std::string harness;
    std::string expected;
    for (const Case& c : cases) {
        // The id goes between single quotes as it is, so a new case must not contain a quote or a
        // backslash.
        harness += std::string("console.log(removeIdSuffixes('") + c.id + "'));\n";
        expected += std::string(c.base) + "\n";
    }
    const std::string output = runInStandIn(tapScript(fixture), harness);
    if (output == "SKIP") GTEST_SKIP() << "node is not installed";
    EXPECT_EQ(output, expected);
}

// A tap that lands on the paragraph between two lines of a verse (wide line spacing) selects
// the verse of the line it lies on: the section at the caret there, when the tap lies across
// within one of its boxes and within half a line's height of it; never past its text, nor in a
// link, nor twice for a tap on the verse itself (its own listener takes that).
TEST(PageScriptsTest, ATapBetweenTwoLinesOfAVerseSelectsTheVerseOfItsLine) {
    auto fixture = PageFixture::make();
    // Half of the 40px line height is 20. The first tap, at y 132, is 8 from both boxes and within
    // them across, so it selects. At x 300 the second box has ended at 200, and the first, though
    // wide enough, ends 28 above the tap. At y 190 the tap is 26 below the last box. The location
    // is set to "unchanged" before these taps, so a single wrong selection would show.
    const std::string harness = R"JS(
var verse = addDiv('2b+1', 'txs seltxt');
verse.getClientRects = function() {
    return [{ left: 20, right: 380, top: 100, bottom: 124 }, { left: 20, right: 200, top: 140, bottom: 164 }];
};
var paragraph = addDiv('p1', 'p');
window.getComputedStyle = function() { return { lineHeight: '40px' }; };
var inVerse = { nodeType: 3, parentNode: verse };
document.caretRangeFromPoint = function() { return { startContainer: inVerse }; };
var clicks = documentListeners.filter(function(l) { return l.type === 'click'; });
var click = function(target, x, y) { clicks.forEach(function(l) { l.f({ target: target, clientX: x, clientY: y }); }); };
click(paragraph, 150, 132);
console.log(window.location + ' ' + clicks.length);
window.location = 'unchanged';
click(paragraph, 300, 152);  // past the verse's text on its second line
click(paragraph, 150, 190);  // more than half a line below it
click(verse, 150, 110);      // on the verse itself
document.caretRangeFromPoint = function() { return { startContainer: { nodeType: 3, parentNode: { tagName: 'A', className: '', parentNode: verse } } }; };
click(paragraph, 150, 132);  // at a link's letters
document.caretRangeFromPoint = function() { return null; };
click(paragraph, 150, 132);
console.log(window.location);
)JS";
    const std::string output = runInStandIn(tapScript(fixture), harness);
    if (output == "SKIP") GTEST_SKIP() << "node is not installed";
    // The id "2b+1" is sent as its base id 2, and the 1 is the number of click listeners that the
    // script put on the document.
    EXPECT_EQ(output, "SELECT-2 1\nunchanged\n");
}

TEST(PageScriptsTest, TapOnSelectableTextSendsTheBaseIdOfItsSection) {
    auto fixture = PageFixture::make();
    // A tap on an inner element climbs through its parents to the selectable section and sends 7
    // for "7c+1". The class decides the message: the harness marks the section as selected before
    // the second tap, which then asks to deselect. A link met on the way up ends the search, so
    // that the link can do its own work, and so does running out of parents.
    const std::string harness = R"JS(
var section = addDiv('7c+1', 'txs seltxt');
var inner = { tagName: 'SPAN', className: 'wj', parentNode: section };
onClickText({ target: inner });
console.log(window.location);
section.className = 'selected txs seltxt';
onClickText({ target: inner });
console.log(window.location);
window.location = 'unchanged';
var link = { tagName: 'A', className: '', parentNode: section };
onClickText({ target: { tagName: 'SPAN', className: '', parentNode: link } });
onClickText({ target: { tagName: 'SPAN', className: '', parentNode: null } });
console.log(window.location);
)JS";
    const std::string output = runInStandIn(tapScript(fixture), harness);
    if (output == "SKIP") GTEST_SKIP() << "node is not installed";
    EXPECT_EQ(output, "SELECT-7\nDESELECT-7\nunchanged\n");
}

TEST(PageScriptsTest, TextSelectionReportsItsRoundedPositionAndTheContextMenuIsSuppressed) {
    auto fixture = PageFixture::make();
    const std::string longPress = emit(&DisplayWriter::addJsToDisableLongPressContextMenu, *fixture.writer());
    const std::string recordListeners = "var handlers = {};\n"
                                        "document.addEventListener = function(type, f) { handlers[type] = f; };\n";
    // The position 10.6, 20.2 is rounded to 11 and 20. A selection with no text and one with no
    // range must both send nothing; in a real page, asking for the first range when there is none
    // throws an error.
    const std::string harness = R"JS(
var prevented = false;
handlers['contextmenu']({ preventDefault: function() { prevented = true; } });
console.log(prevented);
var selection = { rangeCount: 1, text: 'In the beginning',
    toString: function() { return this.text; },
    getRangeAt: function() { return { getBoundingClientRect: function() { return { left: 10.6, top: 20.2 }; } }; } };
window.getSelection = function() { return selection; };
handlers['selectionchange']();
console.log(window.location);
window.location = 'unchanged';
selection.text = '';
handlers['selectionchange']();
selection.text = 'x'; selection.rangeCount = 0;
handlers['selectionchange']();
console.log(window.location);
)JS";
    const std::string output = runInStandIn(recordListeners + longPress, harness);
    if (output == "SKIP") GTEST_SKIP() << "node is not installed";
    EXPECT_EQ(output, "true\nTEXT-SELECTED-11,20\nunchanged\n");
}

TEST(PageScriptsTest, CollapsibleButtonsToggleTheirBlockAndPlanButtonsNavigateToTheNearestId) {
    auto fixture = PageFixture::make();
    fixture.library->getPlans().add(std::make_shared<Plan>(u"p"));
    ScriptTestWriter writer(fixture.library, common::ExportType::APP);
    writer.setPageHasCollapsibleBlocks(true);
    // The two scripts are joined and run as one, as both look up their buttons by class while they
    // run.
    const std::string closing = emit(&DisplayWriter::writeJavaScriptCollapsible, writer) +
                                emit(&DisplayWriter::writeJavaScriptForPlanButtons, writer);
    // Buttons by class, each with its click listener kept for the test to call.
    const std::string setup = R"JS(
var content = { style: { maxHeight: '' }, scrollHeight: 120 };
var classes = [];
var collapsible = { classList: { toggle: function(c) { classes.push(c); } }, nextElementSibling: content,
    addEventListener: function(type, f) { this.click = f; } };
var planBlock = { id: 'PLAN-next', parentNode: null };
var planButton = { id: '', parentNode: planBlock, addEventListener: function(type, f) { this.click = f; } };
var hidden = { style: {} };
document.getElementsByClassName = function(name) {
    return name === 'collapsible-button' ? [collapsible] : name === 'plan-progress-button' ? [planButton] : [];
};
document.getElementById = function(id) { return id === 'plan-progress' ? hidden : null; };
)JS";
    // The first click opens the block by setting its height to the content's 120 plus "px", and
    // the second sets it back to null. Each click is called with the button as "this". The plan
    // tap begins on an element without an id, passes the button, which has none either, and takes
    // "PLAN-next" from the block around it.
    const std::string harness = R"JS(
collapsible.click.call(collapsible);
console.log(classes.join(',') + ' ' + content.style.maxHeight);
collapsible.click.call(collapsible);
console.log(classes.join(',') + ' ' + content.style.maxHeight);
planButton.click({ target: { id: '', parentNode: planButton } });
console.log(window.location);
hidePlanProgressBlock();
console.log(hidden.style.display);
)JS";
    // The buttons go in ahead of the scripts, which attach their listeners at once and would find
    // nothing to attach to if the order were reversed.
    const std::string output = runInStandIn(setup + closing, harness);
    if (output == "SKIP") GTEST_SKIP() << "node is not installed";
    EXPECT_EQ(output, "active 120px\nactive,active null\nPLAN-next\nnone\n");
}

TEST(PageScriptsTest, FadeTimerAlwaysStopsAndEndsOnTheFinalColour) {
    auto fixture = PageFixture::make();
    // The times include zero, a negative number and a text that is no number. With each of them
    // the timer has to be cleared, or the loop would give up at 1000 and print "never".
    const std::string fade = emit(&DisplayWriter::writeJavaScriptFadeFunction, *fixture.writer());
    // A stand-in timer that runs the callback until it is cleared (at most 1000 times).
    const std::string harness = R"JS(
function run(time) {
    var cleared = false, ticks = 0, callback = null;
    global.setInterval = function(f) { callback = f; return 1; };
    global.clearInterval = function() { cleared = true; };
    var element = { style: {} };
    fade(element, [255, 255, 0], [255, 255, 255], 'white', time);
    while (!cleared && ticks < 1000) { callback(); ticks++; }
    console.log(time + ':' + (cleared ? ticks : 'never') + ':' + element.style.backgroundColor);
}
[500, 75, 0, 20, -50, 'x'].forEach(run);
)JS";
    auto result = runNode(fade + harness);
    if (!result) GTEST_SKIP() << "node is not installed";
    // 500 takes 10 ticks and 75 takes 2, as steps of 50 rounded up would give. The times that make
    // no sense end after one tick, and every run finishes on the final colour itself, not on a
    // mixed one near it.
    EXPECT_EQ(result->output, "500:10:white\n75:2:white\n0:1:white\n20:1:white\n-50:1:white\nx:1:white\n");
}

TEST(PageScriptsTest, OnlineVideoPlaysOnlyHttpsAddressesInASandboxedFrame) {
    auto fixture = PageFixture::make();
    const std::string videos = emit(&DisplayWriter::writeJavaScriptVideoFunctions, *fixture.writer());
    // The frame is built as an element, so an address is never read as markup.
    EXPECT_EQ(videos.find("innerHTML"), std::string::npos);
    // The four refused addresses come first, because the box must still be empty after each: an
    // accepted one earlier would leave its frame there to be read again. The leading space is
    // refused, while capitals in the scheme are accepted and kept as given. The last call names a
    // box that does not exist; an error there would end node with a failure code and add its text
    // to the output.
    const std::string harness = R"JS(
var box = addDiv('v1', 'video-container');
['javascript:alert(1)', 'http://example.org/v', ' https://x', 'data:text/html,x', 'HTTPS://example.org/embed/1']
    .forEach(function(url) {
        playOnlineVideo('v1', url);
        var frame = box.children[0];
        console.log(frame ? frame.tagName + ' ' + frame.src + ' ' + frame.attributes.sandbox + ' '
            + frame.attributes.referrerpolicy : 'none');
    });
resetVideo('v1', '');
console.log(box.children.length);
playOnlineVideo('missing', 'https://example.org/embed/1');
)JS";
    const std::string output = runInStandIn(videos, harness);
    if (output == "SKIP") GTEST_SKIP() << "node is not installed";
    EXPECT_EQ(output,
              "none\nnone\nnone\nnone\n"
              "IFRAME HTTPS://example.org/embed/1 allow-scripts allow-same-origin allow-presentation "
              "strict-origin-when-cross-origin\n"
              "0\n");
}

} // namespace
} // namespace rizezivor
