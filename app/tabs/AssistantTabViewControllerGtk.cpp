// The assistant tab's reports for the window tests: where the page's tasks, buttons and input
// lie in the window, and the state of the answer.
#include "tabs/AssistantTabViewController.h"

#include "tabs/AssistantPageReportGtk.h"

#include "platform/ui/StatusReport.h"

namespace app {

using common::String;

void AssistantTabViewController::reportPage(const String& kind) {
    // Again a moment after an element takes the focus: the input the reader clicked has it.
    if (webView()) reportAgainAfter(*webView(), mReportHandlerAdded, mAlive, "['focus']", [this] { reportPage(mPageKind); });
    reportAssistantPagePoints([this] { return nativeContentWidget(); }, [this] { return webView(); }, mAlive, kind, "assistant-page");
}

void AssistantTabViewController::reportAnswer(const std::string& state, const String& message) {
    if (!platform::StatusReport::enabled()) return;
    platform::StatusReport::report("assistant-answer", {{"state", state},
                                                        {"updates", std::to_string(mAnswerUpdates)},
                                                        {"message", message.toUtf8()}});
}

}  // namespace app
