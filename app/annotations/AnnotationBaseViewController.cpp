/*
 * Shows the content behind a tapped link and follows the links inside that content. Loading the
 * view picks or builds the page and hands it to the web view; once loaded, the page is measured
 * for the popover and its links are reported. A tap goes through `linkActivated`, which opens a
 * web address, or asks the collection for the link's content and then plays, jumps, closes or
 * pushes a nested popup. The collection found for a reference is kept in `bcId` and `popupBc`, so
 * that later taps and nested popups start from it.
 */
#include "annotations/AnnotationBaseViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "ApplicationCommon/Views/Storyboard.h"
#include "annotations/AnnotationPopupSpots.h"
#include "audio/AudioManager.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Vedodurod.h"
#include "DB/ResourcesManager.h"
#include "ios/PopupHandlerResult.h"
#include "platform/core/MainQueue.h"
#include "platform/ui/NavigationController.h"
#include "rizezivor/config/RizezivorFeatureName.h"

#include "app/pagescripts/popupContentHeight.h"
#include "context/Constants.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "webpanes/PaneMessageBridge.h"
#include "screenkit/WholeDecimal.h"
#include "common/lang/Log.h"
#include "platform/web/WebView.h"
#include "rizezivor/library/Links.h"

#include <algorithm>
#include <chrono>

