// The verse selection of a chapter page and what the reader does with it: the selection's
// limits, highlights, bookmarks and notes (the page's scripts, the chapter's records and the
// store), and text over a picture from the selection.
#include "../support/ChapterPageFixture.h"

#include "annotations/AnnotationManager.h"
#include "audio/Player.h"
#include "imprint/config/IMRConfig.h"
#include "platform/audio/FakeAudioPlayer.h"
#include "platform/audio/MediaControls.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/AnnotationType.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

using common::String;
using testsupport::ChapterPageFixture;

/// The plain store that also lists what it was asked.
class RecordingStore : public app::AnnotationManager {
public:
    // Each annotation is listed before the base class does the real save, so the list shows what
    // was asked, whatever the save returns.
    bool saveAnnotations(const app::BookCollection& collection, const app::Book& book,
                         const std::shared_ptr<rizezivor::Chapter>& chapter,
                         const rizezivor::Annotations& annotations) override {
        for (const auto& annotation : annotations) saved.push_back(describe(*annotation));
        return AnnotationManager::saveAnnotations(collection, book, chapter, annotations);
    }
    bool saveAnnotation(const app::BookCollection& collection, const app::Book& book,
                        const std::shared_ptr<rizezivor::Chapter>& chapter,
                        const rizezivor::Annotation& annotation) override {
        saved.push_back(describe(annotation));
        // The refusal comes after the listing, so a refused annotation still appears in saved: the
        // note test expects "note 11" there although its save returned false.
        if (refuseSaves) return false;
        return AnnotationManager::saveAnnotation(collection, book, chapter, annotation);
    }
    bool deleteAnnotations(const app::BookCollection& collection, const app::Book& book,
                           const std::shared_ptr<rizezivor::Chapter>& chapter,
                           const rizezivor::Annotations& annotations) override {
        for (const auto& annotation : annotations) deleted.push_back(describe(*annotation));
        return AnnotationManager::deleteAnnotations(collection, book, chapter, annotations);
    }
    // Counts the request and does not pass it on to the base class, so no synchronisation starts
    // from these tests.
    void synchronizeAnnotationsWithServerDatabase() override { ++synchronisations; }

    /// "type section colour", e.g. "highlight 3 2".
    static std::string describe(const rizezivor::Annotation& annotation) {
        // An annotation without a type reads "none". The colour is added only where there is one,
        // so a bookmark on verse 5 gives "bookmark 5" and a highlight on verse 3 with pen 2 gives
        // "highlight 3 2".
        std::string text = annotation.getType() ? annotation.getType()->getText().toUtf8() : "none";
        text += " " + annotation.getSectionId().toUtf8();
        if (annotation.hasColor()) text += " " + annotation.getColor().toUtf8();
        return text;
    }

    std::vector<std::string> saved;
    std::vector<std::string> deleted;
    int synchronisations = 0;
    /// A store whose database refuses the write (saveAnnotation says so).
    bool refuseSaves = false;
};

// Puts one page of chapter 2 over a recording store. A test acts on the page and then compares
// three records of the result: the calls made to the fake web view, the chapter's own annotations
// and the store's lists.
class PageSelectionActionsTest : public ChapterPageFixture {
protected:
    void SetUp() override {
        ChapterPageFixture::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked for here
        // before anything uses the missing setup.
        if (IsSkipped()) return;
        // Shared before the page is made, so that the page's saves and deletions go to the
        // recording store from the start.
        app::AnnotationManager::setSharedInstance(&store);
        showChapter(2);
        page = makePage(2);
        pane = std::dynamic_pointer_cast<app::WebPaneViewController>(page->webPaneView1.lock());
        ASSERT_TRUE(pane);
        view = fakeOf(pane);
        view->finishLoad();
        chapter = collection->getBook_tab(static_cast<int>(bookIndex), 0)->getCurrentChapterOrIntroduction();
        ASSERT_TRUE(chapter);
        // The tests compare whole lists of records, so annotations already in the chapter would
        // make them fail.
        clearChapterAnnotations();
    }
    void TearDown() override {
        // TearDown also runs after a skipped or failed SetUp, when there may be no chapter yet.
        if (chapter) clearChapterAnnotations();
        // The store is a member of this fixture and is destroyed with it, so the shared pointer to
        // it must go first.
        app::AnnotationManager::setSharedInstance(nullptr);
        // The editor configuration is one object for the whole process; hosts left in it would
        // reach into the next test.
        imprint::IMRConfig::instance().clearHosts();
        ChapterPageFixture::TearDown();
    }
    void clearChapterAnnotations() {
        auto& annotations = *chapter->getAnnotations();
        while (!annotations.isEmpty()) annotations.removeAt(0);
    }

