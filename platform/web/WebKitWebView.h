#pragma once

#include "platform/web/PageReload.h"
#include "platform/web/PageSource.h"
#include "platform/web/WebView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

typedef struct _WebKitWebContext WebKitWebContext;

namespace platform {

class WebKitScrollInput;

/// The web view of the running app, over a WebKitGTK view. Pages loaded from files may read
/// only the folders registered with allowReadAccess (mounted read-only into the engine's
/// sandbox); universal access from file pages is never switched on. The inspector is there
/// only in debug builds. The views of the app's own pages share one page process of the engine
/// (SharedPageProcess.h); a view of outside pages has one of its own. When its page's process
/// ends, a view loads its last page again by itself (setReloadsAfterProcessEnd). The GTK widget
/// is reached through WebKitWebViewWidget.h. Main thread only; needs an initialised GTK.
class WebKitWebView : public WebView {
public:
    /// A view for pages of the source: every load it is given should come from there (another
    /// site costs the page a process of its own, which the engine then starts anew).
    explicit WebKitWebView(PageSource source = PageSource::AppFiles);
    ~WebKitWebView() override;
    WebKitWebView(const WebKitWebView&) = delete;
    WebKitWebView& operator=(const WebKitWebView&) = delete;

    /// Lets file pages read the folder (and what it holds), read-only. The engine takes such
    /// folders only before its first page process starts, so the app registers them at start-up;
    /// afterwards the call is refused (false, logged) unless the folder is already registered.
    static bool allowReadAccess(const std::string& folder);
    /// The file an app scheme's handler answers an address with, and its content type.
    struct SchemeFile {
        std::string path;
        std::string contentType;
    };
    /// Decides the file for one address of the scheme; none fails the request.
    using SchemeHandler = std::function<std::optional<SchemeFile>(const common::String& address)>;
    /// Answers the addresses of `scheme` in every view of the app's own pages with the handler's
    /// files, sent whole; a view of outside pages is refused without asking the handler.
    /// A scheme is registered once; a second registration is refused (false).
    static bool registerFileScheme(const std::string& scheme, SchemeHandler handler);
    /// Starts the engine's shared page process and its network process now (with the hidden
    /// views of SharedPageProcess), so that the first real page does not wait for them. Call it
    /// once the read-only folders are registered: they are fixed from here on. Does nothing on a
    /// second call, or once a view has been made.
    static void prewarm();
    /// Runs the work once prewarm()'s page process has started (its extension reports it), at
    /// most a second later; at once without one. That process asks the main thread for its
    /// connections as it starts, so the start's heaviest work waits here rather than holding up
    /// the first page. A load of a view of that process given before the process shows its
    /// hidden views' empty pages waits for them (at most a second): the engine would move that
    /// view's page to a second process.
    static void whenPageProcessReady(std::function<void()> work);
    /// How many page processes have reported their start (the app's extension does).
    static int pageProcessReports();
    /// Whether the page processes collect their pages' script garbage (the engine's library has
    /// the call the page extension uses); none until a page process has reported. Without it a
    /// warning is logged once.
    static std::optional<bool> pageProcessCollectsGarbage();
    /// Lets the hidden views of the shared page process go, at the end of the program (the
    /// process stays while views use it); work held by whenPageProcessReady runs.
    static void endPrewarm();
    /// The views of this class alive in the process now (the hidden ones not counted).
    static int liveCount();
    /// A new context of the engine (page processes of its own) with the app's memory settings: the
    /// app's own is made so, and a view that must not share the app's (a benchmark's floor) takes
    /// one, so that the two compare. The caller owns it.
    static ::WebKitWebContext* newSeparateContext();
    /// How many script messages and script results this process has read as the engine's own
    /// JavaScript values, which start a JavaScript engine in it: none while the page processes
    /// run the app's page extension (PageMessages.h), which sends them as GLib values.
    static int engineValueReads();

    void loadHtml(const common::String& html, const common::String& baseUrl) override;
    /// Refuses (logs, loads nothing) a path outside the folder or a folder not registered.
    void loadFile(const common::String& path, const common::String& readAccessFolder) override;
    bool loadUrl(const common::String& address) override;
    void addUserScript(const common::String& source, UserScriptTime time = UserScriptTime::DocumentStart) override;
    void removeAllUserScripts() override;
    void addMessageHandler(const common::String& name, MessageHandler handler) override;
    void removeMessageHandler(const common::String& name) override;
    void setPolicyHandler(PolicyHandler handler) override;
    void setLoadFinished(LoadFinished handler) override;
    void setLoadFailed(LoadFailed handler) override;
    void evaluateScript(const common::String& script, ScriptCompletion completion = {}) override;
    void allowMediaAddress(const common::String& address) override;
    void callFunction(const common::String& functionName, const common::String& jsonArguments,
                      ScriptCompletion completion = {}) override;
    common::String currentUrl() const override;
    /// The reader's input is watched only while a handler is set.
    void setScrollInputHandler(ScrollInputHandler handler) override;
    /// The items are shown only when the reader opens the menu over selected text.
    void setSelectionMenuItems(std::vector<SelectionMenuItem> items) override;
    void setZoomLevel(double level) override;
    void setPageScriptsEnabled(bool enabled) override;
    void setLayerCompositing(bool enabled) override;
    /// Keeps a copy of each page's HTML while on (the default), to load it again.
    void setReloadsAfterProcessEnd(bool reloads) override;

    /// The GtkWidget (a WebKitWebView); see WebKitWebViewWidget.h.
    void* nativeWidget() const;

    /// With the main frame locked, a page load that the view did not start itself is stopped
    /// as it starts, whatever the policy handler allowed. The engine does not say which frame
    /// asks to navigate, so a navigation allowed for an embedded frame could otherwise take the
    /// main frame (and the page's message handlers) elsewhere. A navigation asked for before the
    /// view's own load has committed is refused, and that load (which the engine drops for any
    /// newer navigation) given again. Off by default.
    void setMainFrameLocked(bool locked) { mMainFrameLocked = locked; }

    struct Handler;
    struct Native;

private:
    friend struct Native;

    void loadHtmlText(std::string html, std::string base);
    /// Loads a file or web address (PageReload::Kind::File or Url), as the view's own load.
    void loadUri(const std::string& uri, PageReload::Kind kind);

    std::unique_ptr<Native> mNative;
    /// Boxed so that their addresses, handed to the engine's signals, stay put.
    std::map<common::String, std::unique_ptr<Handler>> mHandlers;
    std::unique_ptr<WebKitScrollInput> mScrollInput;
    std::vector<SelectionMenuItem> mMenuItems;
    PolicyHandler mPolicy;
    LoadFinished mLoadFinished;
    LoadFailed mLoadFailed;
    /// True from the commit of a main-frame load until the next one starts.
    bool mCommitted = false;
    /// True from a load of ours until its navigation has been allowed: our own loads are not
    /// the page's requests and never reach the policy handler (another navigation meanwhile does).
    bool mOwnLoadPending = false;
    /// True from the allowing of our own load until it has started.
    bool mOwnLoadStarting = false;
    /// The address of our last load as the engine writes it (for HTML text, its base): its
    /// navigation is known by it, not by coming first.
    std::string mOwnLoadAddress;
    /// True from a load of ours until it has committed, failed or ended with its process: with
    /// the main frame locked no other navigation is allowed meanwhile.
    bool mOwnLoadUnderway = false;
    bool mMainFrameLocked = false;
    /// True from the stop of a load we did not start until its failure has been seen.
    bool mStoppedForeignLoad = false;
};

}  // namespace platform
