// The note editor over the annotation store and a real reader's database: a new note goes to
// the delegate, an existing one is changed or deleted in the store by its id; every way out
// leaves the screen except an edit or delete the store could not make, which keeps the screen,
// its text and a message; Back changes nothing; the text area follows the keyboard and sharing.
// Text typed and not saved is kept as a draft until it is saved, deleted or left, a draft given
// back opens as unsaved text, and a question about closing keeps the editor from leaving. A note
// is the account's it was typed under, whoever is signed in when it is saved.

#include "../DB/DBTestSupport.h"
#include "../support/ScopedLocale.h"

#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationRecord.h"
#include "annotations/EditNoteDelegate.h"
#include "annotations/EditNoteViewController.h"
#include "annotations/NoteDraft.h"
#include "DB/StandInRemoteDB.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/annotations/Annotations.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using common::String;
using rizezivor::Annotation;
using rizezivor::AnnotationType;
using Area = app::EditNoteViewController::TextArea;
using LeaveAnswer = app::UnsavedTextQuestion::Answer;

class RecordingDelegate : public app::EditNoteDelegate {
public:
    bool noteCreated(const String& text, const std::shared_ptr<rizezivor::SelectedTextItems>& items) override {
        calls.push_back("created [" + text.toUtf8() + "]" + (items ? " with verses" : ""));
        return stores;
    }
    void editNoteCompleted() override { calls.push_back("edited"); }
    void deleteNoteCompleted() override { calls.push_back("deleted"); }
    std::vector<std::string> calls;
    /// Whether a new note is stored.
    bool stores = true;
};

/// Stores each new note in the reader's database, as the reading screen does.
class StoringDelegate : public app::EditNoteDelegate {
public:
    explicit StoringDelegate(app::DBManager& database) : mDatabase(database) {}
    bool noteCreated(const String& text, const std::shared_ptr<rizezivor::SelectedTextItems>&) override {
        auto note = std::make_shared<Annotation>(AnnotationType::NOTE);
        note->setId(String(u"new-note-") + String::number(++mMade));
        note->setText(text);
        note->setDateModified(common::Date{std::chrono::sys_days{std::chrono::year{2024} / 5 / 2}});
        note->setReference(std::make_shared<rizezivor::Reference>(String(u"C01|GEN.1.1")));
        rizezivor::Annotations added;
        added.add(note);
        created = note->getId();
        return mDatabase.saveAnnotationsToDatabase(added);
    }
    void editNoteCompleted() override {}
    void deleteNoteCompleted() override {}
    String created{u""};

private:
    app::DBManager& mDatabase;
    int mMade = 0;
};

class EditNoteTest : public dbtest::DBFixture {
protected:
    void SetUp() override {
        DBFixture::SetUp();
        initialise();
        store.initializeAnnotationManager(nullptr, &manager);
        store.setSyncAllowed([] { return false; });
        app::AnnotationManager::setSharedInstance(&store);
        library->addBookCollection(u"C01")->addBook(u"GEN");
        auto note = std::make_shared<Annotation>(AnnotationType::NOTE);
        note->setText(u"stored text");
        note->setDateModified(common::Date{std::chrono::sys_days{std::chrono::year{2024} / 5 / 1}});
        note->setReference(std::make_shared<rizezivor::Reference>(String(u"C01|GEN.1.1")));
        rizezivor::Annotations saved;
        saved.add(note);
        ASSERT_TRUE(manager.saveAnnotationsToDatabase(saved));
        rizezivor::Annotations read;
        ASSERT_TRUE(manager.readAllAnnotationsFromDatabase(read, true));
        ASSERT_EQ(read.size(), 1);
        storedNote = read.get(0);
    }
    void TearDown() override {
        app::AnnotationManager::setSharedInstance(nullptr);
        DBFixture::TearDown();
    }