    /// Taps on verses of pane 1, each handled on the main queue.
    void tap(std::initializer_list<const char16_t*> ids) {
        // Adding a verse only posts work. All the taps of one call are posted before the first is
        // handled, so {"3", "3"} really gives two pending posts for the same verse.
        for (const char16_t* id : ids) page->addSelectedText(id, pane);
        queue().runPending();
    }
    /// The page function calls of pane 1 since the last look, as "name arguments".
    std::vector<std::string> newCalls() {
        std::vector<std::string> calls;
        // Starts at the first call not yet reported: with 5 calls in the view and seen at 3, calls
        // 3 and 4 are returned and seen becomes 5. Tests also call this and drop the result, to
        // leave out the calls of their preparation.
        for (std::size_t i = seen; i < view->calls().size(); ++i) {
            calls.push_back(view->calls()[i].functionName.toUtf8() + " " + view->calls()[i].jsonArguments.toUtf8());
        }
        seen = view->calls().size();
        return calls;
    }
    std::vector<std::string> chapterRecords() {
        std::vector<std::string> records;
        for (const auto& annotation : *chapter->getAnnotations()) records.push_back(RecordingStore::describe(*annotation));
        return records;
    }
    /// Sets a feature of the publication for one test and restores it afterwards.
    struct FeatureChange {
        // The null default tells a feature that had no value from one that had, which the
        // destructor needs to know. The features are held by reference and must outlive this
        // object.
        FeatureChange(common::Features& features, const String& name, const String& value)
            : features(features), name(name), before(features.getValueOrDefault(name, String::null())) {
            features.setValue(name, value);
        }
        // Runs at the end of the scope, also when a failed ASSERT leaves the test early. A feature
        // that had no value before is left with an empty one.
        ~FeatureChange() { features.setValue(name, before.isNull() ? String(u"") : before); }
        common::Features& features;
        String name;
        String before;
    };

    RecordingStore store;
    std::shared_ptr<testsupport::TestPage> page;
    std::shared_ptr<app::WebPaneViewController> pane;
    // Not owned here. The pane is kept in its own shared pointer beside it, apart from the page,
    // which one test releases early.
    platform::FakeWebView* view = nullptr;
    std::shared_ptr<rizezivor::Chapter> chapter;
    std::size_t seen = 0;
};

