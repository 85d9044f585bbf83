// A web pane over a fake web view: its closed navigation, the link dispatch of tapped links,
// its message handlers and measurements, its appearance, and its page following the changes
// of its chapter's annotations.
#include "WebPaneFixture.h"
#include "../support/LogLines.h"

#include "context/Constants.h"
#include "interfaces/SceneDelegate.h"
#include "screenkit/NavigationGuard.h"
#include "webpanes/PaneMessageBridge.h"
#include "platform/core/NotificationCenter.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/misc/ElementPositions.h"
#include "webpanes/PaneLinkKeys.h"
#include "webpanes/PaneVerseKeys.h"

namespace {

using common::String;
using platform::NavigationDecision;
using platform::NavigationRequest;
using platform::NavigationType;

// Drives a pane through a fake web view. The tests play the engine's part by asking for
// navigations, posting messages and ending loads, then read the outcome from what was recorded:
// the view's loads and scripts, the calls on the page and the addresses opened on the desktop. The
// fixture has already built a pane when a test begins. Reloads go through the queue, so a test
// runs the pending work before it counts loads.
class WebPaneTest : public testsupport::WebPaneFixture {};

TEST_F(WebPaneTest, PagesLoadWithTheServerAsBaseWhileItRuns) {
    ASSERT_EQ(view().loads().size(), 1u);
    EXPECT_EQ(view().loads()[0].location, String(u"http://127.0.0.1:8123/"));
    EXPECT_FALSE(view().loads()[0].content.isEmpty());
    // The base address is worked out at each call, not kept from the first load: with the server's
    // address gone, the same pane answers with a file address.
    serverReader->server = String::null();
    EXPECT_TRUE(pane->baseAddress().startsWith(u"file:///")) << "else the assets folder";
    EXPECT_TRUE(pane->chapterToDisplay) << "the chapter is prepared before the page is built";
    // The error forwarding, the pane's page functions, the keyboard's way to select verses and
    // the place of a link the keyboard activates.
    ASSERT_EQ(view().userScripts().size(), 4u);
    // The scripts are checked by their position, so a script inserted before the last one shifts
    // the indices below. The one at index 1, the page functions, is counted but not compared.
    EXPECT_EQ(view().userScripts()[0], app::WebPaneViewController::errorForwardingScript());
    EXPECT_EQ(view().userScriptTimes()[0], platform::UserScriptTime::DocumentEnd) << "once the document is parsed";
    EXPECT_EQ(view().userScripts()[2], app::paneVerseKeysScript());
    EXPECT_EQ(view().userScripts()[3], app::paneLinkKeysScript());
}

TEST_F(WebPaneTest, NavigationIsClosed) {
    struct Case {
        const char16_t* address;
        NavigationType type;
        bool mainFrame;
        NavigationDecision decision;
    };
    // The page has to be loaded first: the first row asks for the page's own address again, and it
    // is refused only because the pane's own load has already used its single pass.
    loadPage();
    const Case cases[] = {
        {u"http://127.0.0.1:8123/", NavigationType::Other, true, NavigationDecision::Cancel},  // own load is allowed once
        {u"http://127.0.0.1:8123/#v12", NavigationType::Other, true, NavigationDecision::Allow},
        {u"http://127.0.0.1:8123/#v12", NavigationType::LinkActivated, true, NavigationDecision::Allow},
        {u"https://www.youtube.com/embed/abc", NavigationType::Other, true, NavigationDecision::Allow},
        {u"https://player.vimeo.com/video/123", NavigationType::Other, true, NavigationDecision::Allow},
        {u"http://www.youtube.com/embed/abc", NavigationType::Other, true, NavigationDecision::Cancel},
        {u"https://www.youtube.com.evil.example/embed/abc", NavigationType::Other, true, NavigationDecision::Cancel},
        {u"https://evil.example/", NavigationType::Other, true, NavigationDecision::Cancel},
        {u"file:///etc/passwd", NavigationType::Other, true, NavigationDecision::Cancel},
        {u"https://evil.example/steal", NavigationType::FormSubmitted, true, NavigationDecision::Cancel},
        {u"https://evil.example/steal", NavigationType::FormResubmitted, true, NavigationDecision::Cancel},
        {u"http://127.0.0.1:8123/", NavigationType::Reload, true, NavigationDecision::Cancel},
        {u"http://127.0.0.1:8123/", NavigationType::BackForward, true, NavigationDecision::Cancel},
        {u"https://evil.example/", NavigationType::LinkActivated, false, NavigationDecision::Cancel},  // new window
    };
    for (const Case& c : cases) {
        // The type is part of the trace because an address can stand in several rows: the one
        // ending in #v12 comes once as Other and once as LinkActivated.
        SCOPED_TRACE(String(c.address).toUtf8() + " " + std::to_string(static_cast<int>(c.type)));
        EXPECT_EQ(view().navigate(NavigationRequest{c.address, c.mainFrame, false, c.type}), c.decision);
    }
    // The list is not cleared between rows, so this covers the whole table. That includes the last
    // row, a tapped outside link which is not for the main frame: it is refused and not handed to
    // the desktop either.
    EXPECT_TRUE(opened.empty()) << "nothing but tapped links goes to the desktop";
}

TEST_F(WebPaneTest, TappedOutsideAddressesGoToTheDesktopAndLocalOnesNever) {
    loadPage();
    struct Case {
        const char16_t* address;
        // The address expected on the desktop, or null when the tap must open nothing.
        const char* opened;
    };
    const Case cases[] = {
        {u"https://example.org/page", "https://example.org/page"},
        {u"mailto:someone@example.org", "mailto:someone@example.org"},
        {u"tel:+4412345", "tel:+4412345"},
        {u"http://127.0.0.1.evil.example:8123/F-1", "http://127.0.0.1.evil.example:8123/F-1"},  // not the server
        {u"http://127.0.0.1:8123.evil.example/F-1", nullptr},  // no valid port: the engine reads no address
        {u"http://127.0.0.1:8123/F-9999", nullptr},    // the server's own: an app link
        {u"http://evil.example\\@127.0.0.1:8123/", nullptr},  // read otherwise by the engine: refused
        {u"file:///etc/passwd", nullptr},
        {u"x-custom:open", nullptr},
        {u"HTTP://example.org/", nullptr},              // capitalised schemes are not web links
        {u"javascript:alert(1)", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(String(c.address).toUtf8());
        opened.clear();
        // The pane itself never follows a tapped address in this table, whether or not the desktop
        // gets it, so the decision is the same for each row and only the opened list tells them
        // apart.
        EXPECT_EQ(tap(c.address), NavigationDecision::Cancel);
        // Comparing the whole list also catches an address opened twice or altered on the way. The
        // row with 127.0.0.1.evil.example expects its address here although its path looks like a
        // link code, because its host is not the server's.
        EXPECT_EQ(opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    }
}

TEST_F(WebPaneTest, TappedLinkCodesOpenPopupsWithThePanesSegue) {
    loadPage();
    // Makes the pane's book the collection's current one, so that the chapter fetched next, whose
    // notes F-1 needs, comes from the book the pane shows.
    collection->updateCurrentBook(pane->getBook());
    auto chapter = collection->getCurrentChapterOrIntroduction();
    ASSERT_TRUE(chapter);
    ASSERT_GT(chapter->getLinks().getFootnotes().size(), 0) << "the sample chapter has notes";
    EXPECT_EQ(tap(u"http://127.0.0.1:8123/F-1"), NavigationDecision::Cancel);
    ASSERT_EQ(page->calls.size(), 2u);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // the prefix; the text after "info " is left open.
    EXPECT_EQ(page->calls[0].rfind("info ", 0), 0u);
    EXPECT_EQ(page->calls[1], "segue Annotation");

    page->calls.clear();
    // A pane made with false asks for another segue, AnnotationPane2. It is a new pane, so its
    // page has to be loaded before a link in it can be tapped.
    pane = makePane(false);
    loadPage();
    tap(u"http://127.0.0.1:8123/F-1");
    ASSERT_FALSE(page->calls.empty());
    EXPECT_EQ(page->calls.back(), "segue AnnotationPane2");

    page->calls.clear();
    LogLines log;
    EXPECT_EQ(tap(u"http://127.0.0.1:8123/PLAN-next"), NavigationDecision::Cancel);
    EXPECT_TRUE(log.anyContains("PLAN RECEIVED PLAN-next"));
    EXPECT_EQ(tap(u"http://127.0.0.1:8123/F-99999"), NavigationDecision::Cancel) << "an unknown code does nothing";
    // The calls were last cleared before the PLAN tap, so this covers both taps above: the plan
    // code leaves only its log line, and the unknown note leaves no call on the page.
    EXPECT_TRUE(page->calls.empty());
    pane->bookCollection = nullptr;
    EXPECT_EQ(tap(u"http://127.0.0.1:8123/F-1"), NavigationDecision::Cancel);
    EXPECT_TRUE(page->calls.empty()) << "without a collection nothing is looked up";
}

TEST_F(WebPaneTest, PageScriptsSelectVersesButNeverPressPlanButtons) {
    loadPage();
    LogLines log;
    // Type Other stands for a navigation the page's scripts start, as opposed to a tap. The
    // navigation is cancelled, yet its code is still carried out: SELECT-4 reaches the page as
    // "add 4".
    EXPECT_EQ(view().navigate(NavigationRequest{u"http://127.0.0.1:8123/SELECT-4", true, false, NavigationType::Other}),
              NavigationDecision::Cancel);
    EXPECT_EQ(view().navigate(NavigationRequest{u"http://127.0.0.1:8123/PLAN-next", true, false, NavigationType::Other}),
              NavigationDecision::Cancel);
    // The full list is compared, so PLAN-next must not have added a call of its own. The same
    // code, when tapped, does write the log line that is ruled out below.
    EXPECT_EQ(page->calls, std::vector<std::string>{"add 4"});
    EXPECT_FALSE(log.anyContains("PLAN RECEIVED"));
}

TEST_F(WebPaneTest, HandlersRegisterAndRemoveOnce) {
    // The handlers are already in place when the test starts, which makes the add that follows a
    // second one. It must neither fail nor leave anything behind that a single removal would miss.
    for (const auto& name : app::PaneMessageBridge::handlerNames()) EXPECT_TRUE(view().hasMessageHandler(name));
    pane->addContentControllerHandlers();
    EXPECT_TRUE(pane->contentControllerLoaded());
    pane->removeContentControllerHandlers();
    pane->removeContentControllerHandlers();
    EXPECT_FALSE(pane->contentControllerLoaded());
    for (const auto& name : app::PaneMessageBridge::handlerNames()) EXPECT_FALSE(view().hasMessageHandler(name));
    // The fake answers false when no handler has the given name, so the result of posting tells
    // whether the message was delivered at all, not whether its body was accepted.
    EXPECT_FALSE(view().postMessage(u"returnElementBottom", u"5"));
    pane->addContentControllerHandlers();
    EXPECT_TRUE(view().postMessage(u"returnElementBottom", u"1234"));
    EXPECT_EQ(pane->lastVerseBottom, 1234);
    // The body is JSON, so the inner quotes make it a string rather than the number 77. It is
    // delivered, hence true, but the stored 1234 stays.
    EXPECT_TRUE(view().postMessage(u"returnElementBottom", u"\"77\""));
    EXPECT_EQ(pane->lastVerseBottom, 1234) << "a text body changes nothing";
    // The body is a JSON string whose text is itself JSON, so it has to be unpacked twice before
    // messageType and params can be read.
    view().postMessage(u"receiveMessage", u"\"{\\\"messageType\\\":\\\"reportBookProperties\\\",\\\"params\\\":{\\\"landscape\\\":true}}\"");
    // Here the verse arrives as text and is accepted, unlike the element bottom above, which has
    // to be a number.
    view().postMessage(u"addSelectedText", u"\"7\"");
    EXPECT_EQ(page->calls, (std::vector<std::string>{"orientation landscape rotate", "add 7"}));
}

TEST_F(WebPaneTest, AHeadingPostedTwiceInOneMeasurementIsFiledOnce) {
    loadPage();
    auto book = pane->getBook();
    ASSERT_TRUE(book);
    // Begins a measurement. Headings posted from here on belong to it, and an id counts as a
    // duplicate only until the next call.
    pane->updateSectionHeadings();
    view().postMessage(u"addSectionHeadingPosition", u"{\"id\":\"s1\",\"yTop\":5}");
    view().postMessage(u"addSectionHeadingPosition", u"{\"id\":\"s1\",\"yTop\":5}");
    view().postMessage(u"addSectionHeadingPosition", u"{\"id\":\"s2\",\"yTop\":90}");
    ASSERT_TRUE(book->getSectionHeadingPositions());
    // Three posts leave two entries, as s1 came twice.
    EXPECT_EQ(book->getSectionHeadingPositions()->size(), 2);
    pane->updateSectionHeadings();
    view().postMessage(u"addSectionHeadingPosition", u"{\"id\":\"s1\",\"yTop\":7}");
    // Reading 7 instead of the earlier 5 shows that the id s1, filed in the previous measurement,
    // no longer blocks a new position.
    EXPECT_EQ(book->getSectionHeadingPositions()->getPositionOfElement(u"s1"), 7) << "a new measurement files it again";
}

TEST_F(WebPaneTest, AppearanceObservesOnceAndReloadsOnlyWhileShown) {
    pane->viewWillAppear(false);
    queue().runPending();
    EXPECT_EQ(view().loads().size(), 1u) << "the first load is still on its way: no second one";
    pane->viewWillDisappear(false);
    loadPage();
    // Appearing, disappearing and appearing again would leave two observations if the
    // disappearance failed to end the first; the single notification below would then bring more
    // than one reload.
    pane->viewWillAppear(false);
    pane->viewWillDisappear(false);
    pane->viewWillAppear(false);
    EXPECT_TRUE(pane->isObserving());
    EXPECT_TRUE(pane->contentControllerLoaded());
    const std::size_t before = view().loads().size();
    platform::NotificationCenter::defaultCenter().post(String(app::SceneDelegate::RELOAD_WEB_PANES));
    queue().runPending();
    EXPECT_EQ(view().loads().size(), before + 1) << "one reload, not one per observation";

    page->inTransition = true;
    // The load is finished first, so that a load still on its way cannot be what holds back the
    // reload: the pager's movement is the only reason left.
    view().finishLoad();
    pane->reloadHtml();
    queue().runPending();
    EXPECT_EQ(view().loads().size(), before + 1) << "not while the pager moves";
    page->inTransition = false;

    pane->viewWillDisappear(false);
    EXPECT_FALSE(pane->isObserving());
    EXPECT_FALSE(pane->contentControllerLoaded());
    platform::NotificationCenter::defaultCenter().post(String(app::SceneDelegate::RELOAD_WEB_PANES));
    queue().runPending();
    EXPECT_EQ(view().loads().size(), before + 1);

    // From here the count grows by one for each page that was lost while hidden: before + 2 after
    // the failure, unchanged after a finished load, before + 3 after the page process ended.
    view().failLoad(platform::LoadProblem::Failed);
    pane->viewWillAppear(false);
    queue().runPending();
    EXPECT_EQ(view().loads().size(), before + 2) << "a failed page loads again on its next appearance";
    pane->viewWillDisappear(false);
    // The load finishes while the pane is hidden, and still counts as loaded at the next
    // appearance.
    view().finishLoad();
    pane->viewWillAppear(false);
    queue().runPending();
    EXPECT_EQ(view().loads().size(), before + 2) << "a loaded page does not reload on appearing";
    pane->viewWillDisappear(false);
    view().failLoad(platform::LoadProblem::ProcessEnded);
    pane->viewWillAppear(false);
    queue().runPending();
    EXPECT_EQ(view().loads().size(), before + 3) << "nor does one whose page process ended stay blank";
}

// A stored annotation change writes again the pages of the chapter whose annotations changed,
// shown or not (a pane covered by another screen, a neighbour the pager holds); a page whose own
// scripts showed the change, and the page of another chapter, stay as they are.
TEST_F(WebPaneTest, AnAnnotationChangeRewritesThePagesOfItsChapterOnly) {
    loadPage();
    auto other = makePane(true, 3);
    // Lets the second pane's first load happen now, so that it is already in the counts taken
    // below.
    queue().runPending();
    auto chapter = pane->chapterToDisplay;
    ASSERT_TRUE(chapter);
    // Kept because the test replaces the annotations on the chapter object itself. They are put
    // back at the end, which is reached even after a failed check, since the checks in between are
    // EXPECT and not ASSERT.
    const auto original = chapter->getAnnotations();
    // The notification names no chapter, so a pane that hears it has to find out for itself
    // whether the annotations of its own chapter changed.
    auto told = [] {
        platform::NotificationCenter::defaultCenter().post(app::Constants::AnnotationsChangedNotification);
        queue().runPending();
    };
    const std::size_t before = view().loads().size();
    const std::size_t otherBefore = fakeOf(other)->loads().size();
    told();
    EXPECT_EQ(view().loads().size(), before) << "nothing of its chapter changed";

    auto changed = std::make_shared<rizezivor::Annotations>();
    auto note = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
    note->setSectionId(u"1");
    changed->add(note);
    chapter->setAnnotations(changed);
    told();
    EXPECT_EQ(view().loads().size(), before + 1);
    EXPECT_EQ(fakeOf(other)->loads().size(), otherBefore) << "another chapter's page stays";
    told();
    EXPECT_EQ(view().loads().size(), before + 1) << "written once for the change";

    // The order matters: the chapter changes first, then the pane notes that its page shows the
    // present state. The other way round it would note the older state, and the notification would
    // write the page again.
    chapter->annotationsChanged();
    pane->pageShowsCurrentAnnotations();
    told();
    EXPECT_EQ(view().loads().size(), before + 1) << "the page's scripts showed the change";

    // Unlike the general reload notification, which a hidden pane ignores, an annotation change
    // has to reach the pane after it disappeared.
    pane->viewWillDisappear(false);
    chapter->annotationsChanged();
    told();
    EXPECT_EQ(view().loads().size(), before + 2) << "a covered page follows too";
    chapter->setAnnotations(original);
}

}  // namespace
