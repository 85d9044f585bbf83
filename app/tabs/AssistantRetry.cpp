#include "tabs/AssistantRetry.h"

#include "app/pagescripts/assistantRetry.h"
#include "platform/web/WebView.h"

namespace app {

void AssistantRetry::show(platform::WebView* view, const common::String& arguments) {
    static const common::String script = common::String::fromUtf8(pagescripts::assistantRetry());
    mArguments = arguments;
    mWaiting = !view;
    if (!view) return;
    view->evaluateScript(script);
    view->callFunction(u"kavShowRetry", arguments);
    mShown = true;
}

void AssistantRetry::pageLoaded(platform::WebView* view) {
    if (mWaiting && view) show(view, mArguments);
}

void AssistantRetry::hide(platform::WebView* view) {
    mWaiting = false;
    if (!mShown) return;
    mShown = false;
    if (view) view->callFunction(u"kavHideRetry", u"[]");
}

}  // namespace app
