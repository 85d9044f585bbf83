#pragma once

#include "interfaces/KeyedLink.h"
#include "interfaces/PaneEvents.h"
#include "common/text/String.h"

#include <memory>

namespace rizezivor {
class Annotation;
class Links;
class Reference;
}  // namespace rizezivor

namespace app {

class AudioInfo;
class BasePaneViewController;
class Book;
class BookCollection;
class VideoDownloadItem;
class WebPaneViewController;

/// What a web pane reports to the chapter page that shows it: taps, pinches, scrolling,
/// selection changes, link actions and page requests. The page implements it; the pane holds
/// it weakly (the page owns the pane). Main thread only.
class WebPaneDelegate {
public:
    virtual ~WebPaneDelegate() = default;

    virtual void singleTapHandler(const TapGesture& recognizer, const std::shared_ptr<WebPaneViewController>& webPane,
                                  const common::String& segueName) = 0;
    /// A link of the pane's page activated without a pointer, before its content arrives: what
    /// it opens is placed at the link's box, as a tap's is at its position. Nothing by default.
    virtual void keyedLinkHandler(const KeyedLink& link, const std::shared_ptr<WebPaneViewController>& webPane,
                                  const common::String& segueName) {
        (void)link;
        (void)webPane;
        (void)segueName;
    }
    virtual void doubleTapHandler() = 0;
    virtual void adjustFontSize(const PinchGesture& recognizer) = 0;
    virtual void setAnnotationInfo(const common::String& html, const std::shared_ptr<rizezivor::Links>& popupLinks,
                                   const common::String& popupType,
                                   const std::shared_ptr<rizezivor::Reference>& reference,
                                   const std::shared_ptr<BookCollection>& currentCollection) = 0;
    virtual void setWebLinkOutstanding(bool outstanding) = 0;
    virtual void setSavedNoteAnnotation(const std::shared_ptr<rizezivor::Annotation>& annotation) = 0;
    virtual void setPane1Scrolling(bool scrolling) = 0;
    virtual void annotationSegueWhenReady(const common::String& segueName,
                                          const std::shared_ptr<BasePaneViewController>& webPane,
                                          const common::String& collectionId) = 0;
    virtual void addSelectedText(const common::String& id, const std::shared_ptr<WebPaneViewController>& webPane) = 0;
    virtual void removeSelectedText(const common::String& id,
                                    const std::shared_ptr<WebPaneViewController>& webPane) = 0;
    /// The keyboard asks for the selected verses' actions; `id` is the verse with the keyboard,
    /// selected first when none is. Nothing by default (a page without verses).
    virtual void verseActionsAsked(const common::String& id, const std::shared_ptr<WebPaneViewController>& webPane) {
        (void)id;
        (void)webPane;
    }
    virtual void clearSelectedTextItems() = 0;
    virtual void scrollViewDidScroll(const PaneScrollView& scrollView, bool pane1) = 0;
    virtual void scrollViewWillBeginDragging(const PaneScrollView& scrollView, bool pane1) = 0;
    virtual void scrollViewDidEndDragging(bool willDecelerate, const PaneScrollView& scrollView, bool pane1) = 0;
    virtual void scrollViewDidEndDecelerating(const PaneScrollView& scrollView, bool pane1) = 0;
    virtual void scrollViewDidEndScrollingAnimation(const PaneScrollView& scrollView, bool pane1) = 0;
    virtual void setOrientation(bool isLandscape, bool canRotate) = 0;
    virtual void homeButtonPressed() = 0;
    virtual void gotoReference(const rizezivor::Reference& reference, bool highlight) = 0;
    virtual void setAudioToVerse(const common::String& verseNumber, const std::shared_ptr<Book>& referencedBook) = 0;
    virtual bool isDisplayingContents() const = 0;
    virtual void onVerseLinkAnnotation(const common::String& verseLabel) = 0;
    virtual void resetAudioIfNeeded() = 0;
    virtual void playAssetAudio(const common::String& fileName) = 0;
    virtual void showVideoDownloadAlert(const std::shared_ptr<VideoDownloadItem>& video,
                                        const std::shared_ptr<WebPaneViewController>& webPane,
                                        const std::shared_ptr<rizezivor::Links>& links) = 0;
    virtual void playAudioClip(const std::shared_ptr<Book>& book, const AudioInfo& audioInfo, bool quizClip = false) = 0;
    virtual common::String getSaveStorybookPage() const = 0;
    virtual bool isInTransition() const = 0;
    /// A text that tells this page from other pages (not an address).
    virtual common::String getMemoryAddress() const = 0;
    virtual bool isMainTab() const = 0;
};

}  // namespace app
