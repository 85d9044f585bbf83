/*
 * Checks how a verse selection starts and ends in a chapter page, and what it hands to the
 * pasteboard and the share menu. Most tests begin with a helper that loads chapter 2 in a fake web
 * view, sends one link per verse through the view's navigation and runs the main queue, since a
 * tapped verse is selected only then. The helper then notes how many page calls exist, so that a
 * test sees just the deselections that follow. The rule behind the checks is that the list of
 * verses and their marking in the page end together or both stay.
 */
#include "../support/ChapterPageFixture.h"

#include "rizezivor/misc/SelectedTextItems.h"

namespace {

using testsupport::ChapterPageFixture;

class PageSelectionTest : public ChapterPageFixture {
protected:
    /// A loaded page of chapter 2 with verses tapped in its pane (the page's link codes).
    std::shared_ptr<testsupport::TestPage> pageWithSelection(std::initializer_list<const char16_t*> ids) {
        showChapter(2);
        auto page = makePage(2);
        view = fakeOf(page->webPaneView1.lock());
        view->finishLoad();
        for (const char16_t* id : ids) {
            platform::NavigationRequest tap;
            tap.url = common::String(u"file:///assets/SELECT-") + common::String(id);
            tap.userGesture = true;
            // The link carries a code for the page and no address to load, so the pane has to
            // cancel the navigation.
            EXPECT_EQ(view->navigate(tap), platform::NavigationDecision::Cancel) << "the pane stays on its page";
        }
        // A tap joins the selection on the next turn of the main queue.
        queue().runPending();
        // Counted after the queue has run, so the calls that marked the tapped verses are left
        // out.
        callsBefore = view->calls().size();
        return page;
    }
    // Gives the raw JSON arguments in call order, such as ["3"]. It reads the view and the count
    // that pageWithSelection sets, so that helper must run first.
    std::vector<common::String> deselected() const {
        std::vector<common::String> arguments;
        for (std::size_t i = callsBefore; i < view->calls().size(); ++i) {
            if (view->calls()[i].functionName == u"deselectElements") arguments.push_back(view->calls()[i].jsonArguments);
        }
        return arguments;
    }
    // Not owned here; it is used only while the test holds the page the helper returned.
    platform::FakeWebView* view = nullptr;
    std::size_t callsBefore = 0;
};

TEST_F(PageSelectionTest, TappedVersesJoinAndLeaveTheSelection) {
    // Tapped as 5, 3, 4 but listed as 3, 4, 5, so the first entry is verse 3.
    auto page = pageWithSelection({u"5", u"3", u"4"});
    ASSERT_EQ(page->selectedTextItems->size(), 3);
    EXPECT_EQ(page->selectedTextItems->get(0)->getId(), u"3") << "kept in verse order";
    platform::NavigationRequest untap;
    untap.url = u"file:///assets/DESELECT-4";
    // The queue is not run after this: a deselected verse leaves the list during the navigation
    // itself.
    view->navigate(untap);
    EXPECT_EQ(page->selectedTextItems->size(), 2);
    EXPECT_FALSE(page->selectedTextItems->hasId(u"4"));
}

TEST_F(PageSelectionTest, CopyPutsTheVersesAndReferenceOnThePasteboard) {
    auto page = pageWithSelection({u"3", u"4"});
    page->copySelectedText();
    ASSERT_FALSE(pasteboard.string().isNull());
    const common::String text = pasteboard.string();
    EXPECT_TRUE(text.contains(u"\n")) << text.toUtf8();
    // The two neighbouring verses of chapter 2 are given as one range.
    EXPECT_TRUE(text.contains(u"2:3-4")) << "[" << text.toUtf8() << "]";
    EXPECT_EQ(page->selectedTextItems->size(), 0);
    EXPECT_EQ(deselected(), (std::vector<common::String>{u"[\"3\"]", u"[\"4\"]"})) << "marking removed first";
}

TEST_F(PageSelectionTest, AnIdThatLooksLikeScriptStaysData) {
    auto page = pageWithSelection({});
    // Added straight to the list, without a tap. Pasted into a script between single quotes, this
    // id would close the string and run its own call.
    page->selectedTextItems->add(u"3');document.body.remove();('");
    page->resetSelectedText();
    // The whole id arrives as a single JSON string, quotes and brackets included.
    EXPECT_EQ(deselected(), (std::vector<common::String>{u"[\"3');document.body.remove();('\"]"}));
    EXPECT_TRUE(view->scripts().empty() || view->scripts().back().indexOf(u"remove") < 0);
    EXPECT_EQ(page->selectedTextItems->size(), 0);
}

// The verse stays selected and marked while the menu shows; a row chosen ends the selection,
// a menu closed without one keeps it.
TEST_F(PageSelectionTest, ShareHandsTheTextToTheSheetAtTheBottomBorderAndEndsTheSelectionOnceARowIsChosen) {
    auto page = pageWithSelection({u"3"});
    page->shareSelectedText();
    ASSERT_EQ(page->shared.size(), 1u);
    EXPECT_EQ(page->shared[0].action, app::MediaShareTypes::text);
    EXPECT_FALSE(page->shared[0].excludesFacebook);
    EXPECT_EQ(page->shared[0].anchor, page->borderBottomImage);
    ASSERT_EQ(page->shared[0].items.size(), 1u);
    EXPECT_TRUE(page->shared[0].items[0].contains(u"2:3"));
    EXPECT_EQ(page->selectedTextItems->size(), 1) << "kept while the menu shows";
    EXPECT_TRUE(deselected().empty()) << "the verse stays marked while the menu shows";
    EXPECT_EQ(pasteboard.writes(), 0);
    // Checked before the test calls it in place of the menu: false means closed without a choice,
    // true means a row was chosen.
    ASSERT_TRUE(page->shared[0].closed);
    page->shared[0].closed(false);
    EXPECT_EQ(page->selectedTextItems->size(), 1) << "closed without a choice: still selected";
    EXPECT_TRUE(deselected().empty());
    page->shared[0].closed(true);
    EXPECT_EQ(page->selectedTextItems->size(), 0) << "a row chosen ends the selection";
    EXPECT_EQ(deselected(), (std::vector<common::String>{u"[\"3\"]"}));

    page->shareMedia({u"/tmp/clip.mp3"}, app::MediaShareTypes::audio);
    EXPECT_TRUE(page->shared.back().excludesFacebook) << "an audio clip offers no Facebook posting";
}

TEST_F(PageSelectionTest, WithoutACollectionCopyAndShareKeepTheSelection) {
    auto page = pageWithSelection({u"3", u"4"});
    // Copy and share need the collection. Without it they must stop before they clear anything, or
    // the user would lose the selection and get nothing for it.
    page->noCollection = true;
    page->copySelectedText();
    page->shareSelectedText();
    EXPECT_EQ(page->selectedTextItems->size(), 2);
    EXPECT_TRUE(deselected().empty()) << "the page keeps its marking too";
    EXPECT_EQ(pasteboard.writes(), 0);
    EXPECT_TRUE(page->shared.empty());
    EXPECT_FALSE(page->getSelectedReference());
    page->shareSelectedMedia(app::MediaShareTypes::audio);
    EXPECT_EQ(page->selectedTextItems->size(), 2);
}

TEST_F(PageSelectionTest, MediaWithoutAReferenceClearsListAndMarkingTogether) {
    auto page = pageWithSelection({u"3"});
    // Differs from the test above: the collection is there but the reference cannot be made, and
    // then the selection is ended instead of kept.
    page->bookNumber = 100000;  // no such book: no reference for the selection
    page->shareSelectedMedia(app::MediaShareTypes::video);
    EXPECT_EQ(deselected(), (std::vector<common::String>{u"[\"3\"]"}));
    EXPECT_EQ(page->selectedTextItems->size(), 0);
}

TEST_F(PageSelectionTest, ASelectionInPane2ClearsPane1sAndActsOnPane2) {
    auto page = makeTwoPanePage(2);
    showChapter(2);
    auto pane1 = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock());
    auto pane2 = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView2.lock());
    ASSERT_TRUE(pane1 && pane2);
    fakeOf(pane1)->finishLoad();
    fakeOf(pane2)->finishLoad();
    // Both taps are posted before the queue runs, so verse 7 in pane 2 is handled when verse 3 of
    // pane 1 is already selected.
    page->addSelectedText(u"3", pane1);
    page->addSelectedText(u"7", pane2);
    queue().runPending();
    EXPECT_FALSE(page->isPane1Selected());
    EXPECT_EQ(page->selectedTextItems->size(), 1) << "pane 1's selection went";
    // The verse alone as argument belongs to a deselection; the call that marks a verse also
    // passes the class name and a flag.
    EXPECT_EQ(fakeOf(pane1)->calls().back().jsonArguments, u"[\"3\"]");
    EXPECT_EQ(page->selectedWebPane(), pane2);
    // Reference and text are then taken from the pane that holds the selection, so the copy below
    // names verse 7.
    EXPECT_EQ(page->selectedBookCollection(), pane2->bookCollection);
    page->copySelectedText();
    EXPECT_TRUE(pasteboard.string().contains(u"2:7")) << pasteboard.string().toUtf8();
}

}  // namespace