TEST_F(PageSelectionActionsTest, ATapIsMarkedAndShowsTheBarAndTheLastUntapHidesIt) {
    newCalls();
    tap({u"3", u"3"});
    EXPECT_EQ(page->selectedTextItems->size(), 1) << "two posts of one tap select the verse once";
    EXPECT_EQ(newCalls(), (std::vector<std::string>{"modifyClassOfElements [\"3\",\"selected\",true]"}));
    // The recorded flags mean hidden: a selection hides the bottom bar and the toolbar and shows
    // the action bar. One entry in each list shows that the second post did not switch the bars
    // again.
    EXPECT_EQ(reader->bottomBar, (std::vector<bool>{true}));
    EXPECT_EQ(reader->toolbar, (std::vector<bool>{true}));
    EXPECT_EQ(reader->actionBar, (std::vector<bool>{false}));

    for (const bool audioOn : {false, true}) {
        reader->audioOn = audioOn;
        // The tap before this has recorded a hidden toolbar, so the list is emptied to leave only
        // what the removal does.
        reader->toolbar.clear();
        page->removeSelectedText(u"3", pane);
        EXPECT_TRUE(page->selectedTextItems->isEmpty()) << "a removal counts at once";
        // A removed verse leaves the list within the call, while an added one joins when the queue
        // runs. The queue is still run here before the page calls and the bars are compared.
        queue().runPending();
        EXPECT_EQ(newCalls(), (std::vector<std::string>{"modifyClassOfElements [\"3\",\"selected\",false]"}));
        EXPECT_EQ(reader->actionBar.back(), true);
        // With audio on the audio toolbar comes back; without, it stays hidden.
        EXPECT_EQ(reader->toolbar, audioOn ? (std::vector<bool>{false}) : (std::vector<bool>{})) << audioOn;
        // Selects the verse again for the next round and drops the marking call this makes.
        tap({u"3"});
        newCalls();
    }
}

TEST_F(PageSelectionActionsTest, TheLimitAndPlayingAudioKeepTapsFromSelecting) {
    FeatureChange limit(context()->getConfig().getFeatures(), rizezivor::RizezivorFeatureName::ANNOTATION_MAX_SELECT, u"3");
    // With the limit at 3, verses 1, 2 and 3 fill the selection and the tap on 4 is ignored. Once
    // 2 is removed the selection holds two verses, and 4 can join.
    tap({u"1", u"2", u"3", u"4"});
    EXPECT_EQ(page->selectedTextItems->size(), 3);
    EXPECT_FALSE(page->selectedTextItems->hasId(u"4"));
    page->removeSelectedText(u"2", pane);
    tap({u"4"});
    EXPECT_TRUE(page->selectedTextItems->hasId(u"4")) << "a removal makes room";

    // A silent player: its playing flag is what the page reads.
    platform::FakeAudioPlayer::Install silentPlayers;
    platform::FakeMediaControls controls;
    platform::MediaControls::setShared(&controls);
    // Made only after the fake audio player and the fake media controls are in place.
    auto player = std::make_shared<app::Player>();
    reader->audio.setPlayer(player);
    player->isPlaying = true;
    newCalls();
    // Both directions are tried while audio plays: the removal of 4 and the tap on 5 must each
    // leave the three verses and make no page call.
    page->removeSelectedText(u"4", pane);
    tap({u"5"});
    // All undone before the checks. The player is taken from the reader and released while the
    // fake controls are still shared, and the controls, a local object, must not stay shared after
    // this test.
    player->isPlaying = false;
    reader->audio.setPlayer(nullptr);
    player.reset();
    platform::MediaControls::setShared(nullptr);
    EXPECT_EQ(page->selectedTextItems->size(), 3) << "taps while audio plays change nothing";
    EXPECT_TRUE(newCalls().empty());
}

TEST_F(PageSelectionActionsTest, HighlightingReplacesEarlierHighlightsInChapterPageAndStore) {
    tap({u"3", u"4"});
    page->highlightSelectedText(u"1");
    ASSERT_EQ(chapterRecords(), (std::vector<std::string>{"highlight 3 1", "highlight 4 1"}));
    // Forgets the first round with pen 1, so that saved holds only what the second round with pen
    // 2 stores.
    store.saved.clear();
    tap({u"3", u"4"});
    newCalls();
    page->highlightSelectedText(u"2");
    EXPECT_EQ(chapterRecords(), (std::vector<std::string>{"highlight 3 2", "highlight 4 2"}));
    EXPECT_EQ(store.deleted, (std::vector<std::string>{"highlight 3 1", "highlight 4 1"}))
        << "the replaced highlights leave the store too";
    EXPECT_EQ(store.saved, (std::vector<std::string>{"highlight 3 2", "highlight 4 2"}));
    // The order is part of the check: the selection marks go first, then the old highlighting,
    // then the new colour is set. Verse ids are passed as strings, the pen as a number.
    EXPECT_EQ(newCalls(), (std::vector<std::string>{
                              "deselectElements [\"3\"]", "deselectElements [\"4\"]",
                              "removeHighlightingFromElements [\"3\"]", "removeHighlightingFromElements [\"4\"]",
                              "highlightElements [\"3\",2]", "highlightElements [\"4\",2]"}));
    EXPECT_TRUE(page->selectedTextItems->isEmpty());

    // Only verse 4 is selected, so the highlight on verse 3 has to survive the removal.
    tap({u"4"});
    page->removeHighlightingFromSelectedText();
    EXPECT_EQ(chapterRecords(), (std::vector<std::string>{"highlight 3 2"}));
    EXPECT_EQ(store.deleted.back(), "highlight 4 2");
    EXPECT_TRUE(page->selectedTextItems->isEmpty());
}

