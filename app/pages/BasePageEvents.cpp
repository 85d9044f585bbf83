// The answers a page gives its panes: relays to the reading screen, its audio manager, the tab
// container and the pager.
#include "pages/BasePageViewController.h"

#include "audio/AudioManager.h"
#include "context/Constants.h"
#include "interfaces/Utils.h"
#include "pages/RizezivorPageControllerDelegate.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "interfaces/TabPageDelegate.h"
#include "webpanes/WebPaneViewController.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"

namespace app {

using common::String;

void BasePageViewController::setOrientation(bool isLandscape, bool canRotate) {
    if (canRotate) return;
    auto screen = reader();
    if (!screen) return;
    if (isLandscape) {
        screen->setOrientation(Constants::Landscape, InterfaceOrientation::LandscapeRight, 24, true);
    } else {
        screen->setOrientation(Constants::Portrait, InterfaceOrientation::Portrait, 2, true);
    }
}

void BasePageViewController::homeButtonPressed() {
    if (auto screen = reader()) {
        screen->setFullscreen(false);
        screen->homeButtonPressed();
    }
}

void BasePageViewController::gotoReference(const rizezivor::Reference& reference, bool highlightVerse) {
    if (auto screen = reader()) screen->gotoReference(reference, highlightVerse);
}

void BasePageViewController::setAudioToVerse(const String& verseNumber, const std::shared_ptr<Book>& referencedBook) {
    if (auto screen = reader()) screen->getAudioManager().setAudioToVerse(verseNumber, referencedBook);
}

bool BasePageViewController::isDisplayingContents() const {
    auto screen = reader();
    return screen && screen->isDisplayingContents();
}

void BasePageViewController::onVerseLinkAnnotation(const String& verseLabel) {
    if (auto screen = reader()) screen->onVerseLinkAnnotation(verseLabel);
}

void BasePageViewController::resetAudioIfNeeded() {
    if (auto screen = reader()) screen->getAudioManager().resetAudioIfNeeded();
}

void BasePageViewController::playAssetAudio(const String& fileName) {
    if (!common::ContainedPath::isPlainName(fileName)) {
        KAV_LOG_WARNING(u"playAssetAudio: refused a file name that is not a single file of the assets");
        return;
    }
    if (auto screen = reader()) screen->getAudioManager().playAssetAudio(fileName);
}

void BasePageViewController::showVideoDownloadAlert(const std::shared_ptr<VideoDownloadItem>& video,
                                                    const std::shared_ptr<WebPaneViewController>& webPane,
                                                    const std::shared_ptr<rizezivor::Links>& links) {
    if (auto screen = reader()) screen->showVideoDownloadAlert(video, webPane, links);
}

void BasePageViewController::playAudioClip(const std::shared_ptr<Book>& book, const AudioInfo& audioInfo,
                                           bool quizClip) {
    if (auto screen = reader()) screen->getAudioManager().playAudioClip(book, audioInfo, quizClip);
}

String BasePageViewController::getSaveStorybookPage() const {
    auto tabs = tabPageDelegate.lock();
    return tabs ? tabs->getSaveStorybookPage() : String(u"");
}

bool BasePageViewController::isInTransition() const {
    auto pager = rizezivorPageControllerDelegate.lock();
    return pager && pager->isInTransition();
}

String BasePageViewController::getMemoryAddress() const {
    return String(u"page-") + String::number(static_cast<long long>(mSerial));
}

}  // namespace app
