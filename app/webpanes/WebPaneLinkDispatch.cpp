// What a web pane does with a link the reader tapped: outside addresses go to the desktop,
// plan buttons to the plans, and the page's link codes to the popup handler, whose result
// opens a popup, jumps, plays a clip or does nothing. The page itself never leaves.
#include "webpanes/WebPaneViewController.h"

#include "books/Book.h"
#include "books/BookCollection.h"
#include "books/BookManager.h"
#include "context/Constants.h"
#include "context/Vedodurod.h"
#include "reading/RizezivorPageDelegate.h"
#include "webpanes/PaneEvents.h"
#include "webpanes/PaneMessageBridge.h"
#include "webpanes/WebPaneDelegate.h"
#include "common/lang/Log.h"
#include "common/text/StringUtils.h"
#include "ios/PopupHandlerResult.h"
#include "platform/ui/Url.h"
#include "platform/web/WebAddress.h"
#include "rizezivor/config/RizezivorFeatureName.h"
#include "rizezivor/library/Chapter.h"
#include "rizezivor/library/Links.h"
#include "rizezivor/misc/ScrollPosition.h"

#include <cmath>
#include <limits>

namespace app {

using common::String;

namespace {

/// The base address links are compared with when no page server runs.
const String kFallbackServerBase{u"http://localhost:8080/"};

/// An absolute address whose scheme is exactly "http" or "https" (capitalised schemes are not
/// web links).
bool isURLLink(const String& address) {
    std::optional<platform::Url> url = platform::Url::parse(address);
    return url && (url->scheme == u"http" || url->scheme == u"https");
}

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

void WebPaneViewController::linkActivated(const String& url) {
    KAV_LOG_INFO("Link Activated " + PaneMessageBridge::capped(url));
    if (openIfOutside(url) || checkPlanUrl(url) || !bookCollection) return;
    auto book = getBook();
    const bool hasPage = bookCollection->hasCurrentChapter() || (book && book->hasIntroduction()) || libraryChapter;
    if (!hasPage) return;
    std::shared_ptr<rizezivor::Chapter> chapter =
        libraryChapter ? libraryChapter : bookCollection->getCurrentChapterOrIntroduction();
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

bool WebPaneViewController::checkPlanUrl(const String& url) {
    const String code = NavigationGuard::linkCode(url);
    if (!code.startsWith(u"PLAN-")) return false;
    // The plan screens are not built: the button is taken and does nothing.
    KAV_LOG_INFO("WebPaneViewController: plan button " + PaneMessageBridge::capped(code));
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
        // The page's clip name reaches the audio only as a single file of the assets.
        if (page) page->playAssetAudio(html);
    } else if (type == Constants::NoteAnnotation) {
        if (page) {
            page->setWebLinkOutstanding(true);
            page->setSavedNoteAnnotation(result.getAnnotation());
            page->annotationSegueWhenReady(segue, self(), collectionId);
        }
    } else if (type == Constants::StreamingVideo) {
        // The popup handler writes this call of the page's own player functions.
        playJavaScript(html);
    } else if (type == Constants::Mp4Video) {
        KAV_LOG_INFO(u"WebPaneViewController: video files are not played yet");
    } else if (type == Constants::DetachedVideo || type == Constants::Ignore) {
        // Nothing to show.
    } else if (page) {
        page->setWebLinkOutstanding(true);
        page->annotationSegueWhenReady(segue, self(), collectionId);
    }
}

void WebPaneViewController::onReferenceLinkPressed(const std::shared_ptr<rizezivor::Reference>& reference,
                                                   const std::shared_ptr<rizezivor::Links>& links,
                                                   const String& popupType, const String& annotationSegue) {
    auto context = Vedodurod::sharedInstance();
    if (!reference || !links || !context) return;
    auto page = delegate.lock();
    if (context->configGetFeature(rizezivor::RizezivorFeatureName::RIZEZIVOR_REFS_DISPLAY) == u"viewer") {
        if (page) {
            page->resetAudioIfNeeded();
            page->gotoReference(*reference, false);
        }
        return;
    }
    String html = context->getBookManager().getHtmlForRizezivorReference_reference_links_currentBc(*reference, *links,
                                                                                                  bookCollection);
    if (html.isEmpty() || !page) return;
    page->setAnnotationInfo(html, links, popupType, reference, bookCollection);
    page->setWebLinkOutstanding(true);
    page->annotationSegueWhenReady(annotationSegue, self(), bookCollection->getBCId());
}

void WebPaneViewController::onResourceLinkPressed(const String& resourceId, const String&) {
    // The resources of a publication are not built: no resource has a page, and an empty
    // popup is not opened.
    KAV_LOG_INFO("WebPaneViewController: no resource " + resourceId.toUtf8());
}

String WebPaneViewController::getCurrentVerse() const {
    auto book = getBook();
    if (!book || !mLastScroll) return String(u"");
    const double offset = mLastScroll->contentOffsetY;
    if (!std::isfinite(offset) || offset < 0 || offset > std::numeric_limits<std::int32_t>::max()) return String(u"");
    auto position = book->getCurrentScrollPosition_yPosition(static_cast<std::int32_t>(offset));
    if (!position) return String(u"");
    return common::StringUtils::getFirstDigits(position->getFirstVisiblElementId());
}

}  // namespace app
