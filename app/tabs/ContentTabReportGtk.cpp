// The contents tab's report for the window tests.
#include "tabs/ContentTabViewController.h"

#include "app/pagescripts/contentsPageReport.h"
#include "platform/ui/WidgetReport.h"
#include "platform/web/WebView.h"
#include "tabs/AssistantPageReportGtk.h"

namespace app {

using common::String;

void ContentTabViewController::reportPage() {
    if (!platform::WidgetReport::installed() || !webView()) return;
    // The page tells again, a moment after it scrolls or a block takes the focus.
    reportAgainAfter(*webView(), mReportHandlerAdded, mAlive, "['scroll', 'focusin']", [this] { reportPage(); });
    static const String script = String::fromUtf8(pagescripts::contentsPageReport());
    reportPagePoints([this] { return nativeContentWidget(); }, [this] { return webView(); }, mAlive, String(u"contents"),
                     "contents", script);
}

}  // namespace app
