#pragma once

#include "common/text/String.h"
#include "platform/web/ScrollBridge.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {

/// What started a navigation, as the engine tells it.
enum class NavigationType { LinkActivated, FormSubmitted, BackForward, Reload, FormResubmitted, Other };

/// What the navigation-policy handler is told about one navigation a page asks for.
struct NavigationRequest {
    /// The address asked for (a link code such as "x-w://F-1" or a web address).
    common::String url;
    /// True when the main frame navigates; subframes (embedded players) are false.
    bool mainFrame = true;
    /// True when a tap or click of the reader started it.
    bool userGesture = false;
    /// What started it; none when the view cannot tell.
    std::optional<NavigationType> type = std::nullopt;
};

enum class NavigationDecision { Allow, Cancel };

/// Why a page went away: its load failed after it had started to show, or the engine's page
/// process ended (the process that shows it and, in the app's views, every page of the app).
enum class LoadProblem { Failed, ProcessEnded };

/// The outcome of a page script: the result as JSON text (none for undefined), or an error.
struct ScriptResult {
    std::optional<common::String> json;
    std::optional<common::String> error;
    /// With an error: the engine brought back no answer from the page at all (it did not
    /// reach the page, or could not read the value back), as opposed to a script that threw.
    /// Asking again later may be answered.
    bool unanswered = false;
    bool ok() const { return !error.has_value(); }
};

/// When a user script runs: before the page's own scripts, or once the document is parsed
/// (before its pictures and other subresources have finished loading).
enum class UserScriptTime { DocumentStart, DocumentEnd };

/// An item of the menu the reader opens over selected text in the view.
struct SelectionMenuItem {
    common::String title;
    std::function<void()> action;
};

/// A web view as the app's screens use it: pages come in as HTML with a base address (or a
/// local file), scripts are added at document start, pages talk back by script messages
/// (window.webkit.messageHandlers.NAME.postMessage(value)) and by navigations that the
/// policy handler decides. Scripts are evaluated asynchronously only: nothing waits for a
/// page. Values go into page functions as arguments (callFunction), never pasted into script
/// text. Main thread only.
class WebView {
public:
    using MessageHandler = std::function<void(const common::String& json)>;
    using PolicyHandler = std::function<NavigationDecision(const NavigationRequest&)>;
    using ScriptCompletion = std::function<void(const ScriptResult&)>;
    using LoadFinished = std::function<void()>;
    using LoadFailed = std::function<void(LoadProblem)>;

    virtual ~WebView() = default;

    /// Shows the HTML; relative addresses in it resolve against the base (a file: or http:
    /// address of a folder, ending in "/").
    virtual void loadHtml(const common::String& html, const common::String& baseUrl) = 0;
    /// Shows a local file; the page may read files of readAccessFolder only (read-only).
    virtual void loadFile(const common::String& path, const common::String& readAccessFolder) = 0;
    /// Shows the page at a web address: "https" only, plain "http" only on this computer
    /// (127.0.0.1, ::1 or localhost). Any other address is refused (false, logged, nothing loads).
    virtual bool loadUrl(const common::String& address) = 0;
    /// Adds a script that runs in the main frame (never in embedded frames) of every page loaded
    /// after this call, at the start of the page unless told otherwise.
    virtual void addUserScript(const common::String& source, UserScriptTime time = UserScriptTime::DocumentStart) = 0;
    virtual void removeAllUserScripts() = 0;
    /// Receives the values pages post to messageHandlers[name], as JSON text.
    virtual void addMessageHandler(const common::String& name, MessageHandler handler) = 0;
    virtual void removeMessageHandler(const common::String& name) = 0;
    /// Decides every navigation the page asks for; without a handler all are allowed.
    virtual void setPolicyHandler(PolicyHandler handler) = 0;
    /// Called each time a page has finished loading.
    virtual void setLoadFinished(LoadFinished handler) = 0;
    /// Called when a load that had begun to show fails, or the page's process ends. A load
    /// that fails before that (a refused or unreachable address) is not reported. After its
    /// process ended, the view then loads its last page again by itself (setReloadsAfterProcessEnd).
    virtual void setLoadFailed(LoadFailed handler) = 0;
    /// Runs the script in the page; the completion (optional) gets its result later, on the
    /// main thread.
    virtual void evaluateScript(const common::String& script, ScriptCompletion completion = {}) = 0;
    /// Calls the page function named functionName with the arguments, given as one JSON
    /// array text; the arguments travel as data.
    virtual void callFunction(const common::String& functionName, const common::String& jsonArguments,
                              ScriptCompletion completion = {}) = 0;
    /// Lets the page shown ask for the media the publication names at this address (a video
    /// file, a stream or a player's frame) and what that media's own pages ask for: the app's
    /// pages ask no other network address (pageextension/PageRequests.h). Given before the
    /// call that plays it; it holds for the page shown only.
    virtual void allowMediaAddress(const common::String& address) { (void)address; }
    /// The address of the page shown, or null.
    virtual common::String currentUrl() const = 0;

    // Scrolling and the selection menu.
    using ScrollInputHandler = std::function<void(ScrollInput)>;
    /// Receives the reader's input over the view that may scroll its page (see ScrollBridge);
    /// an empty handler ends it. Views without input report none.
    virtual void setScrollInputHandler(ScrollInputHandler handler) { (void)handler; }
    /// The items the view adds to the menu opened over selected text, in order; an empty list
    /// adds none. Each view has its own.
    virtual void setSelectionMenuItems(std::vector<SelectionMenuItem> items) { (void)items; }
    /// Draws the page larger (1 is its own size); views that cannot zoom ignore it.
    virtual void setZoomLevel(double level) { (void)level; }
    /// Whether the page's own scripts run (inline, linked and in attributes); the app's
    /// evaluated scripts run either way. On unless turned off.
    virtual void setPageScriptsEnabled(bool enabled) { (void)enabled; }
    /// Whether the engine composes the page in layers through the graphics driver (on unless
    /// turned off); off, it draws only what changed. Views that cannot choose ignore it.
    virtual void setLayerCompositing(bool enabled) { (void)enabled; }
    /// Whether the view, once its page's process has ended (and after telling the load-failed
    /// handler), loads the last page it was given again by itself: the same HTML and base, the
    /// same address, or the same file while it is there. On unless turned off, for a screen that
    /// builds its page anew. A page that ends its process again before it has loaded is not
    /// loaded a third time; a load given in the meantime replaces the reload.
    virtual void setReloadsAfterProcessEnd(bool reloads) { (void)reloads; }
};

}  // namespace platform
