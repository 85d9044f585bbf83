#include "annotations/EditNoteViewController.h"

#include "annotations/AnnotationManager.h"
#include "annotations/AnnotationRecord.h"
#include "annotations/EditNoteDelegate.h"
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

namespace app {

using common::String;

namespace {

String changeFailure(AnnotationManager::ChangeResult result, bool deleting) {
    switch (result) {
        case AnnotationManager::ChangeResult::Changed: return String(u"");
        case AnnotationManager::ChangeResult::NotFound:
            return deleting ? String(u"This note is no longer stored: nothing was deleted.")
                            : String(u"This note is no longer stored: your text was not saved. Copy it before leaving.");
        case AnnotationManager::ChangeResult::NotSaved:
        default:
            return deleting ? String(u"The note could not be deleted. Try again.")
                            : String(u"The note could not be saved. Your text is still here; try again.");
    }
}

/// Past the one bound of a note's length, which every device reads: said here, where it is written.
String tooLong(const String& text) {
    return String(u"This note is too long to be saved: it has ") + AnnotationRecord::countText(text.str().size()) +
           u" characters, and a note holds at most " + AnnotationRecord::countText(AnnotationRecord::MAX_TEXT_LENGTH) +
           u". Shorten it and save again; your text is still here.";
}

}  // namespace

EditNoteViewController::EditNoteViewController() {
    accessibilityIdentifier = "EditNote";
}

EditNoteViewController::TextArea EditNoteViewController::chooseTextArea(bool collectionHasKeyboard,
                                                                        bool annotationShareOn) {
    if (collectionHasKeyboard) return TextArea::Keyboard;
    return annotationShareOn ? TextArea::Plain : TextArea::NoCopy;
}

void EditNoteViewController::viewDidLoad() {
    CommonViewController::viewDidLoad();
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
    if (navigationItem().title.isNull() || navigationItem().title.isEmpty()) navigationItem().title = u"Edit Note";
    if (annotation) noteText = annotation->getText().isNull() ? String(u"") : annotation->getText();
    mVerseReference = findVerseReference();
    std::shared_ptr<OnScreenKeyboard> keyboard;
    if (rizezivor) {
        if (auto collection = rizezivor->getBookManager().getCurrentBookCollection()) keyboard = collection->getKeyboard();
    }
    mTextArea = chooseTextArea(keyboard != nullptr, config.hasFeature(rizezivor::RizezivorFeatureName::ANNOTATION_SHARE));
    if (keyboard) keyboard->setActive();
}

String EditNoteViewController::findVerseReference() const {
    auto library = rizezivor ? rizezivor->getLibrary() : nullptr;
    if (!library) return String(u"");
    std::shared_ptr<rizezivor::Reference> reference = annotation ? annotation->getReference() : nullptr;
    if (!annotation && selectedTextItems && !selectedTextItems->isEmpty()) {
        // The reference the new note gets: the first selected verse of the chapter shown.
        auto collection = rizezivor->getBookManager().getCurrentBookCollection();
        auto book = collection ? collection->getCurrentBook() : nullptr;
        auto chapter = book ? book->getCurrentChapterOrIntroduction() : nullptr;
        if (chapter) {
            reference = std::make_shared<rizezivor::Reference>(book->getBookCollectionId(), book->getBookId(),
                                                               chapter->getChapterNumberAsString(),
                                                               selectedTextItems->get(0)->getId());
        }
    }
    auto collection = reference ? library->getBookCollectionFromId(reference->getBookCollectionId()) : nullptr;
    if (!collection) return String(u"");
    return common::StringUtils::nullToEmpty(library->getReferenceDisplayString(collection.get(), *reference, false));
}

void EditNoteViewController::saveButtonPressed(const String& text) {
    noteText = text.isNull() ? String(u"") : text;
    if (noteText.str().size() > AnnotationRecord::MAX_TEXT_LENGTH) {
        setFailure(tooLong(noteText));
        return;
    }
    if (newNote) {
        if (!editNoteDelegate || !editNoteDelegate->noteCreated(noteText, selectedTextItems)) {
            setFailure(changeFailure(AnnotationManager::ChangeResult::NotSaved, false));
            return;
        }
        reportStored();
        leave();
        return;
    }
    AnnotationManager& store = AnnotationManager::sharedInstance();
    const auto result = annotation ? store.editNoteAnnotation(noteText, annotation)
                                   : AnnotationManager::ChangeResult::NotFound;
    if (result != AnnotationManager::ChangeResult::Changed) {
        // The reader's text stays on the screen: nothing of it is lost.
        setFailure(changeFailure(result, false));
        return;
    }
    store.synchronizeAnnotationsWithServerDatabase();
    reportStored();
    if (editNoteDelegate) editNoteDelegate->editNoteCompleted();
    leave();
}

void EditNoteViewController::trashButtonPressed() {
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

void EditNoteViewController::backButtonPressed() { leave(); }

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

void EditNoteViewController::leave() {
    setFailure(String(u""));
    leaveScreen(*this, true);
}

}  // namespace app
