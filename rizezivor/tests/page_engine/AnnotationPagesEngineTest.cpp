// The annotation list, note and history pages in the real web engine: taps send the link codes
// the app answers (one navigation per tap; Enter on a list entry too), the drop-down menus open and close, their
// links are reached by the arrows, the app can hide a deleted entry, a list is one keyboard stop that the
// keys move over with the view following, and the scripts run without errors.

#include "common/tests/writer/engine/EngineTestBase.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/tests/pagesupport/PageTestSupport.h"
#include "rizezivor/writer/AnnotationsDisplayWriter.h"
#include "rizezivor/writer/HistoryDisplayWriter.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace rizezivor {
namespace {

using common::String;
using common::testing::PageProbe;
using common::testing::PageProbeRun;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class AnnotationPagesEngineTest : public common::testing::EngineTestBase {
protected:
    void SetUp() override {
        EngineTestBase::SetUp();
        if (IsSkipped()) return;
        fixture = pagetest::PageFixture::make();
        fixture.addBook(pagetest::usfm({u"\\id GEN", u"\\h Genesis", u"\\c 1", u"\\v 1 In the beginning"}));
        fixture.library->getConfig().getFeatures().setBooleanValue(u"annotation-share", true);
        strings.emplace(*fixture.library);
    }

    std::shared_ptr<Annotation> make(const AnnotationType& type, const char16_t* text) {
        auto annotation = std::make_shared<Annotation>(type);
        annotation->setReference(std::make_shared<Reference>(String(u"C01|GEN.1.1")));
        annotation->setText(String(text));
        annotation->setTitle(u"title");
        annotation->setDateModified(Annotation::dateFromString(u"2024-03-05 07:09:00"));
        return annotation;
    }

    pagetest::PageFixture fixture;
    std::optional<pagetest::InstalledStrings> strings;
};

/// The class attribute of the element.
std::string classOf(const char* selector) { return std::string("document.querySelector(\"") + selector + "\").className"; }

TEST_F(AnnotationPagesEngineTest, TapsMenusAndHiddenEntries) {
    auto list = std::make_shared<Annotations>();
    auto highlight = make(AnnotationType::HIGHLIGHT, u"highlighted");
    highlight->setColor(u"2");
    list->add(highlight);
    list->add(make(AnnotationType::NOTE, u"a note"));
    list->add(make(AnnotationType::BOOKMARK, u"marked"));
    AnnotationsDisplayWriter writer(fixture.library);

    PageProbe probe;
    const int listPage = probe.load(writer.getHtmlForAnnotations(list, AnnotationType::NOTE));
    probe.tap("[id='0'] .annotation-item-text");
    probe.tap("[id='1'] .annotation-item-reference");
    probe.tap("[id='2'] .annotation-item-title");
    probe.waitForNavigations(3);
    // Enter on an entry that has the keyboard opens it, as a tap does; one inside it is not its.
    const int focusable = probe.eval(
        "Array.prototype.map.call(document.querySelectorAll('.annotation-item-block'), function(e) { return e.tabIndex; }).join(',')");
    probe.eval("document.querySelector(\"[id='0'] .annotation-item-text\").dispatchEvent("
               "new KeyboardEvent('keydown', {key: 'Enter', bubbles: true})); 'sent'");
    probe.eval("var entry = document.getElementById('1'); entry.focus(); "
               "entry.dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', bubbles: true})); 'sent'");
    probe.waitForNavigations(4);
    probe.tap("[id='0'] .annotation-item-date");  // no listener there: nothing
    probe.click("[id='2'] .dropbtn-image");
    const int opened = probe.eval(classOf("#menu-2"));
    probe.click("[id='2'] .dropbtn");
    const int closedAgain = probe.eval(classOf("#menu-2"));
    probe.click("[id='1'] .dropbtn");
    probe.click("body");
    const int closedByTapElsewhere = probe.eval(classOf("#menu-1"));
    probe.click("[id='1'] .dropbtn");
    // Each menu, made when it first opens, holds its own entry's codes: Edit for the note only.
    const char* hrefs = "Array.prototype.map.call(document.querySelectorAll('#menu-%s a'), "
                        "function(a) { return a.getAttribute('href') + '=' + a.textContent; }).join(' ')";
    auto linksOf = [&](const char* n) {
        std::string script(hrefs);
        script.replace(script.find("%s"), 2, n);
        return probe.eval(script);
    };
    const int noteLinks = linksOf("1");
    const int bookmarkLinks = linksOf("2");
    const int menusInPage = probe.eval("String(document.querySelectorAll('.dropdown-content').length)");
    // Opened, a menu has the keyboard on its first link; the arrows, Home and End move over its
    // links, round at the ends; Escape closes it and gives the keyboard back to its button.
    const char* keyboard = "(function() { var e = document.activeElement; var b = document.querySelector(\"[id='1'] .dropbtn\");"
                           " return (e.getAttribute('href') || e.className) + ' ' + b.getAttribute('aria-expanded'); })()";
    const int onOpening = probe.eval(keyboard);
    std::vector<int> moves;
    for (const char* key : {"ArrowDown", "ArrowDown", "ArrowDown", "ArrowDown", "ArrowUp", "End", "Home", "Escape"}) {
        probe.eval(std::string("document.activeElement.dispatchEvent(new KeyboardEvent('keydown', {key: '") + key +
                   "', bubbles: true})); 'sent'");
        moves.push_back(probe.eval(keyboard));
    }
    const int closedByEscape = probe.eval(classOf("#menu-1"));
    const int noneOpen = probe.eval("String(closeEntryMenu())");
    probe.click("[id='1'] .dropbtn");
    probe.tap("#menu-1 a[href='D-1']");
    probe.waitForNavigations(5);
    probe.idle(200);
    // The deleted entry had the keyboard (its button, once a link was taken): the next one takes it.
    const int afterLink = probe.eval("document.activeElement.className + ' ' + document.getElementById('menu-1').className");
    const int hidden = probe.eval("hideAnnotation(1); getComputedStyle(document.getElementById('1')).display");
    const int keyboardAfterHiding = probe.eval("document.activeElement.id");
    const int others = probe.eval("getComputedStyle(document.getElementById('0')).display");
    const int missing = probe.eval("hideAnnotation('no such entry'); 'ok'");

    const int notePage = probe.load(writer.getHtmlForNote(*list->get(1)));
    probe.tap("a[href='A-0']");
    probe.waitForNavigations(1);

    History history;
    history.addItem(History::getDateFromString(u"2024-03-05 07:09:00"),
                    std::make_shared<Reference>(String(u"C01|GEN.1.1")));
    history.addItem(History::getDateFromString(u"2024-03-05 07:10:00"), std::make_shared<Reference>(String(u"C01|GEN.1")));
    HistoryDisplayWriter historyWriter(fixture.library);
    const int historyPage = probe.load(historyWriter.getHtmlForHistory(history));
    probe.tap("[id='0'] .history-item-date");
    probe.waitForNavigations(1);
    probe.idle(300);
    probe.tap("[id='1'] .history-item-reference");
    probe.waitForNavigations(2);
    probe.idle(300);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_THAT(run.getCodesOfPage(listPage), ElementsAre("I-0", "I-1", "I-2", "I-1", "D-1")) << run.describe();
    EXPECT_EQ(run.getValue(focusable).find("0"), run.getValue(focusable).rfind("0")) << "one entry is the list's stop";
    EXPECT_EQ(run.getValue(opened), "dropdown-content show");
    EXPECT_EQ(run.getValue(closedAgain), "dropdown-content");
    EXPECT_EQ(run.getValue(closedByTapElsewhere), "dropdown-content");
    EXPECT_EQ(run.getValue(noteLinks), "I-1=View S-1=Share E-1=Edit D-1=Delete") << "Share and Delete where the other menus have them";
    EXPECT_EQ(run.getValue(bookmarkLinks), "I-2=View S-2=Share D-2=Delete");
    EXPECT_EQ(run.getValue(menusInPage), "2") << "opened twice, entry 1's menu is still one";
    EXPECT_EQ(run.getValue(onOpening), "I-1 true") << "the first link has the keyboard, the button says the menu is open";
    std::vector<std::string> moved;
    for (int move : moves) moved.push_back(run.getValue(move));
    EXPECT_THAT(moved, ElementsAre("S-1 true", "E-1 true", "D-1 true", "I-1 true", "D-1 true", "D-1 true", "I-1 true",
                                   "dropbtn false"));
    EXPECT_EQ(run.getValue(closedByEscape), "dropdown-content");
    EXPECT_EQ(run.getValue(noneOpen), "false") << "nothing to close: the app's Escape leaves the list";
    EXPECT_EQ(run.getValue(afterLink), "dropbtn dropdown-content") << "a link taken closes the menu, its button has the keyboard";
    EXPECT_EQ(run.getValue(keyboardAfterHiding), "2");
    EXPECT_EQ(run.getValue(hidden), "none");
    EXPECT_EQ(run.getValue(others), "block");
    EXPECT_EQ(run.getValue(missing), "ok");
    EXPECT_THAT(run.getCodesOfPage(notePage), ElementsAre("A-0")) << run.describe();
    // A tap on the date line runs two listeners and makes one navigation.
    EXPECT_THAT(run.getCodesOfPage(historyPage), ElementsAre("I-0", "I-1")) << run.describe();
}

/// A script that presses `key` (with Ctrl or Shift when named so: "Ctrl+End") on what has the
/// keyboard, as the page's own listener hears it: then the id of the entry that has the keyboard,
/// and whether it is wholly in view.
std::string listKey(const std::string& key) {
    const bool control = key.rfind("Ctrl+", 0) == 0, shift = key.rfind("Shift+", 0) == 0;
    const std::string name = control ? key.substr(5) : shift ? key.substr(6) : key;
    return "(function () { var t = document.activeElement || document.body; t.dispatchEvent(new KeyboardEvent('keydown', {"
           " key: '" + name + "', ctrlKey: " + (control ? "true" : "false") + ", shiftKey: " + (shift ? "true" : "false") +
           ", bubbles: true, cancelable: true })); var e = document.activeElement, b = e.getBoundingClientRect();"
           " return (e.id || e.getAttribute('href') || e.tagName) + (b.top >= 0 && b.bottom <= window.innerHeight ? ' shown' : ' hidden'); })()";
}

TEST_F(AnnotationPagesEngineTest, AListIsOneKeyboardStopThatTheKeysMoveOverWithTheView) {
    auto list = std::make_shared<Annotations>();
    for (int i = 0; i < 60; ++i) list->add(make(AnnotationType::BOOKMARK, u"marked"));
    AnnotationsDisplayWriter writer(fixture.library);
    const String page = writer.getHtmlForAnnotations(list, AnnotationType::BOOKMARK);

    PageProbe probe;
    const int opened = probe.load(page);
    const int stops = probe.eval("Array.prototype.map.call(document.querySelectorAll('[tabindex=\"0\"]'), function (e) {"
                                 " return (e.closest('[id]') || e).id + ' ' + e.tagName; }).join(',')");
    // From the page itself (the keyboard on no entry), End goes to the last entry, in view.
    const int end = probe.eval(listKey("End"));
    const int up = probe.eval(listKey("ArrowUp"));
    const int home = probe.eval(listKey("Ctrl+Home"));
    const int pastTop = probe.eval(listKey("ArrowUp"));
    const int down = probe.eval(listKey("ArrowDown"));
    const int pageDown = probe.eval(listKey("PageDown"));
    const int pageDownAgain = probe.eval(listKey("PageDown"));
    const int pageUp = probe.eval(listKey("PageUp"));
    const int last = probe.eval(listKey("Ctrl+End"));
    const int pastEnd = probe.eval(listKey("ArrowDown"));
    const int moved = probe.eval("Array.prototype.filter.call(document.querySelectorAll('[tabindex=\"0\"]'), function (e) {"
                                 " return true; }).map(function (e) { return (e.closest('[id]') || e).id; }).join(',')");
    // The menu key opens the entry's menu; Escape gives the keyboard back to its button.
    const int menu = probe.eval(listKey("Shift+F10") + " + ' ' + document.getElementById('menu-59').className");
    probe.eval("closeEntryMenu(); document.getElementById('59').focus(); 'ok'");
    // A deleted entry that held the stop, the keyboard elsewhere, leaves it to its neighbour.
    const int afterHiding = probe.eval("document.activeElement.blur(); hideAnnotation(59);"
                                       " document.querySelector('.annotation-item-block[tabindex=\"0\"]').id");
    // Scrolled by the wheel to the middle, the keyboard on no entry: a step lands on the entry in view.
    const int inView = probe.eval("window.scrollTo(0, document.body.scrollHeight / 2); " + listKey("ArrowDown"));
    const int enter = probe.eval(listKey("Enter"));
    probe.waitForNavigations(1);
    PageProbeRun run = probe.run();

    ASSERT_TRUE(run.isDone()) << run.describe();
    EXPECT_THAT(run.getPageErrors(), IsEmpty()) << run.describe();
    EXPECT_EQ(run.getValue(stops), "0 DIV,0 BUTTON") << "one entry and its menu button are stops, no other";
    EXPECT_EQ(run.getValue(end), "59 shown");
    EXPECT_EQ(run.getValue(up), "58 shown");
    EXPECT_EQ(run.getValue(home), "0 shown");
    EXPECT_EQ(run.getValue(pastTop), "0 shown");
    EXPECT_EQ(run.getValue(down), "1 shown");
    const std::string first = run.getValue(pageDown), second = run.getValue(pageDownAgain);
    EXPECT_EQ(first.substr(first.find(' ')), " shown") << first;
    EXPECT_GT(std::atoi(first.c_str()), 3) << "Page Down moves a screen, not an entry";
    EXPECT_GT(std::atoi(second.c_str()), std::atoi(first.c_str()) + 2) << second;
    EXPECT_EQ(run.getValue(pageUp), first) << "Page Up comes back a screen";
    EXPECT_EQ(run.getValue(last), "59 shown");
    EXPECT_EQ(run.getValue(pastEnd), "59 shown");
    EXPECT_EQ(run.getValue(moved), "59,59") << "the stop went with the keyboard";
    EXPECT_EQ(run.getValue(menu), "I-59 shown dropdown-content show");
    EXPECT_EQ(run.getValue(afterHiding), "58");
    const std::string middle = run.getValue(inView);
    EXPECT_EQ(middle.substr(middle.find(' ')), " shown") << middle;
    EXPECT_GT(std::atoi(middle.c_str()), 10) << middle;
    EXPECT_THAT(run.getCodesOfPage(opened), ElementsAre("I-" + middle.substr(0, middle.find(' ')))) << run.describe();
    (void)enter;
}

} // namespace
} // namespace rizezivor
