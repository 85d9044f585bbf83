/*
 * Takes a note's text from opening to leaving: it loads the text, keeps a draft while it is typed,
 * and stores, deletes or discards it. The text counts as unsaved while it differs from
 * mOpenedText, and both the drafts and the question Back asks go by that one comparison. giveBack
 * has to run before viewDidLoad, which otherwise fills in the text, account and publication
 * itself. Save, Trash and Back end in leave(), which removes the draft; a change that fails stops
 * at setFailure instead, with the screen still open.
 */
#include "annotations/EditNoteViewController.h"

#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationRecord.h"
#include "annotations/EditNoteDelegate.h"
#include "annotations/NoteDraft.h"
#include "annotations/NoteDraftSlot.h"
#include "annotations/TypedUnder.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "keyboards/OnScreenKeyboard.h"
#include "webpanes/ScreenExit.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/AppLibraryIOS.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/StatusReport.h"
#include "rizezivor/annotations/Annotation.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/misc/SelectedTextItems.h"

#include <utility>

namespace app {

using common::String;

namespace {

// Empty for Changed, so the result can go straight to the failure line. NotFound asks the reader
// to copy the text, because saving again would look for the same missing note; NotSaved invites
// another try.
String changeFailure(AnnotationManager::ChangeResult result, bool deleting) {
    switch (result) {
        case AnnotationManager::ChangeResult::Changed: return String(u"");
        case AnnotationManager::ChangeResult::NotFound:
            return deleting ? String(u"This note is no longer stored: nothing was deleted.")
                            : String(u"This note is no longer stored: your text was not saved. Copy it before leaving.");
        case AnnotationManager::ChangeResult::NotSaved:
        // A result not listed here reads as NotSaved, so a failure is never shown as an empty
        // message.
        default:
            return deleting ? String(u"The note could not be deleted. Try again.")
                            : String(u"The note could not be saved. Your text is still here; try again.");
    }
}

/// The characters of the text as the reader counts them: a character written in two units (an
/// emoji) is one.
std::size_t charactersOf(const String& text) {
    const std::u16string& units = text.str();
    std::size_t pairs = 0;
    // Written as i + 1 < size so that an empty text ends at once; size - 1 would wrap round to a
    // huge number. Half a pair standing alone is not matched and counts as one character.
    for (std::size_t i = 0; i + 1 < units.size(); ++i) {
        if (units[i] >= 0xD800 && units[i] <= 0xDBFF && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            ++pairs;
            // Steps over the second half of the pair. "a" followed by one emoji is 3 units with 1
            // pair, so 2 characters.
            ++i;
        }
    }
    return units.size() - pairs;
}

/// Past the one bound of a note's length, which every device reads (in units, where an emoji
/// counts two): said here, where it is written, in the reader's characters.
String tooLong(const String& text) {
    const std::size_t units = text.str().size();
    const std::size_t characters = charactersOf(text);
    String said = String(u"This note is too long to be saved: it has ") + AnnotationRecord::countText(characters) + u" characters";
    // Both counts are given only when they differ: a text with three emoji has three units more
    // than characters, and without this clause the reader could see a count below the limit and
    // still be refused.
    if (characters != units) {
        said = said + u", which count as " + AnnotationRecord::countText(units) + u" (an emoji and some other signs count two)";
    }
    return said + u", and a note holds at most " + AnnotationRecord::countText(AnnotationRecord::MAX_TEXT_LENGTH) +
           u". Shorten it and save again; your text is still here.";
}

}  // namespace

EditNoteViewController::EditNoteViewController() {
    accessibilityIdentifier = "EditNote";
}

EditNoteViewController::TextArea EditNoteViewController::chooseTextArea(bool collectionHasKeyboard,
                                                                        bool annotationShareOn) {
    // The keyboard decides first; whether sharing is allowed matters only in a collection without
    // one.
    if (collectionHasKeyboard) return TextArea::Keyboard;
    return annotationShareOn ? TextArea::Plain : TextArea::NoCopy;
}

void EditNoteViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
    // The buttons belong to this screen and hold these actions, so a strong pointer in them would
    // keep the screen alive for ever. An action that runs after the screen is gone does nothing.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    auto self = [weak] { return std::static_pointer_cast<EditNoteViewController>(weak.lock()); };
    mSaveItem = std::make_shared<platform::BarButtonItem>();
    mSaveItem->iconName = "object-select-symbolic";
    mSaveItem->toolTip = u"Save Note (Ctrl+S)";
    mSaveItem->accessibilityIdentifier = "Save Note";
    mSaveItem->action = [self] {
        if (auto editor = self()) editor->saveButtonPressed(editor->currentText());
    };
    mTrashItem = std::make_shared<platform::BarButtonItem>();
    mTrashItem->iconName = "user-trash-symbolic";
    mTrashItem->toolTip = u"Delete Note";
    mTrashItem->accessibilityIdentifier = "Delete Note";
    mTrashItem->action = [self] {
        if (auto editor = self()) editor->trashButtonPressed();
    };
    mBackButton = setCustomBackButton([self] {
        if (auto editor = self()) editor->backButtonPressed();
    });
    navigationItem().rightBarButtonItem = mSaveItem;
    navigationItem().leftBarButtonItems.push_back(mTrashItem);
    if (rizezivor) {
        navigationItem().title = rizezivor->getString(rizezivor::RizezivorStringId::ANNOTATION_NOTE_EDIT);
        textBackground = rizezivor->getViewerBackgroundColor();
        textColour = rizezivor->getSearchEntryTextColor_bc(nullptr);
    }
    // Covers a missing rizezivor as well as a string that is null or empty. The title is also the
    // text area's accessible name, so it must not be blank.
    if (navigationItem().title.isNull() || navigationItem().title.isEmpty()) navigationItem().title = u"Edit Note";
    // A given-back draft keeps its own text here; the stored text would overwrite what the reader
    // typed in the earlier run.
    if (annotation && !mGivenBack) noteText = annotation->getText().isNull() ? String(u"") : annotation->getText();
    if (!mGivenBack) {
        mOpenedText = noteText;
        // The text is the note of the account it is typed under.
        mAccount = AnnotationManager::sharedInstance().accountNow();
        // And of the publication it is typed in.
        if (rizezivor && rizezivor->getLibrary()) mPublication = rizezivor->getLibrary()->getPackageName();
    }
    mVerseReference = findVerseReference();
    std::shared_ptr<OnScreenKeyboard> keyboard;
    if (rizezivor) {
        if (auto collection = rizezivor->getBookManager().getCurrentBookCollection()) keyboard = collection->getKeyboard();
    }
    mTextArea = chooseTextArea(keyboard != nullptr, config.hasFeature(rizezivor::RizezivorFeatureName::ANNOTATION_SHARE));
    if (keyboard) keyboard->setActive();
}

