#include "platform/web/FakeWebView.h"

#include "platform/web/WebAddress.h"

namespace platform {

void FakeWebView::loadHtml(const common::String& html, const common::String& baseUrl) {
    mLoads.push_back({Load::Kind::Html, html, baseUrl});
}

void FakeWebView::loadFile(const common::String& path, const common::String& readAccessFolder) {
    mLoads.push_back({Load::Kind::File, path, readAccessFolder});
}

bool FakeWebView::loadUrl(const common::String& address) {
    if (!isLoadableWebAddress(address)) return false;
    mLoads.push_back({Load::Kind::Url, address, common::String()});
    return true;
}

void FakeWebView::addUserScript(const common::String& source, UserScriptTime time) {
    mUserScripts.push_back(source);
    mUserScriptTimes.push_back(time);
}

void FakeWebView::removeAllUserScripts() {
    mUserScripts.clear();
    mUserScriptTimes.clear();
}

bool FakeWebView::scrollInput(ScrollInput input) {
    if (!mScrollInput) return false;
    ScrollInputHandler handler = mScrollInput;
    handler(input);
    return true;
}

void FakeWebView::addMessageHandler(const common::String& name, MessageHandler handler) {
    mHandlers[name] = std::move(handler);
}

void FakeWebView::removeMessageHandler(const common::String& name) { mHandlers.erase(name); }

void FakeWebView::setPolicyHandler(PolicyHandler handler) { mPolicy = std::move(handler); }

void FakeWebView::setLoadFinished(LoadFinished handler) { mLoadFinished = std::move(handler); }

void FakeWebView::setLoadFailed(LoadFailed handler) { mLoadFailed = std::move(handler); }

void FakeWebView::failLoad(LoadProblem problem) {
    if (!mLoadFailed) return;
    LoadFailed handler = mLoadFailed;
    handler(problem);
}

void FakeWebView::evaluateScript(const common::String& script, ScriptCompletion completion) {
    mScripts.push_back(script);
    mWaiting.push_back(std::move(completion));
}

void FakeWebView::callFunction(const common::String& functionName, const common::String& jsonArguments,
                               ScriptCompletion completion) {
    mCalls.push_back({functionName, jsonArguments});
    mWaiting.push_back(std::move(completion));
}

common::String FakeWebView::currentUrl() const { return mCurrentUrl; }

bool FakeWebView::postMessage(const common::String& name, const common::String& json) {
    auto found = mHandlers.find(name);
    if (found == mHandlers.end()) return false;
    // A copy: the handler may remove itself while it runs.
    MessageHandler handler = found->second;
    handler(json);
    return true;
}

NavigationDecision FakeWebView::navigate(const NavigationRequest& request) {
    return mPolicy ? mPolicy(request) : NavigationDecision::Allow;
}

void FakeWebView::finishLoad() {
    if (!mLoads.empty()) {
        const Load& last = mLoads.back();
        switch (last.kind) {
            case Load::Kind::File: mCurrentUrl = u"file://" + last.content; break;
            case Load::Kind::Url: mCurrentUrl = last.content; break;
            case Load::Kind::Html: mCurrentUrl = last.location; break;
        }
    }
    if (mLoadFinished) mLoadFinished();
}

bool FakeWebView::answerNextScript(const ScriptResult& result) {
    if (mWaiting.empty()) return false;
    ScriptCompletion completion = std::move(mWaiting.front());
    mWaiting.pop_front();
    if (completion) completion(result);
    return true;
}

}  // namespace platform
