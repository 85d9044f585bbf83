// The contents tab's report for the window tests.
#include "tabs/ContentTabViewController.h"

#include "app/pagescripts/contentsPageReport.h"
#include "app/pagescripts/contentsReportTriggers.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/WebView.h"
#include "tabs/AssistantPageReportGtk.h"

namespace app {

using common::String;

void ContentTabViewController::reportPage() {
    if (!platform::WidgetReport::installed() || !webView()) return;
    if (!mReportHandlerAdded) {
        mReportHandlerAdded = true;
        std::weak_ptr<bool> alive = mAlive;
        webView()->addMessageHandler(String(u"kavContentsReport"), [this, alive](const String&) {
            if (alive.lock()) reportPage();
        });
    }
    // The page tells again, a moment after it scrolls or a block takes the focus.
    static const String triggers = String::fromUtf8(pagescripts::contentsReportTriggers());
    webView()->evaluateScript(triggers);
    static const String script = String::fromUtf8(pagescripts::contentsPageReport());
    reportPagePoints([this] { return nativeContentWidget(); }, [this] { return webView(); }, mAlive, String(u"contents"),
                     "contents", script);
}

}  // namespace app