// An existing note answers with its own reference, whatever chapter is shown. For a new one each
// missing step (collection, book, chapter) passes null on, and the result is null rather than a
// partial reference.
std::shared_ptr<rizezivor::Reference> EditNoteViewController::noteReference() const {
    if (annotation) return annotation->getReference();
    if (!rizezivor || !selectedTextItems || selectedTextItems->isEmpty()) return nullptr;
    // The reference the new note gets: the first selected verse of the chapter shown.
    auto collection = rizezivor->getBookManager().getCurrentBookCollection();
    auto book = collection ? collection->getCurrentBook() : nullptr;
    auto chapter = book ? book->getCurrentChapterOrIntroduction() : nullptr;
    if (!chapter) return nullptr;
    return std::make_shared<rizezivor::Reference>(book->getBookCollectionId(), book->getBookId(),
                                                  chapter->getChapterNumberAsString(), selectedTextItems->get(0)->getId());
}

String EditNoteViewController::findVerseReference() const {
    auto library = rizezivor ? rizezivor->getLibrary() : nullptr;
    auto reference = library ? noteReference() : nullptr;
    // Looked up by the reference's own collection id, not the current collection, since an
    // existing note may belong to another one.
    auto collection = reference ? library->getBookCollectionFromId(reference->getBookCollectionId()) : nullptr;
    if (!collection) return String(u"");
    return common::StringUtils::nullToEmpty(library->getReferenceDisplayString(collection.get(), *reference, false));
}

bool EditNoteViewController::saveButtonPressed(const String& text) {
    noteText = text.isNull() ? String(u"") : text;
    // Counted in UTF-16 units, as the limit is. A text of exactly MAX_TEXT_LENGTH units passes;
    // one more is refused before the store or the delegate is called.
    if (noteText.str().size() > AnnotationRecord::MAX_TEXT_LENGTH) {
        setFailure(tooLong(noteText));
        keepDraft();
        return false;
    }
    if (newNote) {
        // Without a delegate there is nobody to store a new note, so that counts as not saved. The
        // delegate does the storing, and this branch starts no synchronisation of its own.
        if (!editNoteDelegate || !createNote()) {
            setFailure(changeFailure(AnnotationManager::ChangeResult::NotSaved, false));
            keepDraft();
            return false;
        }
        reportStored();
        leave();
        return true;
    }
    AnnotationManager& store = AnnotationManager::sharedInstance();
    // Stays NotFound when there is no annotation to edit, so the reader is told that nothing was
    // saved.
    auto result = AnnotationManager::ChangeResult::NotFound;
    // The block ends typedUnder right after the edit, before synchronisation starts.
    if (annotation) {
        // The note is the account's it was typed under, whoever is signed in by now.
        const TypedUnder typedUnder(mAccount);
        result = store.editNoteAnnotation(noteText, annotation);
    }
    if (result != AnnotationManager::ChangeResult::Changed) {
        // The reader's text stays on the screen, and in its draft: nothing of it is lost.
        setFailure(changeFailure(result, false));
        keepDraft();
        return false;
    }
    store.synchronizeAnnotationsWithServerDatabase();
    reportStored();
    if (editNoteDelegate) editNoteDelegate->editNoteCompleted();
    leave();
    return true;
}

