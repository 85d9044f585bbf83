#pragma once

#include "reading/RizezivorPageDelegate.h"
#include "common/text/String.h"
#include "platform/ui/Screen.h"

#include <functional>
#include <memory>

namespace platform {
class WebKitWebView;
}

namespace app {

/// The reading screen in its least form: the current book's first chapter page in a web view
/// that fills the screen, nothing more (no menus, no tabs, no link handling). The start-up screen
/// presents it inside a navigation screen.
class RizezivorViewController : public platform::Screen, public RizezivorPageDelegate {
public:
    RizezivorViewController();
    ~RizezivorViewController() override;

    /// The page to show: the chapter last asked for of the current collection's current book
    /// (else its first book), else the book's first chapter, else its introduction. Null when
    /// there is no loaded context, collection, book or page.
    static common::String firstPageHtml();

    /// Sets the process-wide reset flag and dismisses the reading screen (with its navigation
    /// screen) without animation, so that the start-up screen comes into view again.
    void resetApp();

    /// Desktop windows have no orientation to lock.
    void resetOrientation_book(const std::shared_ptr<Book>& book) override { (void)book; }

    /// Called every time a page of a reading screen has finished loading in its web view; true
    /// when it was a chapter page, false for the empty page shown when there is none.
    static void setPageLoadedObserver(std::function<void(bool chapterPage)> observer);

    void* nativeContentWidget() override;

private:
    void pageLoaded();

    std::unique_ptr<platform::WebKitWebView> mWebView;
    common::String mPageFileName;
    bool mChapterPage = false;
};

}  // namespace app
