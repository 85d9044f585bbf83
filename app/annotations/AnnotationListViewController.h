#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "annotations/EditNoteDelegate.h"
#include "screenkit/HtmlContentView.h"

#include "platform/core/NotificationObservation.h"
#include "platform/ui/ShareSheet.h"
#include "platform/web/WebView.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {
struct BarButtonItem;
class Button;
}  // namespace platform
namespace rizezivor {
class Annotation;
class AnnotationsDisplayWriter;
}  // namespace rizezivor

namespace app {

class RizezivorPageDelegate;
class RizezivorViewController;

/// The list of the reader's bookmarks, notes or highlights, as one page written by the
/// library's list writer. From it the reader opens an entry in the text ("I-" position),
/// deletes one ("D-"; undone from the offer that follows), edits a note in the note editor
/// ("E-"), shares one ("S-", the menu pointing at its entry), changes the order with the sort
/// chooser, shares the whole list as a file or sends it by e-mail. A delete, an undo or an
/// e-mail that could not be done is said on the screen. Only the page's own load
/// is allowed in its web view; web addresses go to the desktop. Main thread only.
class AnnotationListViewController : public CommonViewController,
                                     public EditNoteDelegate {
public:
    /// A link code of the list page.
    struct ListCode {
        enum class Kind { Open, Delete, Edit, Share } kind;
        std::int32_t position;
    };
    /// The code "I-", "D-", "E-" or "S-" followed by a whole decimal number within 32 bits
    /// (percent-decoded first); none for anything else.
    static std::optional<ListCode> parseListCode(const common::String& code);
    /// A "mailto:" address to the recipient with the subject and the text as its body; none
    /// when it would be too long to hand to the mail program (the reader is told, nothing is cut).
    static std::optional<common::String> mailtoFor(const common::String& recipient, const common::String& subject,
                                                   const common::String& body);
    /// The spot an entry's share menu points at, from the page's answer to where the entry is
    /// (its box in the view); none when the page could not tell.
    static std::optional<platform::Rect> entrySpot(const platform::ScriptResult& answer);
    /// The longest "mailto:" address handed to the mail program.
    static constexpr std::size_t MaximumMailtoLength = 32000;

    AnnotationListViewController();
    ~AnnotationListViewController() override;

    /// "bookmark", "note" or "highlight".
    common::String annotationType{u""};
    /// "book", "date-modified" or "color"; a new list starts by date.
    common::String sortOrder{u"date-modified"};
    /// The reading screen sent to a chosen annotation's reference.
    std::weak_ptr<RizezivorViewController> rizezivorController;
    /// The same reading screen, as the screens below it see it.
    std::weak_ptr<RizezivorPageDelegate> readingScreen;
    bool viewingAnnotation = false;
    std::shared_ptr<rizezivor::Annotation> annotationToEdit;

    void viewDidLoad() override;
    void* nativeContentWidget() override;
    /// Writes the page of the kind in the order and loads it.
    void loadAnnotations();
    /// Whether the list shows entries (its keys then have something to move over).
    bool hasEntries() const;
    /// A link the reader tapped in the page.
    void linkActivated(const common::String& address);
    /// Chooses the order and writes the page again.
    void setSortOrder(const common::String& order);
    void shareButtonPressed();
    void emailButtonPressed();
    void sortButtonPressed();
    /// Escape: an entry's open menu closes first (the page is asked, and gives the keyboard back
    /// to the menu's button); with none open, or a page that cannot answer, the list is left as
    /// its back button leaves it.
    bool didGoBack() override;

    /// The entry deleted last, until its deletion is undone or the offer to undo it ends.
    const std::shared_ptr<rizezivor::Annotation>& deletedEntry() const { return mDeleted; }
    /// What the offer to undo says: the kind of entry deleted ("Highlight deleted").
    common::String deletedMessage() const;
    /// Called when an entry was deleted: the screen offers to undo it.
    std::function<void()> onDeleted;
    /// Puts the entry deleted last back into the store, as it was, and lists it again; the
    /// failure line says when it could not.
    void undoDeletion();
    /// The offer to undo has ended: the deletion stays.
    void forgetDeletion() { mDeleted.reset(); }

    /// Why the last delete or e-mail did nothing; empty after success.
    const common::String& failureMessage() const { return mFailureMessage; }
    std::function<void()> onFailureChanged;
    /// The bar items in their order (sort, e-mail when an address is set, share when allowed).
    const std::vector<std::shared_ptr<platform::BarButtonItem>>& barItems() const { return mBarItems; }
    const HtmlContentView& content() const { return mContent; }

    // EditNoteDelegate
    /// The list opens its notes to edit them: it makes no new note (false).
    bool noteCreated(const common::String& noteText,
                     const std::shared_ptr<rizezivor::SelectedTextItems>& selectedTextItems) override;
    void editNoteCompleted() override { loadAnnotations(); }
    void deleteNoteCompleted() override { loadAnnotations(); }

private:
    void setFailure(const common::String& message);
    void deleteEntry(const std::shared_ptr<rizezivor::Annotation>& annotation, std::int32_t position);
    void shareEntry(const rizezivor::Annotation& annotation, std::int32_t position);
    /// Shows the share menu pointing at the entry of that position once the page has said where
    /// it is.
    /// The GTK part's offer to undo the deletion just made (AnnotationListViewControllerGtk.cpp).
    void showUndoOffer();
    void presentShareSheet(platform::ShareSheetRequest request, std::int32_t position);
    void openEntry(const rizezivor::Annotation& annotation);
    void editEntry(const std::shared_ptr<rizezivor::Annotation>& annotation);

    std::shared_ptr<rizezivor::AnnotationsDisplayWriter> mWriter;
    HtmlContentView mContent;
    common::String mFailureMessage{u""};
    std::shared_ptr<rizezivor::Annotation> mDeleted;
    std::vector<std::shared_ptr<platform::BarButtonItem>> mBarItems;
    std::shared_ptr<platform::Button> mBackButton;
    /// An Escape's question to the page is out: another Escape waits for its answer.
    bool mAskingBack = false;
    /// The list's web view, as the share menu points into it.
    std::shared_ptr<platform::View> mShareAnchor = std::make_shared<platform::View>();
    platform::NotificationObservation mArrivals;
    struct Native;
    std::shared_ptr<Native> mNative;
};

}  // namespace app
