#include "webpanes/WebPaneViewController.h"

#include "app/pagescripts/paneErrorForwarding.h"

namespace app {

// Runs in the page's main frame. Uncaught errors, promise rejections and resources that failed
// to load (named by their address) go to the app as one "logError" JSON text on
// "receiveMessage"; nothing escapes the listeners. Images present once
// the document is parsed get no callout or context menu.
const common::String& WebPaneViewController::errorForwardingScript() {
    static const common::String script = common::String::fromUtf8(pagescripts::paneErrorForwarding());
    return script;
}

}  // namespace app