// The caller has already checked that editNoteDelegate is set.
bool EditNoteViewController::createNote() {
    // The note is the account's it was typed under, whoever is signed in by now.
    const TypedUnder typedUnder(mAccount);
    return editNoteDelegate->noteCreated(noteText, selectedTextItems);
}

void EditNoteViewController::trashButtonPressed() {
    // A key that reached the screen before the question about closing it did.
    if (mCloseAsked) return;
    // A new note has nothing in the store: this block is skipped, the delegate is still told, and
    // leave() throws the typed text away.
    if (annotation) {
        AnnotationManager& store = AnnotationManager::sharedInstance();
        const auto result = store.deleteAnnotationFromList(annotation);
        if (result != AnnotationManager::ChangeResult::Changed) {
            setFailure(changeFailure(result, true));
            return;
        }
        store.synchronizeAnnotationsWithServerDatabase();
    }
    if (editNoteDelegate) editNoteDelegate->deleteNoteCompleted();
    leave();
}

void EditNoteViewController::backButtonPressed() {
    // A key that reached the screen before a question about its text did.
    if (mCloseAsked) return;
    if (leaving().request(UnsavedTextQuestion::Way::Asked) == UnsavedTextQuestion::Outcome::Close) {
        leave();
    } else {
        askBeforeLeaving();
    }
}

UnsavedTextQuestion::Outcome EditNoteViewController::answerLeaving(UnsavedTextQuestion::Answer answer) {
    const auto outcome = leaving().answer(answer);
    // After a successful Save the screen has already left through saveButtonPressed, and this
    // second call returns at once.
    if (outcome == UnsavedTextQuestion::Outcome::Close) leave();
    return outcome;
}

UnsavedTextQuestion& EditNoteViewController::leaving() {
    // Made here and not in the constructor, where weak_from_this() is still empty. The function it
    // is given looks at the text anew at each call, so its answer is never left over from an
    // earlier question.
    if (!mLeaving) {
        std::weak_ptr<platform::Screen> weak = weak_from_this();
        mLeaving = std::make_unique<UnsavedTextQuestion>([weak] {
            std::vector<std::shared_ptr<UnsavedText>> texts;
            auto editor = std::static_pointer_cast<EditNoteViewController>(weak.lock());
            if (editor && editor->hasUnsavedText()) texts.push_back(editor);
            return texts;
        });
    }
    return *mLeaving;
}

void EditNoteViewController::giveBack(const NoteDraft& draft, std::shared_ptr<NoteDraftSlot> slot) {
    mGivenBack = true;
    mDraftSlot = std::move(slot);
    newNote = draft.newNote;
    noteText = draft.text;
    // The text to compare with, not the draft's own. With "abc" stored and "abcd" in the draft,
    // the editor opens with unsaved text, and typing back to "abc" removes the draft.
    mOpenedText = draft.newNote ? String(u"") : draft.storedText;
    mAccount = draft.account;
    mPublication = draft.publication;
    if (draft.newNote) {
        selectedTextItems = std::make_shared<rizezivor::SelectedTextItems>();
        for (const String& verse : draft.verses) selectedTextItems->add(verse);
        annotation = nullptr;
    } else {
        // The store finds the note by its id, as it does a copy the list or the page hands over.
        annotation = std::make_shared<rizezivor::Annotation>(rizezivor::AnnotationType::NOTE);
        annotation->setId(draft.annotationId);
        annotation->setText(draft.storedText);
        annotation->setReference(std::make_shared<rizezivor::Reference>(draft.reference));
    }
}

// ---- The text not saved ----

std::optional<std::filesystem::path> EditNoteViewController::draftPath() {
    // A set draftFile wins and no slot is taken. Otherwise the first call takes a slot and later
    // calls reuse it; without a folder or a free slot there is no path, and keepDraft writes
    // nothing.
    if (draftFile) return draftFile;
    if (!mDraftSlot) {
        auto folder = NoteDraftSlot::defaultFolder();
        if (folder) mDraftSlot = NoteDraftSlot::takeFree(*folder);
    }
    if (!mDraftSlot) return std::nullopt;
    return mDraftSlot->file();
}

