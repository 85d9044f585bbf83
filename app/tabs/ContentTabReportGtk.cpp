// The contents tab's report for the window tests.
#include "tabs/ContentTabViewController.h"

#include "app/pagescripts/contentsPageReport.h"
#include "platform/ui/StatusReport.h"
#include "platform/web/WebView.h"
#include "tabs/AssistantPageReportGtk.h"

namespace app {

using common::String;

void ContentTabViewController::reportPage() {
    if (!platform::StatusReport::enabled() || !webView()) return;
    if (!mReportHandlerAdded) {
        mReportHandlerAdded = true;
        std::weak_ptr<bool> alive = mAlive;
        webView()->addMessageHandler(String(u"kavContentsReport"), [this, alive](const String&) {
            if (alive.lock()) reportPage();
        });
    }
    // The page tells again, a moment after it scrolls or a block takes the focus.
    webView()->evaluateScript(String(
        u"if (!window.kavContentsReporting) { window.kavContentsReporting = true; var kavReportTimer = null;"
        u" var kavTell = function() { clearTimeout(kavReportTimer); kavReportTimer = setTimeout(function() {"
        u" try { window.webkit.messageHandlers.kavContentsReport.postMessage('changed'); } catch (e) {} }, 150); };"
        u" document.addEventListener('scroll', kavTell, true); document.addEventListener('focusin', kavTell, true); }"));
    static const String script = String::fromUtf8(pagescripts::contentsPageReport());
    reportPagePoints([this] { return nativeContentWidget(); }, [this] { return webView(); }, mAlive, String(u"contents"),
                     "contents", script);
}

}  // namespace app
