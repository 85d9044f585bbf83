/*
 * Shows the page written for one collection and sends its followed links out of the app.
 * viewDidLoad writes the HTML, sets the handlers of mContent and then loads the page, so bc has to
 * be set before it; opensOutside decides which links get through.
 */
#include "youversionscreens/YVCollectionInfoViewController.h"

#include "ApplicationCommon/System/ExternalOpener.h"
#include "context/Vedodurod.h"
#include "ios/RizezivorFactoryIOS.h"
#include "platform/ui/Url.h"
#include "platform/web/WebView.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/writer/LayoutDisplayWriter.h"

namespace app {

using common::String;

bool YVCollectionInfoViewController::opensOutside(const String& address) {
    auto url = platform::Url::parse(address);
    if (!url) return false;
    const String scheme = url->scheme.toLowerCase();
    // HTTPS is lowered to https and passes, while file fails here; a passing scheme still needs
    // mayOpen to agree.
    return (scheme == u"http" || scheme == u"https" || scheme == u"mailto") && ExternalOpener::mayOpen(address);
}

void YVCollectionInfoViewController::viewDidLoad() {
    YVBaseViewController::viewDidLoad();
    std::weak_ptr<platform::Screen> weak = weak_from_this();
    setCustomBackButton([weak] {
        if (auto screen = std::dynamic_pointer_cast<YVCollectionInfoViewController>(weak.lock())) {
            screen->backButtonPressedReturn();
        }
    });
    const String title = rizezivor->getMoreInfoTitle();
    navigationItem().title = title.isNull() || title.isEmpty() ? String(u"More Info") : title;
    if (auto factory = rizezivor->getFactory()) {
        // mHtml stays empty when there is no factory or writer; a missing collection reaches the
        // writer as null.
        if (auto writer = factory->getLayoutDisplayWriter()) mHtml = writer->getHtmlForInfoPage(bc.get());
    }
    mContent.onLinkTapped = [](const String& address) {
        if (opensOutside(address)) ExternalOpener::shared().open(address);
    };
    // mContent is part of the screen, so a strong pointer kept in its handler would hold the
    // screen in a cycle.
    mContent.onLoaded = [weak] {
        auto screen = std::dynamic_pointer_cast<YVCollectionInfoViewController>(weak.lock());
        if (!screen || !screen->webView()) return;
        screen->setCopyPasteMenuOption(screen->webView());
    };
    // The view is made by its first load; its page scripts are off before the page comes.
    mContent.load(String(u""));
    if (auto* view = mContent.webView()) view->setPageScriptsEnabled(false);
    mContent.load(mHtml);
}

void* YVCollectionInfoViewController::nativeContentWidget() { return mContent.nativeWidget(); }

}  // namespace app
