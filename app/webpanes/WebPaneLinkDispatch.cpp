// What a web pane does with a link the reader tapped: outside addresses go to the desktop,
// plan buttons to the plans, and the page's link codes to the popup handler, whose result
// opens a popup, jumps, plays a clip or does nothing. The page itself never leaves.
#include "webpanes/WebPaneViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "DB/ResourcesManager.h"
#include "screenkit/WholeDecimal.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/PaneEvents.h"
#include "webpanes/PaneMessageBridge.h"
#include "interfaces/WebPaneDelegate.h"
#include "common/lang/Log.h"
#include "ios/PopupHandlerResult.h"
#include "platform/ui/Url.h"
#include "platform/web/WebAddress.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/misc/ScrollPosition.h"


namespace app {

using common::String;

namespace {

/// The base address links are compared with when no page server runs.
const String kFallbackServerBase{u"http://localhost:8080/"};

WebPaneViewController::OutsideAddressOpener& outsideAddressOpener() {
    static WebPaneViewController::OutsideAddressOpener opener;
    return opener;
}

bool isDecimalInteger(const String& text) {
    if (text.isEmpty() || text.length() > 9) return false;
    for (int i = 0; i < text.length(); ++i) {
        if (text[i] < u'0' || text[i] > u'9') return false;
    }
    return true;
}

}  // namespace

void WebPaneViewController::setOutsideAddressOpener(OutsideAddressOpener opener) {
    outsideAddressOpener() = std::move(opener);
}

bool WebPaneViewController::isURLLink(const String& url) const {
    // The scheme as written: "HTTP://" is no web link.
    std::optional<platform::Url> parsed = platform::Url::parse(url);
    return parsed && (parsed->scheme == u"http" || parsed->scheme == u"https");
}

void WebPaneViewController::linkActivated(const String& url, bool userGesture) {
    KAV_LOG_INFO("Link Activated " + PaneMessageBridge::capped(url));
    if (openIfOutside(url) || checkPlanUrl(url, userGesture) || !bookCollection) return;
    auto book = getBook();
    const bool hasPage = bookCollection->hasCurrentChapter() || (book && book->hasIntroduction()) || libraryChapter ||
                         chapterToDisplay;
    if (!hasPage) return;
    std::shared_ptr<rizezivor::Chapter> chapter = pageChapter();
    rizezivor::Links* pageLinks = chapter ? &chapter->getLinks() : nullptr;
    BookCollection::AnnotationResult answer = bookCollection->getHtmlForAnnotation_links(url, pageLinks);
    const String segue = pane1 ? Constants::AnnotationSeque : Constants::AnnotationPane2Segue;
    // A code the popup handler does not know does nothing, in quiz books too: the page stays.
    if (answer.results.getHtml().isEmpty()) return;
    if (auto page = delegate.lock()) {
        page->setAnnotationInfo(answer.results.getHtml(), answer.popupLinks, answer.results.getAnnotationType(), nullptr,
                                nullptr);
    }
    if (pane1) {
        String verse = getCurrentVerse();
        if (!verse.isEmpty()) startingVerseNumber = verse;
    }
    actOnLink(answer.results, segue, answer.popupLinks);
}

std::shared_ptr<rizezivor::Chapter> WebPaneViewController::pageChapter() const {
    if (libraryChapter) return libraryChapter;
    // The chapter written into this pane's page: the collection's current one may already be the
    // chapter the reader turned to when a link's action arrives.
    if (chapterToDisplay) return chapterToDisplay;
    return bookCollection ? bookCollection->getCurrentChapterOrIntroduction() : nullptr;
}

bool WebPaneViewController::openIfOutside(const String& url) {
    auto reader = rizezivorPageDelegate.lock();
    String base = reader ? reader->getLocalServerURL() : String();
    if (base.isNull() || base.isEmpty()) base = kFallbackServerBase;
    const bool mail = url.startsWith(u"mailto:");
    const bool telephone = url.startsWith(u"tel:");
    const bool web = isURLLink(url);
    // "Local" is the page server's own scheme, host and port, never a text prefix.
    const bool local = platform::isSameWebOrigin(url, base);
    if (!mail && !telephone && !(web && !local)) return false;
    if (web && !platform::webOriginOf(url)) {
        KAV_LOG_WARNING(u"WebPaneViewController: refused an outside address the engine reads otherwise");
        return true;
    }
    if (const auto& opener = outsideAddressOpener()) {
        opener(url);
    } else if (reader) {
        reader->rizezivorPageFunction(u"website", url);
    }
    return true;
}

void WebPaneViewController::actOnLink(const ios::PopupHandlerResult& result, const String& segue,
                                      const std::shared_ptr<rizezivor::Links>& popupLinks) {
    const String& type = result.getAnnotationType();
    const String& html = result.getHtml();
    auto page = delegate.lock();
    const String collectionId = bookCollection->getBCId();
    if (type == Constants::IllustrationAnnotation) {
        if (page) page->annotationSegueWhenReady(Constants::ImageAnnotationSegue, self(), collectionId);
    } else if (type == Constants::VerseLinkAnnotation) {
        if (page) page->onVerseLinkAnnotation(html);
    } else if (type == Constants::ReferenceAnnotation) {
        onReferenceLinkPressed(result.getReference(), popupLinks, type, segue);
    } else if (type == Constants::ResourceLink) {
        if (isDecimalInteger(html)) onResourceLinkPressed(html, segue);
    } else if (type == Constants::AudioClipAnnotation) {
        playAudioClip(html);
    } else if (type == Constants::NoteAnnotation) {
        if (page) {
            page->setWebLinkOutstanding(true);
            page->setSavedNoteAnnotation(result.getAnnotation());
            page->annotationSegueWhenReady(segue, self(), collectionId);
        }
    } else if (type == Constants::StreamingVideo) {
        // A call of the page's own player function, its id and address as data.
        if (const auto& call = result.getScriptCall()) callPageFunction(call->function, call->jsonArguments);
    } else if (type == Constants::Mp4Video) {
        auto chapter = pageChapter();
        if (chapter) playMp4Video(result.getVideo(), std::shared_ptr<rizezivor::Links>(chapter, &chapter->getLinks()));
    } else if (type == Constants::DetachedVideo || type == Constants::Ignore) {
        // Nothing to show.
    } else if (page) {
        page->setWebLinkOutstanding(true);
        page->annotationSegueWhenReady(segue, self(), collectionId);
    }
}

void WebPaneViewController::onResourceLinkPressed(const String& resourceId, const String& segue) {
    auto context = Vedodurod::sharedInstance();
    auto page = delegate.lock();
    if (!context || !page) return;
    const auto id = wholeDecimal32(resourceId);
    const auto& resources = context->getResourcesManager();
    if (!id || !resources) return;
    auto resource = resources->onResourceLinkPressed(*id);
    // An id no item has gives nothing to show: no empty popup opens.
    if (resource.html.isEmpty()) return;
    page->setAnnotationInfo(resource.html, resource.links, Constants::ResourceLink, nullptr, nullptr);
    page->setWebLinkOutstanding(true);
    page->annotationSegueWhenReady(segue, self(), bookCollection->getBCId());
}

std::optional<double> WebPaneViewController::pageScrollOffset() const {
    if (!mLastScroll) return std::nullopt;
    return mLastScroll->contentOffsetY;
}

void WebPaneViewController::openOutsideApp(const String& address) {
    if (!openIfOutside(address)) KAV_LOG_INFO(u"WebPaneViewController: refused a window a page opened");
}

}  // namespace app
