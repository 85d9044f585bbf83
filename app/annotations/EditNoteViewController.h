#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "ApplicationCommon/Views/UnsavedText.h"
#include "ApplicationCommon/Views/UnsavedTextQuestion.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/Color.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace platform {
class Button;
struct BarButtonItem;
}  // namespace platform
namespace rizezivor {
class Annotation;
class Reference;
class SelectedTextItems;
}  // namespace rizezivor

namespace app {

class EditNoteDelegate;
struct NoteDraft;
class NoteDraftSlot;

/// The note editor: the reader writes a new note for the verses selected on a chapter page, or
/// changes or deletes the text of an existing note; the verses it is for are named above it. Save hands a new note to the delegate, or
/// has the store change the existing one (matched by its id) and starts a synchronisation;
/// Trash deletes it without asking; Back over text not saved asks as closing the window does
/// (UnsavedTextQuestion: Cancel, Discard or Save), and leaves at once over none. A new note, edit or delete
/// that the store could not make keeps the screen and its text and says so on it, as does a text
/// longer than a note holds (AnnotationRecord::MAX_TEXT_LENGTH, which every device reads). Ctrl+S saves and
/// Escape goes back (the GTK part). A note is saved as the account's it was typed under (a
/// given-back draft's), also when another account has signed in since or the session ended. Text
/// typed and not saved is kept as a draft while it is typed (NoteDraft), which the next start gives
/// back, until it is saved, deleted or discarded; closing the window asks about it first
/// (UnsavedText). Main thread only.
class EditNoteViewController : public CommonViewController, public UnsavedText {
public:
    /// The text area the screen shows.
    enum class TextArea {
        /// The collection has an on-screen keyboard: it is made active over a plain text area.
        Keyboard,
        /// Sharing annotations is allowed: copying too.
        Plain,
        /// Sharing annotations is not allowed: the text area offers no copying.
        NoCopy,
    };

    EditNoteViewController();

    /// True for a new note (with noteText and selectedTextItems), false to edit `annotation`.
    bool newNote = true;
    common::String noteText{u""};
    std::shared_ptr<rizezivor::SelectedTextItems> selectedTextItems;
    std::shared_ptr<rizezivor::Annotation> annotation;
    /// Told when a note is created, edited or deleted.
    std::shared_ptr<EditNoteDelegate> editNoteDelegate;

    /// The text area chosen when the screen loaded.
    TextArea textArea() const { return mTextArea; }
    /// The verses the note is for, as their collection names them ("Genesis 1:1"), shown above
    /// the text: the note's own reference, or for a new note the first selected verse of the
    /// chapter shown; empty when unknown. Set when the screen loads.
    const common::String& verseReference() const { return mVerseReference; }
    /// Why the last Save or Trash changed nothing (shown on the screen); empty after success.
    const common::String& failureMessage() const { return mFailureMessage; }
    /// Called when failureMessage changes (the GTK part shows it).
    std::function<void()> onFailureChanged;
    const std::shared_ptr<platform::BarButtonItem>& saveItem() const { return mSaveItem; }
    const std::shared_ptr<platform::BarButtonItem>& trashItem() const { return mTrashItem; }

    /// The text area for a collection with or without a keyboard, sharing allowed or not.
    static TextArea chooseTextArea(bool collectionHasKeyboard, bool annotationShareOn);

    void viewDidLoad() override;
    /// Saves the text (empty text too) and leaves; an edit the store could not make stays.
    /// Whether it was saved.
    bool saveButtonPressed(const common::String& text);
    /// Deletes the note (none for a new note) and leaves; a delete the store could not make stays.
    void trashButtonPressed();
    /// Leaves at once when nothing is unsaved; else asks first (the GTK part shows the question,
    /// whose answer goes to answerLeaving). Nothing is saved unless the answer is Save.
    void backButtonPressed();
    /// The answer to the question Back asked: Discard leaves without the text, Save saves it and
    /// leaves (a save that fails stays and says why), Cancel stays.
    UnsavedTextQuestion::Outcome answerLeaving(UnsavedTextQuestion::Answer answer);
    /// Whether Back's question is shown.
    bool leaveQuestionShown() const { return mLeaving && mLeaving->asking(); }

    /// Opens on a draft an earlier run kept (set before the screen loads): its text, not saved,
    /// for the verses or the stored note it was written for, of the account it was typed under;
    /// the draft goes on being kept in its place `slot` (held by this process) when one is given.
    void giveBack(const NoteDraft& draft, std::shared_ptr<NoteDraftSlot> slot = nullptr);
    /// The text area's text changed: soon after (one write for a burst of keys), a text that
    /// differs from the one the screen opened with is kept as a draft, and one that is the same
    /// again is no draft.
    void textChanged();
    /// How long typing may go on before the draft is written.
    static constexpr std::chrono::milliseconds DraftDelay{400};
    /// Where the draft is kept (tests: a file of their own); when unset, a place of this
    /// editor's own in the support folder (NoteDraftSlot), taken at the first draft.
    std::optional<std::filesystem::path> draftFile;

    // UnsavedText.
    bool hasUnsavedText() const override;
    bool saveUnsavedText() override;
    void keepUnsavedText() override;
    void discardUnsavedText() override;
    void closeQuestionShown(bool shown) override;

    /// The text area's colours: the viewer's background and the search entry's text colour.
    platform::Color textBackground;
    platform::Color textColour{0, 0, 0, 1};

    void* nativeContentWidget() override;
    /// The text in the text area now (the GTK part's); noteText without one.
    common::String currentText() const;

private:
    /// The place the note is for: the stored note's, or for a new note the first selected verse
    /// of the chapter shown; none when unknown.
    std::shared_ptr<rizezivor::Reference> noteReference() const;
    common::String findVerseReference() const;
    std::optional<std::filesystem::path> draftPath();
    /// Hands the new note to the delegate, written as the account's it was typed under.
    bool createNote();
    /// Writes the draft of the text now (or removes it when nothing is unsaved).
    void keepDraft();
    void dropDraft();
    void setFailure(const common::String& message);
    /// Reports that the note's text is in the store ("note-stored").
    void reportStored() const;
    void leave();
    /// Back's question, made on first use.
    UnsavedTextQuestion& leaving();
    /// The GTK part: Back's question over the editor's window.
    void askBeforeLeaving();

    TextArea mTextArea = TextArea::Plain;
    /// The text the screen opened with (a given-back draft's stored text): unsaved is what differs.
    common::String mOpenedText{u""};
    bool mGivenBack = false;
    /// The account the text is typed under, which its draft keeps (a given-back draft's).
    std::optional<common::String> mAccount;
    /// The publication the text is typed in (its package name), which its draft keeps (a
    /// given-back draft's).
    std::optional<common::String> mPublication;
    /// Nothing of the text is to be kept any more: saved, deleted, discarded or left.
    bool mDone = false;
    bool mCloseAsked = false;
    /// The screen has gone back (once).
    bool mLeft = false;
    std::unique_ptr<UnsavedTextQuestion> mLeaving;
    platform::MainQueue::TaskId mDraftWrite = 0;
    /// The place of the draft, held while it keeps this editor's text.
    std::shared_ptr<NoteDraftSlot> mDraftSlot;
    common::String mVerseReference{u""};
    common::String mFailureMessage{u""};
    std::shared_ptr<platform::BarButtonItem> mSaveItem;
    std::shared_ptr<platform::BarButtonItem> mTrashItem;
    std::shared_ptr<platform::Button> mBackButton;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