// mDone comes first because a saved text still differs from mOpenedText, yet must not be asked
// about or kept again.
bool EditNoteViewController::hasUnsavedText() const { return !mDone && currentText() != mOpenedText; }

void EditNoteViewController::textChanged() {
    // A write already waiting is not put off by more typing. Keys at 0, 150 and 300 ms give one
    // write at 400 ms holding all three; a key at 450 ms starts the next wait, so steady typing
    // cannot delay the draft for ever.
    if (mDone || mDraftWrite != 0) return;
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    mDraftWrite = platform::mainQueue().postDelayed(DraftDelay, [weak] {
        if (auto editor = std::static_pointer_cast<EditNoteViewController>(weak.lock())) {
            // Cleared before the write, so that keepDraft does not cancel the task now running and
            // the next change can start a new wait.
            editor->mDraftWrite = 0;
            editor->keepDraft();
        }
    });
}

void EditNoteViewController::keepDraft() {
    // This call does the work of the waiting write, so that one is dropped.
    if (mDraftWrite != 0) platform::mainQueue().cancel(std::exchange(mDraftWrite, 0));
    if (!hasUnsavedText()) {
        dropDraft();
        return;
    }
    auto file = draftPath();
    auto reference = noteReference();
    if (!file) return;
    NoteDraft draft;
    draft.newNote = newNote;
    draft.text = currentText();
    draft.reference = reference ? reference->getUsfmReferenceString() : String(u"");
    if (newNote && selectedTextItems) {
        for (const auto& item : *selectedTextItems) draft.verses.push_back(item->getId());
    }
    if (!newNote && annotation) {
        draft.annotationId = annotation->getId();
        // giveBack makes this the opened text again, so the same difference counts as unsaved
        // after a restart.
        draft.storedText = mOpenedText;
    }
    draft.account = mAccount;
    draft.publication = mPublication;
    const bool kept = draft.write(*file);
    if (platform::StatusReport::enabled()) {
        // Its start and length: a whole long text would fill the tests' pipe at an end they do not read.
        constexpr std::size_t Told = 200;
        const auto& units = draft.text.str();
        platform::StatusReport::report("note-draft", {{"kept", kept ? "true" : "false"},
                                                      {"length", std::to_string(units.size())},
                                                      {"text", String(units.substr(0, Told)).toUtf8()}});
    }
}

void EditNoteViewController::dropDraft() {
    if (mDraftWrite != 0) platform::mainQueue().cancel(std::exchange(mDraftWrite, 0));
    // Without this check draftPath() would take a new slot just to remove a file from it.
    if (!draftFile && !mDraftSlot) return;  // no draft was kept
    if (auto file = draftPath()) NoteDraft::remove(*file);
    // Its place is free for any program's next draft once its file is gone.
    mDraftSlot.reset();
}

bool EditNoteViewController::saveUnsavedText() { return saveButtonPressed(currentText()); }

void EditNoteViewController::keepUnsavedText() { keepDraft(); }

void EditNoteViewController::discardUnsavedText() {
    // Removes the draft first, then mDone stops later changes of the text from starting another.
    // The screen itself stays until leave() is called.
    dropDraft();
    mDone = true;
}

// While this is set, Trash and Back ignore their keys, so neither can act underneath an open
// question.
void EditNoteViewController::closeQuestionShown(bool shown) { mCloseAsked = shown; }

void EditNoteViewController::setFailure(const String& message) {
    mFailureMessage = message;
    if (!message.isEmpty()) KAV_LOG_WARNING("EditNoteViewController: " + message.toUtf8());
    if (onFailureChanged) onFailureChanged();
}

// The window tests wait for this line instead of reading the database while the program writes it.
void EditNoteViewController::reportStored() const {
    if (!platform::StatusReport::enabled()) return;
    platform::StatusReport::report("note-stored", {{"new", newNote ? "true" : "false"}, {"text", noteText.toUtf8()}});
}

// Stores nothing itself: callers have saved, deleted or been told to discard before they come
// here. leaveScreen comes last, once the draft and the failure line are cleared.
void EditNoteViewController::leave() {
    // Once: a Save answered to Back's question has left already.
    if (std::exchange(mLeft, true)) return;
    // Saved, deleted or discarded: nothing of the text is kept any more.
    dropDraft();
    mDone = true;
    setFailure(String(u""));
    leaveScreen(*this, true);
}

}  // namespace app