    /// The editor opened over a root screen, as the reading screen pushes it.
    std::shared_ptr<app::EditNoteViewController> open(bool newNote, std::shared_ptr<Annotation> annotation) {
        auto editor = std::make_shared<app::EditNoteViewController>();
        editor->newNote = newNote;
        editor->annotation = std::move(annotation);
        if (newNote) editor->selectedTextItems = std::make_shared<rizezivor::SelectedTextItems>();
        editor->editNoteDelegate = delegate;
        editor->draftFile = draftFile();
        navigation = platform::NavigationController::create(std::make_shared<platform::Screen>());
        navigation->pushViewController(editor, false);
        editor->loadViewIfNeeded();
        return editor;
    }
    bool stillShown(const std::shared_ptr<app::EditNoteViewController>& editor) const {
        return navigation->topViewController() == editor;
    }
    /// "text deleted" of the stored note.
    std::string storedRow() {
        rizezivor::Annotations read;
        EXPECT_TRUE(manager.readAllAnnotationsFromDatabase(read, false));
        for (const auto& annotation : read) {
            if (annotation->getId() == storedNote->getId()) {
                return annotation->getText().toUtf8() + (annotation->isDeleted() ? " deleted" : "");
            }
        }
        return "none";
    }
    std::filesystem::path draftFile() const { return dataHome.path / "draft.json"; }
    /// The text the reader typed, as the text area tells it.
    void type(app::EditNoteViewController& editor, const char16_t* text) {
        editor.noteText = text;
        editor.textChanged();
    }
    /// The text of the kept draft; "none" without one.
    std::string keptDraft() const {
        auto draft = app::NoteDraft::read(draftFile());
        return draft ? draft->text.toUtf8() : "none";
    }
    /// A copy of the stored note as the list or the page hands it over: same id.
    std::shared_ptr<Annotation> copyOfStored() const { return std::make_shared<Annotation>(*storedNote); }

    app::AnnotationManager store;
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    std::shared_ptr<platform::NavigationController> navigation;
    std::shared_ptr<Annotation> storedNote;
};

TEST_F(EditNoteTest, SaveTrashAndBackReportAndLeaveAsTheNoteIsNewOrStored) {
    enum class Press { Save, Trash, Back };
    const struct Case {
        const char* name;
        bool newNote;
        Press press;
        const char* typed;
        std::vector<std::string> calls;
        std::string row;
    } cases[] = {
        {"a new note, saved empty", true, Press::Save, "", {"created [] with verses"}, "stored text"},
        {"a new note, saved", true, Press::Save, "Light and «día»", {"created [Light and «día»] with verses"}, "stored text"},
        {"a new note, trashed", true, Press::Trash, "never", {"deleted"}, "stored text"},
        {"a new note, back", true, Press::Back, "never", {}, "stored text"},
        {"a stored note, back after typing", false, Press::Back, "changed", {}, "stored text"},
        {"a stored note, saved", false, Press::Save, "changed", {"edited"}, "changed"},
        {"a stored note, cleared and saved", false, Press::Save, "", {"edited"}, ""},
        {"a stored note, trashed", false, Press::Trash, "", {"deleted"}, "stored text deleted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from the stored note as it was.
        storedNote->setText(u"stored text");
        storedNote->setDeleted(false);
        rizezivor::Annotations again;
        again.add(storedNote);
        ASSERT_TRUE(manager.saveAnnotationsToDatabase(again));
        delegate->calls.clear();
        auto editor = open(c.newNote, c.newNote ? nullptr : copyOfStored());
        EXPECT_EQ(editor->noteText.toUtf8(), c.newNote ? "" : "stored text");
        switch (c.press) {
            case Press::Save: editor->saveButtonPressed(String::fromUtf8(c.typed)); break;
            case Press::Trash: editor->trashButtonPressed(); break;
            case Press::Back: editor->backButtonPressed(); break;
        }
        EXPECT_EQ(delegate->calls, c.calls);
        EXPECT_EQ(storedRow(), c.row);
        EXPECT_FALSE(stillShown(editor)) << "the editor stayed";
        EXPECT_TRUE(editor->failureMessage().isEmpty());
    }
}

TEST_F(EditNoteTest, AnEditOrDeleteThatFindsNoStoredNoteKeepsTheEditorItsTextAndSaysSo) {
    // The page's copy of a note that another device deleted meanwhile (a synchronisation
    // marked it deleted): the store finds no live note with its id.
    auto copy = copyOfStored();
    ASSERT_EQ(store.deleteAnnotationFromList(copyOfStored()), app::AnnotationManager::ChangeResult::Changed);
    for (bool trash : {false, true}) {
        SCOPED_TRACE(trash ? "trash" : "save");
        delegate->calls.clear();
        auto editor = open(false, copy);
        int shownFailures = 0;
        editor->onFailureChanged = [&] { ++shownFailures; };
        if (trash) {
            editor->trashButtonPressed();
        } else {
            editor->saveButtonPressed(u"a long thought the reader typed");
        }
        EXPECT_TRUE(stillShown(editor)) << "the editor left with nothing done";
        EXPECT_TRUE(delegate->calls.empty()) << "success was reported";
        EXPECT_FALSE(editor->failureMessage().isEmpty());
        EXPECT_EQ(shownFailures, 1);
        if (!trash) { EXPECT_EQ(editor->noteText.toUtf8(), "a long thought the reader typed"); }
        EXPECT_EQ(storedRow(), "stored text deleted");
    }
}

// A new note the reading screen could not store (its database refused the row, or no page
// holds the selection) keeps the editor and the typed text, and says so on it.
TEST_F(EditNoteTest, ANewNoteThatWasNotStoredKeepsTheEditorItsTextAndSaysSo) {
    delegate->stores = false;
    auto editor = open(true, nullptr);
    int shownFailures = 0;
    editor->onFailureChanged = [&] { ++shownFailures; };
    editor->saveButtonPressed(u"a thought not to lose");
    EXPECT_TRUE(stillShown(editor)) << "the editor left with the note not stored";
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"created [a thought not to lose] with verses"}));
    EXPECT_FALSE(editor->failureMessage().isEmpty());
    EXPECT_EQ(shownFailures, 1);
    EXPECT_EQ(editor->noteText.toUtf8(), "a thought not to lose");
    // Stored on a second try: the editor leaves and the failure line goes.
    delegate->stores = true;
    editor->saveButtonPressed(u"a thought not to lose");
    EXPECT_FALSE(stillShown(editor));
    EXPECT_TRUE(editor->failureMessage().isEmpty());
}

