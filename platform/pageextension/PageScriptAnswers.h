#pragma once

#include <webkit/webkit-web-process-extension.h>

namespace platform::pageextension {

/// Answers a view's script message (pagemessages::Evaluate or Call) in the page's main frame,
/// in the page's own script world; false for a message of another name.
bool answerViewMessage(WebKitWebPage* page, WebKitUserMessage* message);

}  // namespace platform::pageextension