TEST_F(PageSelectionActionsTest, APenThePageCannotTakeOffAgainIsRefusedAndTheSelectionStays) {
    tap({u"3"});
    // One selection serves all four pens, because a refused pen must leave it as it was; if one
    // were accepted, the next round would start without a verse.
    for (const char16_t* pen : {u"10", u"-1", u"x", u""}) {
        page->highlightSelectedText(pen);
        EXPECT_TRUE(chapterRecords().empty()) << String(pen).toUtf8();
        EXPECT_EQ(page->selectedTextItems->size(), 1);
    }
    EXPECT_TRUE(store.saved.empty());
}

// The bookmark goes on the first verse selected, and its page icon with it, at once: the
// selection's end gives the page back the keyboard, and a Tab pressed then reaches the mark (the
// icon came a tenth of a second later, and the Tab went past its place).
TEST_F(PageSelectionActionsTest, TheBookmarkTogglesOnTheFirstVerseAndItsPageIconAtOnce) {
    tap({u"5", u"6", u"7"});
    newCalls();
    // The queue is not run between the toggle and the checks, so the record, the stored row and
    // the icon must all come from the call itself.
    page->toggleBookmarkForSelectedText();
    EXPECT_EQ(chapterRecords(), (std::vector<std::string>{"bookmark 5"})) << "one bookmark, on the first verse";
    EXPECT_EQ(store.saved, (std::vector<std::string>{"bookmark 5"})) << "stored at once";
    EXPECT_TRUE(page->selectedTextItems->isEmpty());
    const auto added = newCalls();
    // An ASSERT, since the lines below index the fourth call.
    ASSERT_EQ(added.size(), 4u) << "the three verses deselected, then the icon";
    // rfind with position 0 matches only at the start of the string, so this checks the function
    // and the verse and leaves the argument between them and the label open.
    EXPECT_EQ(added[3].rfind("addBookmark [\"5\",", 0), 0u) << added[3];
    // The mark added is named as the page writer names the marks it writes.
    EXPECT_NE(added[3].find(",\"Bookmark, verse 5\"]"), std::string::npos) << added[3];

    tap({u"5"});
    newCalls();
    // The same call takes the bookmark away, because verse 5 now has one.
    page->toggleBookmarkForSelectedText();
    EXPECT_TRUE(chapterRecords().empty());
    EXPECT_EQ(store.deleted, (std::vector<std::string>{"bookmark 5"}));
    const auto removed = newCalls();
    ASSERT_FALSE(removed.empty());
    EXPECT_EQ(removed.back().rfind("removeBookmark [", 0), 0u) << removed.back();
}

TEST_F(PageSelectionActionsTest, ABookmarkRemovedJustBeforeThePageGoesLeavesTheStore) {
    tap({u"8"});
    page->toggleBookmarkForSelectedText();
    tap({u"8"});
    page->toggleBookmarkForSelectedText();
    // The page goes right after the second toggle, with no run of the queue between them. The
    // queue then runs without the page, and the bookmark must have been deleted exactly once.
    page.reset();
    queue().runPending();
    EXPECT_EQ(store.deleted, (std::vector<std::string>{"bookmark 8"}));
    EXPECT_TRUE(chapterRecords().empty());
}

