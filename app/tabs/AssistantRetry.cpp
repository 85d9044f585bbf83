#include "tabs/AssistantRetry.h"

#include "app/pagescripts/assistantRetry.h"
#include "platform/web/WebView.h"

namespace app {

void AssistantRetry::show(platform::WebView* view, const common::String& arguments) {
    static const common::String script = common::String::fromUtf8(pagescripts::assistantRetry());
    if (!view) return;
    view->evaluateScript(script);
    view->callFunction(u"kavShowRetry", arguments);
    mShown = true;
}

void AssistantRetry::hide(platform::WebView* view) {
    if (!mShown) return;
    mShown = false;
    if (view) view->callFunction(u"kavHideRetry", u"[]");
}

}  // namespace app
