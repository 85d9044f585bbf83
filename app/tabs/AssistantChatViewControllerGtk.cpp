// The assistant chat screen's reports for the window tests: where the page's input and send
// control lie in the window, and the state of the answer.
#include "tabs/AssistantChatViewController.h"

#include "tabs/AssistantPageReportGtk.h"

#include "platform/ui/StatusReport.h"

namespace app {

using common::String;

void AssistantChatViewController::reportPage(const String& kind) {
    // Again a moment after an element takes the focus: the input the reader clicked has it.
    if (webView()) reportAgainAfter(*webView(), mReportHandlerAdded, mAlive, "['focus']", [this] { reportPage(u"chat"); });
    reportAssistantPagePoints([this] { return nativeContentWidget(); }, [this] { return webView(); }, mAlive, kind, "assistant-chat-page");
}

void AssistantChatViewController::reportAnswer(const std::string& state, const String& message) {
    if (!platform::StatusReport::enabled()) return;
    platform::StatusReport::report("assistant-chat-answer", {{"state", state},
                                                        {"updates", std::to_string(mAnswerUpdates)},
                                                        {"message", message.toUtf8()}});
}

void AssistantChatViewController::reportLeft() {
    if (platform::StatusReport::enabled()) platform::StatusReport::report("assistant-chat-screen", {{"state", "left"}});
}

}  // namespace app