TEST_F(PageSelectionActionsTest, ANewNoteIsSavedForTheFirstVerseAndAnEditChangesNothing) {
    tap({u"9", u"10"});
    // The second argument says whether the note is new. With false the call returns false before
    // it touches the selection or the store.
    EXPECT_FALSE(page->saveNoteForSelectedText(u"A thought", false, nullptr));
    EXPECT_EQ(page->selectedTextItems->size(), 2) << "not a new note: nothing happens";
    EXPECT_TRUE(store.saved.empty());
    EXPECT_TRUE(page->saveNoteForSelectedText(u"A thought", true, nullptr));
    // Verses 9 and 10 are selected, but one note is written, on the first of them.
    EXPECT_EQ(store.saved, (std::vector<std::string>{"note 9"}));
    ASSERT_EQ(chapterRecords(), (std::vector<std::string>{"note 9"}));
    EXPECT_EQ((*chapter->getAnnotations()).get(0)->getText(), u"A thought");
    EXPECT_TRUE(page->selectedTextItems->isEmpty());
    EXPECT_EQ(store.synchronisations, 1);
    // A store that refuses the row: the note editor is told, so that it keeps the text.
    store.refuseSaves = true;
    tap({u"11"});
    // The result of the store's save comes back to the caller; the selection and the text are as
    // valid as in the successful save above.
    EXPECT_FALSE(page->saveNoteForSelectedText(u"Another", true, nullptr));
    EXPECT_EQ(store.saved, (std::vector<std::string>{"note 9", "note 11"}));
}

TEST_F(PageSelectionActionsTest, TextOnImageTakesTheVersesTheirReferenceAndHostsTheEditor) {
    tap({u"3", u"4", u"6"});
    newCalls();
    // Plays the page that hosted sharing before, to show that its place in the editor does not
    // outlast the next use.
    auto earlier = std::make_shared<testsupport::TestPage>();
    imprint::IMRConfig& editor = imprint::IMRConfig::instance();
    editor.sharingDelegate = earlier;
    {
        FeatureChange video(collection->getFeatures(), rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO, u"false");
        // The inner block restores the video feature before the second change below reads its
        // earlier value.
        page->verseOnSelectedText();
    }
    EXPECT_EQ(newCalls().size(), 3u) << "the marks leave the page";
    EXPECT_TRUE(page->itemsAreSelected()) << "the list stays for the editor";
    ASSERT_TRUE(page->textOnImageReference);
    // Neighbouring verses are joined and a gap starts a new part: 3, 4 and 6 become "3-4, 6".
    EXPECT_EQ(page->textOnImageReference->getVerseRange(), u"3-4, 6");
    EXPECT_TRUE(editor.reference.contains(u"2:3-4")) << editor.reference.toUtf8();
    EXPECT_GT(editor.text.length(), 40);
    EXPECT_EQ(editor.textViewDelegate, page);
    EXPECT_FALSE(editor.sharingDelegate) << "a collection without video sharing ends an earlier page's host";
    EXPECT_TRUE(editor.link.isEmpty());

    FeatureChange video(collection->getFeatures(), rizezivor::RizezivorFeatureName::BC_ALLOW_SHARE_VIDEO, u"true");
    // Works a second time without new taps, because the first call kept the selected verses.
    page->verseOnSelectedText();
    EXPECT_EQ(editor.sharingDelegate, page);
    // No media maker on this desktop: the video is refused without calling back.
    bool called = false;
    EXPECT_FALSE(page->createVideo(editor, nullptr, [&called](bool, const std::optional<String>&) { called = true; }));
    EXPECT_FALSE(called);
    // The reference is needed too: without it the video is refused, here with an empty callback.
    page->textOnImageReference.reset();
    EXPECT_FALSE(page->createVideo(editor, nullptr, {}));
    editor.clearHosts();
    EXPECT_FALSE(editor.textViewDelegate);
}

}  // namespace
