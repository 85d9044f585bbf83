// Text over a picture from the text the reader selected in a pane's page (any text the page's
// own selection covers; no reference, no link).

#include "webpanes/WebPaneViewController.h"

#include "ApplicationCommon/TextHelpers.h"
#include "books/Book.h"
#include "books/BookCollection.h"
#include "context/Vedodurod.h"
#include "interfaces/RizezivorPageDelegate.h"
#include "imprint/config/IMRConfig.h"
#include "sharing/IMREditTextViewController.h"
#include "webpanes/PaneMessageBridge.h"

namespace app {

using common::String;

std::optional<String> WebPaneViewController::selectionTextOfResult(const platform::ScriptResult& result) {
    if (!result.ok() || !result.json) return std::nullopt;
    auto value = PaneMessageBridge::readBody(*result.json);
    return value ? value->text() : std::nullopt;
}

void WebPaneViewController::shareTextOnImage() {
    auto collection = bookCollection;
    if (!collection || !mWebView) return;
    const bool collectionRtl = collection->isTextDirectionRTL(getBook().get());
    std::weak_ptr<WebPaneViewController> weak = self();
    // Run directly, loaded or not: the reader may select while the page still loads.
    mWebView->evaluateScript(u"window.getSelection().toString()", [weak, collection, collectionRtl](
                                                                       const platform::ScriptResult& result) {
        auto text = selectionTextOfResult(result);
        auto pane = weak.lock();
        if (!text || !pane || !pane->bookCollection) return;
        const bool rtl = collectionRtl && !containsRomanScriptLetter(*text);
        const String fontName = pane->bookCollection->getDisplayFontName();
        imprint::IMRConfig::instance().textViewDelegate = pane;
        if (auto context = Vedodurod::sharedInstance()) {
            context->prepareTextOnImage(text, std::nullopt, std::nullopt, rtl, fontName, collection);
        }
        if (auto reader = pane->rizezivorPageDelegate.lock()) reader->createTextOnImage();
    });
}

std::shared_ptr<platform::Screen> WebPaneViewController::getTextViewController() {
    return std::make_shared<IMREditTextViewController>();
}

// The desktop does not rotate: the mask is kept, the orientation has nothing to turn.
void WebPaneViewController::lockOrientation(unsigned mask, std::optional<InterfaceOrientation> orientation) {
    Utils::lockOrientation(mask, orientation);
}

}  // namespace app
