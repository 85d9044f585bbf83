#pragma once

#include "platform/web/WebView.h"

#include <deque>
#include <map>
#include <vector>

namespace platform {

/// A web view without an engine, for tests: it records what the app asks of it (loads, user
/// scripts, scripts, function calls) and lets the test play the page: post messages, ask for
/// navigations, finish loads and answer scripts.
class FakeWebView : public WebView {
public:
    struct Load {
        enum class Kind { Html, File, Url };
        Kind kind;
        /// The HTML text, the file's path or the web address.
        common::String content;
        /// The base address, the folder the page may read, or null for a web address.
        common::String location;
    };
    struct Call {
        common::String functionName;
        common::String jsonArguments;
    };

    void loadHtml(const common::String& html, const common::String& baseUrl) override;
    void loadFile(const common::String& path, const common::String& readAccessFolder) override;
    /// Records accepted addresses only; refuses those the engine view refuses.
    bool loadUrl(const common::String& address) override;
    void addUserScript(const common::String& source, UserScriptTime time = UserScriptTime::DocumentStart) override;
    void removeAllUserScripts() override;
    void addMessageHandler(const common::String& name, MessageHandler handler) override;
    void removeMessageHandler(const common::String& name) override;
    void setPolicyHandler(PolicyHandler handler) override;
    void setLoadFinished(LoadFinished handler) override;
    void setLoadFailed(LoadFailed handler) override;
    void evaluateScript(const common::String& script, ScriptCompletion completion = {}) override;
    void callFunction(const common::String& functionName, const common::String& jsonArguments,
                      ScriptCompletion completion = {}) override;
    void allowMediaAddress(const common::String& address) override { mMediaAddresses.push_back(address); }
    common::String currentUrl() const override;
    void setScrollInputHandler(ScrollInputHandler handler) override { mScrollInput = std::move(handler); }
    void setSelectionMenuItems(std::vector<SelectionMenuItem> items) override { mMenuItems = std::move(items); }
    void setZoomLevel(double level) override { zoomLevel = level; }
    void setPageScriptsEnabled(bool enabled) override { pageScriptsEnabled = enabled; }
    void setReloadsAfterProcessEnd(bool reloads) override { reloadsAfterProcessEnd = reloads; }
    bool pageScriptsEnabled = true;
    /// The last choice of setReloadsAfterProcessEnd; the fake itself never reloads.
    bool reloadsAfterProcessEnd = true;
    /// The last zoom level set.
    double zoomLevel = 1;

    const std::vector<Load>& loads() const { return mLoads; }
    const std::vector<common::String>& userScripts() const { return mUserScripts; }
    /// When each user script runs, in the order of userScripts().
    const std::vector<UserScriptTime>& userScriptTimes() const { return mUserScriptTimes; }
    const std::vector<SelectionMenuItem>& selectionMenuItems() const { return mMenuItems; }
    /// Scripts evaluated and functions called so far, oldest first.
    const std::vector<common::String>& scripts() const { return mScripts; }
    const std::vector<Call>& calls() const { return mCalls; }
    /// The media addresses allowed for the page, in order.
    const std::vector<common::String>& mediaAddresses() const { return mMediaAddresses; }
    /// Scripts and calls whose result the test has not given yet.
    std::size_t unansweredCount() const { return mWaiting.size(); }
    bool hasMessageHandler(const common::String& name) const { return mHandlers.count(name) != 0; }

    /// The page posts the JSON value to the named handler; false when no handler has that name.
    bool postMessage(const common::String& name, const common::String& json);
    /// The page asks for a navigation; without a policy handler it is allowed.
    NavigationDecision navigate(const NavigationRequest& request);
    /// The last load finishes: the page address becomes current and the load handler runs.
    void finishLoad();
    /// The page fails or its process ends: the failure handler runs.
    void failLoad(LoadProblem problem);
    /// The reader's input over the view; false when nothing receives it.
    bool scrollInput(ScrollInput input);
    /// Answers the oldest unanswered script or call (in the order they were made) and removes it.
    /// False when none is waiting.
    bool answerNextScript(const ScriptResult& result);

private:
    std::vector<Load> mLoads;
    std::vector<common::String> mUserScripts;
    std::vector<UserScriptTime> mUserScriptTimes;
    std::vector<SelectionMenuItem> mMenuItems;
    ScrollInputHandler mScrollInput;
    std::vector<common::String> mScripts;
    std::vector<Call> mCalls;
    std::vector<common::String> mMediaAddresses;
    std::deque<ScriptCompletion> mWaiting;
    std::map<common::String, MessageHandler> mHandlers;
    PolicyHandler mPolicy;
    LoadFinished mLoadFinished;
    LoadFailed mLoadFailed;
    common::String mCurrentUrl;
};

}  // namespace platform
