#pragma once

#include "ApplicationCommon/Views/CommonViewController.h"
#include "screenkit/HtmlContentView.h"
#include "rizezivor/library/Reference.h"

#include <functional>
#include <memory>
#include <optional>

namespace rizezivor {
class Links;
}

namespace app {

class BookCollection;
class RizezivorPageDelegate;

/// The base of the popups that show the content behind a tapped link (footnote,
/// cross-reference, note, audio clip): what they are given and a web view that shows `html`.
class AnnotationBaseViewController : public CommonViewController {
public:
    AnnotationBaseViewController();

    /// The reading screen, passed on to popups opened from this one.
    std::weak_ptr<RizezivorPageDelegate> rizezivorPageDelegate;
    std::shared_ptr<rizezivor::Links> links;
    common::String html{u""};
    /// The collection id of the tapped link's page.
    common::String bcId{u""};
    common::String annotationType{u""};
    std::optional<rizezivor::Reference> reference;
    std::shared_ptr<BookCollection> currentBc;

    /// The collection a reference popup's reference names, when it names one.
    std::shared_ptr<BookCollection> popupBc;

    /// What a tapped link of the popup did.
    enum class LinkAction {
        /// Nothing: no link code of the collection, or nothing to do for it.
        None,
        /// A web address, opened outside the app; the popup stays.
        OpenedOutside,
        /// The reading screen went to the reference (or the reader asked to edit the note): the popup closed.
        Dismissed,
        /// A popup for the link was pushed over this one.
        Nested,
        /// An audio clip plays; the popup stays.
        AudioClip,
    };

    /// Builds the verses page of a reference popup and loads `html` into the web view.
    void viewDidLoad() override;
    /// Shown again once a nested popup over it has gone back: its page is where it was, and
    /// where its links are is told again once it stands still (the window tests' lines).
    void viewDidAppear(bool animated) override;
    /// Acts on a link the reader tapped in the popup's page.
    LinkAction linkActivated(const common::String& address);
    /// The verses page of `reference`: `passedHtml` when not empty, else built from the
    /// reference in the collection it names, else in `currentBc`, else in the popup's own
    /// collection (`bcId`). Empty without a reference or a collection, or when the book or
    /// chapter is not found, or while the chapter of an added Bible is fetched: the popup's
    /// page is then loaded with the verses when they come.
    common::String getReferenceHtml(const common::String& passedHtml);
    /// The reference link goes to the reading view when the app says so ("viewer"): true, and
    /// the popup closes; else false, and it nests.
    bool onReferenceLinkPressed(const rizezivor::Reference& reference);
    /// Pushes a nested popup for a link's result onto this popup's navigation stack; none
    /// without a stack.
    std::shared_ptr<AnnotationBaseViewController> pushAnnotationVC(const std::shared_ptr<rizezivor::Links>& newLinks,
                                                                   const common::String& type,
                                                                   const common::String& collectionId,
                                                                   const common::String& resultsHtml,
                                                                   const std::optional<rizezivor::Reference>& linkReference);
    /// True for a popup pushed over another one.
    bool isNested() const { return mNested; }
    /// Whether this popup is a popover (a nested one inherits it).
    bool popoverPresentation = false;
    /// A popover's height fits its page once it has loaded: the page's height, at most
    /// Constants::AnnotationHeight (a longer page scrolls inside); the width stays the popover's.
    /// A page whose height cannot be told leaves the size as it is.
    void setPopoverSize();
    /// The web view's widget; once shown, Alt+Left in the popover or window that holds it goes
    /// back from a nested popup to the one under it (the GTK part).
    void* nativeContentWidget() override;
    /// Back from a nested popup to the one under it; false for a first popup.
    bool goBack();
    /// Escape: a popup covering the window closes with every popup under it, as a popover does.
    bool didGoBack() override;
    /// The popup shown again once a popup nested over it has gone (or a dialog over it closed):
    /// its page takes the keyboard back, at the link that opened the nested one, so that its
    /// keys read and scroll it again, not the bar's button GTK would give it to (the GTK part).
    bool takeKeyboard() override;
    const HtmlContentView& content() const { return mContent; }

protected:
    bool mNested = false;

private:
    /// Closes the whole popup stack; the completion runs once it has gone.
    void dismissPopup(std::function<void()> completion = {});
    HtmlContentView mContent;
    /// The page has loaded at least once.
    bool mPageLoaded = false;
};

}  // namespace app