// A text longer than a note holds (the one bound every device reads) is said where it is written:
// the editor stays with the text and says how long it is and how long a note may be, and nothing is
// stored or reported; a note of exactly that length is saved as any other, new or stored.
TEST_F(EditNoteTest, ANoteLongerThanEveryDeviceReadsIsSaidAtSaveAndKeepsItsText) {
    testsupport::ScopedLocale english("en_US");  // the numbers as the device's locale writes them
    const String longest(std::u16string(app::AnnotationRecord::MAX_TEXT_LENGTH, u'a'));
    const String tooLong = longest + u"é";
    for (const bool newNote : {true, false}) {
        SCOPED_TRACE(newNote ? "a new note" : "a stored note");
        delegate->calls.clear();
        auto editor = open(newNote, newNote ? nullptr : copyOfStored());
        int shownFailures = 0;
        editor->onFailureChanged = [&] { ++shownFailures; };
        editor->saveButtonPressed(tooLong);
        EXPECT_TRUE(stillShown(editor));
        EXPECT_TRUE(delegate->calls.empty());
        EXPECT_EQ(storedRow(), "stored text");
        EXPECT_EQ(editor->noteText, tooLong) << "the text stays";
        EXPECT_EQ(editor->failureMessage().toUtf8(),
                  "This note is too long to be saved: it has 65,537 characters, and a note holds at most 65,536. "
                  "Shorten it and save again; your text is still here.");
        EXPECT_EQ(shownFailures, 1);
        // An emoji is one character to the reader, two units of the bound: said so.
        editor->saveButtonPressed(String(std::u16string(app::AnnotationRecord::MAX_TEXT_LENGTH - 1, u'a')) + u"🌿");
        EXPECT_EQ(editor->failureMessage().toUtf8(),
                  "This note is too long to be saved: it has 65,536 characters, which count as 65,537 (an emoji and some "
                  "other signs count two), and a note holds at most 65,536. Shorten it and save again; your text is still here.");
        editor->saveButtonPressed(longest);
        EXPECT_FALSE(stillShown(editor)) << "the longest note is saved";
        EXPECT_TRUE(editor->failureMessage().isEmpty());
        EXPECT_EQ(storedRow().size(), newNote ? std::string("stored text").size() : longest.str().size());
    }
}

// The editor names the verses the note is for: the stored note's reference as its collection
// shows it; a note whose reference names no collection the publication has names none.
TEST_F(EditNoteTest, TheEditorNamesTheVersesOfTheNote) {
    auto editor = open(false, copyOfStored());
    EXPECT_NE(editor->verseReference().toUtf8().find("1:1"), std::string::npos) << editor->verseReference().toUtf8();
    auto stray = copyOfStored();
    stray->setReference(std::make_shared<rizezivor::Reference>(String(u"C99|GEN.1.1")));
    EXPECT_EQ(open(false, stray)->verseReference(), u"");
    EXPECT_EQ(open(true, nullptr)->verseReference(), u"") << "no verse selected";
}