namespace app {

using common::String;

namespace {

/// The height of the page's content, whatever the height of the view showing it: the bottom of
/// what the body holds (a page without a doctype stretches the body itself to the view).
const common::String kPopupContentHeightScript = common::String::fromUtf8(pagescripts::popupContentHeight());

}  // namespace

AnnotationBaseViewController::AnnotationBaseViewController() = default;

void AnnotationBaseViewController::viewDidLoad() {
    // The content view is a member, so a callback holding a strong pointer would keep the popup
    // alive through itself.
    std::weak_ptr<AnnotationBaseViewController> weak =
        std::static_pointer_cast<AnnotationBaseViewController>(shared_from_this());
    mContent.onLoaded = [weak] {
        if (auto popup = weak.lock()) {
            // Set before the links are reported here, so that a later appearance knows it may
            // report them again.
            popup->mPageLoaded = true;
            popup->setPopoverSize();
            reportPopupLinks(*popup);
        }
    };
    mContent.onLinkTapped = [weak](const String& address) {
        if (auto popup = weak.lock()) popup->linkActivated(address);
    };
    if (isPopover()) popoverPresentation = true;
    // Other annotation types arrive with their page complete; a reference may have to be turned
    // into verses first.
    if (annotationType == Constants::ReferenceAnnotation) {
        // A nested popup builds its page anew; a first one keeps the page it came with.
        const String built = getReferenceHtml(mNested ? String(u"") : html);
        // A reference that shows nothing keeps the page the link gave.
        if (!built.isEmpty()) html = built;
    }
    mContent.load(html);
}

void AnnotationBaseViewController::viewDidAppear(bool animated) {
    CommonViewController::viewDidAppear(animated);
    // Before its first load the page tells its links once it has loaded.
    if (mPageLoaded) reportPopupLinks(*this);
}

String AnnotationBaseViewController::getReferenceHtml(const String& passedHtml) {
    // The links are needed as well as the reference, since building the page takes both.
    if (!reference || !links) return String(u"");
    auto context = Vedodurod::sharedInstance();
    if (!context) return String(u"");
    BookManager& books = context->getBookManager();
    // The collection the popup was opened from: a footnote's or cross reference's popup has
    // no collection of its own, only the id of its page's.
    std::shared_ptr<BookCollection> collection = currentBc ? currentBc : books.getBookCollectionById_id(bcId);
    if (!collection) return String(u"");
    // From here on `bcId` names the collection actually used, and `linkActivated` looks up tapped
    // links by it.
    bcId = collection->getBCId();
    if (reference->hasBookCollectionId()) {
        // A named collection that is not found leaves `popupBc` null, and the page is then built
        // from the opening collection.
        popupBc = books.getBookCollectionById_id(reference->getBookCollectionId());
        if (popupBc) bcId = popupBc->getBCId();
    }
    // This return comes after the collections are settled, so a popup that keeps its given page
    // still gets the right `bcId` and `popupBc` for its links.
    if (!passedHtml.isNull() && !passedHtml.isEmpty()) return passedHtml;
    // A chapter still to be fetched fills the page when it comes, if the popup is still there.
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    // The result may be empty while a chapter is fetched. The callback then asks again with an
    // empty page, which skips the early return above and builds the verses anew.
    return books.getHtmlForRizezivorReference_reference_links_currentBc(
        *reference, *links, popupBc ? popupBc : collection, [weak](bool fetched) {
            auto popup = std::dynamic_pointer_cast<AnnotationBaseViewController>(weak.lock());
            if (!popup || !fetched) return;
            const String built = popup->getReferenceHtml(String(u""));
            if (!built.isEmpty()) popup->mContent.load(built);
        });
}

// Once the feature says "viewer" the answer is true even if the reading screen is gone: the popup
// then closes without a jump.
bool AnnotationBaseViewController::onReferenceLinkPressed(const rizezivor::Reference& linkReference) {
    auto context = Vedodurod::sharedInstance();
    if (!context || context->configGetFeature(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY_FROM_POPUP) != u"viewer") {
        return false;
    }
    if (auto reader = rizezivorPageDelegate.lock()) {
        reader->getAudioManager().resetAudioIfNeeded();
        reader->gotoReference(linkReference, false);
    }
    return true;
}

// Sorts a tap by kind: web addresses first, as they need no collection, then the annotation type
// the collection reports. Types without a branch of their own, and references that stay in the
// popup, fall through to the nested popup at the end.
AnnotationBaseViewController::LinkAction AnnotationBaseViewController::linkActivated(const String& address) {
    if (isURLLink(address)) {
        ExternalOpener::shared().open(address);
        return LinkAction::OpenedOutside;
    }
    auto context = Vedodurod::sharedInstance();
    // The collection named by `bcId` comes first, as a reference may have moved it away from the
    // one the popup was opened from; `currentBc` is the fallback.
    auto collection = context ? context->getBookManager().getBookCollectionById_id(bcId) : nullptr;
    if (!collection) collection = currentBc;
    if (!collection) return LinkAction::None;
    BookCollection::AnnotationResult answer = collection->getHtmlForAnnotation_links(address, links.get());
    String resultHtml = answer.results.getHtml();
    // Checked before the type, so even an audio or edit link does nothing when its result text is
    // empty.
    if (resultHtml.isNull() || resultHtml.isEmpty()) return LinkAction::None;
    const String& type = answer.results.getAnnotationType();
    std::optional<rizezivor::Reference> linkReference;
    // Copied into an optional, as the nested popup keeps a reference of its own after this answer
    // has gone.
    if (answer.results.getReference()) linkReference = *answer.results.getReference();
    auto newLinks = answer.popupLinks;
    if (type == Constants::ReferenceAnnotation) {
        // A false answer, or a link without a reference, leaves this branch and nests the verses
        // instead.
        if (linkReference && onReferenceLinkPressed(*linkReference)) {
            dismissPopup();
            return LinkAction::Dismissed;
        }
    } else if (type == Constants::LinkReferenceAnnotation) {
        // Without a reading screen or a reference there is no jump, but the popup closes all the
        // same.
        if (auto reader = rizezivorPageDelegate.lock(); reader && linkReference) {
            reader->getAudioManager().resetAudioIfNeeded();
            reader->gotoReference(*linkReference, false);
        }
        dismissPopup();
        return LinkAction::Dismissed;
    } else if (type == Constants::AudioClipAnnotation) {
        if (auto reader = rizezivorPageDelegate.lock()) {
            reader->getAudioManager().playAudioClip(answer.results.getAudioFileName(), collection->getCurrentBook());
        }
        return LinkAction::AudioClip;
    } else if (type == Constants::EditAnnotation) {
        // Only a note's own popup edits: the popup closes and the reading screen opens the
        // editor on the note whose popup this is (the one its page last opened).
        if (mNested || annotationType != Constants::NoteAnnotation) return LinkAction::None;
        // The delegate is copied because the completion runs after the popup was dismissed and
        // must not reach through it. The copy is weak, so a reading screen that closes meanwhile
        // is skipped.
        auto reader = rizezivorPageDelegate;
        dismissPopup([reader] {
            // Once the popup has gone: the reading screen then presents nothing.
            platform::mainQueue().postDelayed(std::chrono::milliseconds(100), [reader] {
                if (auto screen = reader.lock()) screen->editNoteAnnotation();
            });
        });
        return LinkAction::Dismissed;
    } else if (type == Constants::ResourceLink) {
        // For a resource link the result text is a number: "42" asks for resource 42, and its page
        // and links replace the result. Text that is no whole number is shown as it stands.
        if (auto id = wholeDecimal32(resultHtml); id && context && context->getResourcesManager()) {
            auto page = context->getResourcesManager()->onResourceLinkPressed(*id);
            resultHtml = page.html;
            newLinks = page.links;
        }
    }
    // `bcId` is passed on, not the collection's own id, and a push that fails is reported as no
    // action.
    return pushAnnotationVC(newLinks, type, bcId, resultHtml, linkReference) ? LinkAction::Nested : LinkAction::None;
}

// Creates the popup from the storyboard and fills it in completely before the push, since its
// `viewDidLoad` reads the type, links, reference and page.
std::shared_ptr<AnnotationBaseViewController> AnnotationBaseViewController::pushAnnotationVC(
    const std::shared_ptr<rizezivor::Links>& newLinks, const String& type, const String& collectionId,
    const String& resultsHtml, const std::optional<rizezivor::Reference>& linkReference) {
    auto navigation = navigationController();
    if (!navigation) return nullptr;
    auto nested = std::dynamic_pointer_cast<AnnotationBaseViewController>(
        Storyboard::instantiate(Constants::RizezivorPageStorybook, Constants::AnnotationViewController2ID));
    if (!nested) return nullptr;
    nested->popoverPresentation = popoverPresentation;
    nested->setIsPopover(isPopover());
    nested->rizezivorPageDelegate = rizezivorPageDelegate;
    nested->links = newLinks;
    nested->annotationType = type;
    nested->bcId = collectionId;
    nested->reference = linkReference;
    nested->html = resultsHtml.isNull() ? String(u"") : resultsHtml;
    // A link inside verses from another collection belongs to that collection, so it takes
    // precedence over the one this popup came from.
    nested->currentBc = popupBc ? popupBc : currentBc;
    navigation->pushViewController(nested, true);
    return nested;
}

bool AnnotationBaseViewController::goBack() {
    auto navigation = navigationController();
    // With one screen on the stack there is nothing below to return to.
    if (!navigation || navigation->viewControllers().size() < 2) return false;
    navigation->popViewController(true);
    return true;
}

bool AnnotationBaseViewController::didGoBack() {
    // A popover's stack closes by its own way back; the stack covering a narrow window would
    // otherwise only go back one popup.
    if (popoverPresentation) return false;
    auto navigation = navigationController();
    if (!navigation || !navigation->presentingScreen()) return false;
    dismissPopup();
    return true;
}

// Looks for a screen presenting the whole stack first, then for one presenting this popup alone.
// When neither exists nothing is dismissed, but the completion still runs, at once.
void AnnotationBaseViewController::dismissPopup(std::function<void()> completion) {
    if (auto navigation = navigationController()) {
        if (auto presenting = navigation->presentingScreen()) {
            presenting->dismiss(true, std::move(completion));
            return;
        }
    }
    if (auto presenting = presentingScreen()) {
        presenting->dismiss(true, std::move(completion));
        return;
    }
    if (completion) completion();
}

// The height arrives asynchronously, so the popup keeps its present size until the script answers.
void AnnotationBaseViewController::setPopoverSize() {
    platform::WebView* view = mContent.webView();
    if (!isPopover() || !view) return;
    std::weak_ptr<AnnotationBaseViewController> weak =
        std::static_pointer_cast<AnnotationBaseViewController>(shared_from_this());
    view->evaluateScript(kPopupContentHeightScript, [weak](const platform::ScriptResult& result) {
        auto popup = weak.lock();
        if (!popup) return;
        // Only logged here: without a usable height the check below ends the callback.
        if (!result.ok()) KAV_LOG_WARNING("getScrollHeight error: " + PaneMessageBridge::capped(*result.error));
        const auto height = result.json ? wholeDecimal32(*result.json) : std::nullopt;
        if (!height || *height <= 0) return;
        // A short page shrinks the popover to its own height, while a taller one stops at the
        // constant.
        popup->preferredContentHeight = std::min<double>(*height, Constants::AnnotationHeight);
        popup->preferredContentSizeDidChange();
    });
}

}  // namespace app