TEST_F(EditNoteTest, TheTextAreaFollowsTheKeyboardAndSharing) {
    const struct Case {
        bool keyboard;
        bool share;
        Area area;
    } cases[] = {{true, false, Area::Keyboard}, {true, true, Area::Keyboard}, {false, true, Area::Plain},
                 {false, false, Area::NoCopy}};
    for (const Case& c : cases) {
        EXPECT_EQ(app::EditNoteViewController::chooseTextArea(c.keyboard, c.share), c.area)
            << c.keyboard << " " << c.share;
    }
    // The publication's feature picks it on load (the collection has no keyboard).
    for (bool share : {false, true}) {
        library->getConfig().getFeatures().setBooleanValue(rizezivor::RizezivorFeatureName::ANNOTATION_SHARE, share);
        EXPECT_EQ(open(true, nullptr)->textArea(), share ? Area::Plain : Area::NoCopy);
    }
}

TEST_F(EditNoteTest, TextNotSavedIsKeptAsADraftUntilItIsSavedDeletedOrDiscarded) {
    enum class Press { Save, RefusedSave, Trash, BackDiscarded, BackCancelled };
    const struct Case {
        const char* name;
        bool newNote;
        Press press;
        std::string draftAfter;
    } cases[] = {
        {"a new note, saved", true, Press::Save, "none"},
        {"a new note, refused", true, Press::RefusedSave, "typed"},
        {"a new note, trashed", true, Press::Trash, "none"},
        {"a new note, back, discarded", true, Press::BackDiscarded, "none"},
        {"a new note, back, cancelled", true, Press::BackCancelled, "typed"},
        {"a stored note, saved", false, Press::Save, "none"},
        {"a stored note, back, discarded", false, Press::BackDiscarded, "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app::NoteDraft::remove(draftFile());
        delegate->stores = c.press != Press::RefusedSave;
        auto editor = open(c.newNote, c.newNote ? nullptr : copyOfStored());
        editor->selectedTextItems = std::make_shared<rizezivor::SelectedTextItems>();
        editor->selectedTextItems->add(u"1");
        EXPECT_FALSE(editor->hasUnsavedText());
        type(*editor, u"type");
        type(*editor, u"typed");
        EXPECT_TRUE(editor->hasUnsavedText());
        EXPECT_EQ(keptDraft(), "none") << "written once the keys pause";
        queue.advance(app::EditNoteViewController::DraftDelay);
        EXPECT_EQ(keptDraft(), "typed");
        switch (c.press) {
            case Press::Save:
            case Press::RefusedSave: editor->saveButtonPressed(u"typed"); break;
            case Press::Trash: editor->trashButtonPressed(); break;
            case Press::BackDiscarded:
            case Press::BackCancelled:
                editor->backButtonPressed();
                editor->answerLeaving(c.press == Press::BackDiscarded ? LeaveAnswer::Discard : LeaveAnswer::Cancel);
                break;
        }
        EXPECT_EQ(keptDraft(), c.draftAfter);
        EXPECT_EQ(editor->hasUnsavedText(), c.press == Press::RefusedSave || c.press == Press::BackCancelled);
        queue.advance(app::EditNoteViewController::DraftDelay);
        EXPECT_EQ(keptDraft(), c.draftAfter) << "no write comes after";
    }
    // Typed back to the text it opened with: nothing is unsaved, and no draft is kept.
    auto editor = open(false, copyOfStored());
    type(*editor, u"stored text and more");
    queue.advance(app::EditNoteViewController::DraftDelay);
    EXPECT_EQ(keptDraft(), "stored text and more");
    type(*editor, u"stored text");
    EXPECT_FALSE(editor->hasUnsavedText());
    queue.advance(app::EditNoteViewController::DraftDelay);
    EXPECT_EQ(keptDraft(), "none");
}

TEST_F(EditNoteTest, ADraftGivenBackOpensAsUnsavedTextOfItsNoteOrVerses) {
    app::NoteDraft changed;
    changed.newNote = false;
    changed.text = u"stored text, changed";
    changed.reference = u"C01|GEN.1.1";
    changed.annotationId = storedNote->getId();
    changed.storedText = u"stored text";
    auto editor = std::make_shared<app::EditNoteViewController>();
    editor->giveBack(changed);
    editor->editNoteDelegate = delegate;
    editor->draftFile = draftFile();
    navigation = platform::NavigationController::create(std::make_shared<platform::Screen>());
    navigation->pushViewController(editor, false);
    editor->loadViewIfNeeded();
    EXPECT_EQ(editor->noteText.toUtf8(), "stored text, changed") << "the draft's text, not the stored one";
    EXPECT_TRUE(editor->hasUnsavedText());
    EXPECT_TRUE(editor->saveUnsavedText());
    EXPECT_EQ(storedRow(), "stored text, changed") << "the stored note found by its id";

    app::NoteDraft added;
    added.text = u"a new thought";
    added.reference = u"C01|GEN.1.2";
    added.verses = {u"2", u"3"};
    delegate->calls.clear();
    editor = std::make_shared<app::EditNoteViewController>();
    editor->giveBack(added);
    editor->editNoteDelegate = delegate;
    editor->draftFile = draftFile();
    navigation->pushViewController(editor, false);
    editor->loadViewIfNeeded();
    ASSERT_TRUE(editor->selectedTextItems);
    ASSERT_EQ(editor->selectedTextItems->size(), 2);
    EXPECT_EQ(editor->selectedTextItems->get(1)->getId(), u"3");
    EXPECT_TRUE(editor->hasUnsavedText());
    EXPECT_TRUE(editor->saveUnsavedText());
    EXPECT_EQ(delegate->calls, (std::vector<std::string>{"created [a new thought] with verses"}));
}

// Escape or Delete pressed as the window asks about the text (the key reached the editor before
// the question took the keyboard) would leave without it: while asked, the editor stays.
TEST_F(EditNoteTest, WhileTheWindowAsksAboutTheTextTheEditorDoesNotLeave) {
    auto editor = open(false, copyOfStored());
    type(*editor, u"changed");
    editor->closeQuestionShown(true);
    editor->backButtonPressed();
    editor->trashButtonPressed();
    EXPECT_TRUE(stillShown(editor));
    EXPECT_EQ(storedRow(), "stored text");
    EXPECT_TRUE(editor->hasUnsavedText());
    editor->closeQuestionShown(false);
    editor->discardUnsavedText();
    EXPECT_FALSE(editor->hasUnsavedText()) << "discarded";
    EXPECT_EQ(keptDraft(), "none");
    editor->backButtonPressed();
    EXPECT_FALSE(stillShown(editor));
}

// Escape or Back over text typed and not saved threw it away with nothing asked, where closing the
// window asks. Every way out follows one rule: Back asks the window's question, and each answer
// does what it says (a save that fails stays); over nothing typed, Back leaves at once.
TEST_F(EditNoteTest, BackOverTextNotSavedAsksAndEachAnswerDoesWhatItSays) {
    const struct Case {
        const char* name;
        bool newNote;
        LeaveAnswer answer;
        bool stores;
        bool stays;
        std::vector<std::string> calls;
        std::string row;
        std::string draft;
    } cases[] = {
        {"a new note, cancel", true, LeaveAnswer::Cancel, true, true, {}, "stored text", "typed"},
        {"a new note, discard", true, LeaveAnswer::Discard, true, false, {}, "stored text", "none"},
        {"a new note, save", true, LeaveAnswer::Save, true, false, {"created [typed] with verses"}, "stored text", "none"},
        {"a new note, save refused", true, LeaveAnswer::Save, false, true, {"created [typed] with verses"}, "stored text", "typed"},
        {"a stored note, cancel", false, LeaveAnswer::Cancel, true, true, {}, "stored text", "typed"},
        {"a stored note, discard", false, LeaveAnswer::Discard, true, false, {}, "stored text", "none"},
        {"a stored note, save", false, LeaveAnswer::Save, true, false, {"edited"}, "typed", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storedNote->setText(u"stored text");
        rizezivor::Annotations again;
        again.add(storedNote);
        ASSERT_TRUE(manager.saveAnnotationsToDatabase(again));
        app::NoteDraft::remove(draftFile());
        delegate->calls.clear();
        delegate->stores = c.stores;
        auto editor = open(c.newNote, c.newNote ? nullptr : copyOfStored());
        editor->selectedTextItems = std::make_shared<rizezivor::SelectedTextItems>();
        editor->selectedTextItems->add(u"1");
        type(*editor, u"typed");
        editor->backButtonPressed();
        EXPECT_TRUE(stillShown(editor)) << "Back left with the text";
        EXPECT_TRUE(editor->leaveQuestionShown());
        EXPECT_EQ(keptDraft(), "none") << "nothing is decided before the answer";
        // A second Back or Delete (a key that came before the question took the keyboard) does nothing.
        editor->backButtonPressed();
        editor->trashButtonPressed();
        EXPECT_TRUE(stillShown(editor));
        editor->answerLeaving(c.answer);
        EXPECT_FALSE(editor->leaveQuestionShown());
        EXPECT_EQ(stillShown(editor), c.stays);
        EXPECT_EQ(delegate->calls, c.calls);
        EXPECT_EQ(storedRow(), c.row);
        if (c.answer == LeaveAnswer::Cancel) {
            // Cancel keeps the text typed, kept as a draft when the keys pause.
            queue.advance(app::EditNoteViewController::DraftDelay);
        }
        EXPECT_EQ(keptDraft(), c.draft);
        EXPECT_EQ(editor->failureMessage().isEmpty(), !c.stays || c.answer == LeaveAnswer::Cancel);
    }
    // Nothing typed: Back leaves at once, asking nothing.
    auto editor = open(false, copyOfStored());
    editor->backButtonPressed();
    EXPECT_FALSE(stillShown(editor));
    EXPECT_FALSE(editor->leaveQuestionShown());
}

// A save that fails keeps the text as a draft at once, not only once the keys have paused: a kill
// right after it, within the pause of the last key, loses nothing.
TEST_F(EditNoteTest, ASaveThatFailsKeepsTheDraftAtOnce) {
    const String longest(std::u16string(app::AnnotationRecord::MAX_TEXT_LENGTH, u'a'));
    const struct Case {
        const char* name;
        bool newNote;
        bool stores;
        String text;
    } cases[] = {
        {"a new note refused", true, false, String(u"refused")},
        {"a new note too long", true, true, longest + u"b"},
        {"a stored note too long", false, true, longest + u"c"},
        {"a stored note no longer stored", false, true, String(u"gone")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text == u"gone") {
            ASSERT_EQ(store.deleteAnnotationFromList(copyOfStored()), app::AnnotationManager::ChangeResult::Changed);
        }
        app::NoteDraft::remove(draftFile());
        delegate->stores = c.stores;
        auto editor = open(c.newNote, c.newNote ? nullptr : copyOfStored());
        editor->selectedTextItems = std::make_shared<rizezivor::SelectedTextItems>();
        editor->selectedTextItems->add(u"1");
        type(*editor, c.text.str().c_str());
        EXPECT_FALSE(editor->saveButtonPressed(c.text));
        EXPECT_TRUE(stillShown(editor));
        auto draft = app::NoteDraft::read(draftFile());
        ASSERT_TRUE(draft) << "no draft right after the failed save";
        EXPECT_EQ(draft->text.str().size(), c.text.str().size());
    }
}

// A note typed under one account and saved after another signed in (a session ended on another
// computer, a sign-in elsewhere in the program) is the first account's change, which reaches
// another only once the reader agrees; one typed signed out is the account's signed in at the save.
TEST_F(EditNoteTest, ANoteIsTheAccountsItWasTypedUnderWhoeverIsSignedInAtItsSave) {
    auto remote = std::make_shared<app::StandInRemoteDB>();
    store.initializeAnnotationManager(remote, &manager);
    const auto storing = std::make_shared<StoringDelegate>(manager);
    const struct Case {
        const char* name;
        bool newNote;
        const char16_t* typedUnder;
        const char16_t* savedUnder;
    } cases[] = {
        {"a new note, another account signed in", true, u"reader-a", u"reader-b"},
        {"a new note, signed out since", true, u"reader-a", u""},
        {"a stored note, another account signed in", false, u"reader-a", u"reader-b"},
        {"a stored note, signed out since", false, u"reader-a", u""},
        {"a stored note, the same account", false, u"reader-a", u"reader-a"},
        {"a new note typed signed out", true, u"", u"reader-b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto signInAs = [&remote](const String& account) {
            if (account.isEmpty()) {
                remote->signOut();
            } else {
                remote->signIn(account);
            }
        };
        signInAs(c.typedUnder);
        auto editor = open(c.newNote, c.newNote ? nullptr : copyOfStored());
        editor->editNoteDelegate = storing;
        type(*editor, u"typed");
        signInAs(c.savedUnder);
        ASSERT_TRUE(editor->saveButtonPressed(u"typed"));
        app::AnnotationAccounts accounts;
        ASSERT_TRUE(manager.readAnnotationAccounts(accounts));
        const auto row = accounts.find(c.newNote ? storing->created : storedNote->getId());
        ASSERT_NE(row, accounts.end());
        const String expected = String(c.typedUnder).isEmpty() ? String(c.savedUnder) : String(c.typedUnder);
        EXPECT_EQ(row->second, std::optional<String>(expected));
    }
}

}  // namespace
