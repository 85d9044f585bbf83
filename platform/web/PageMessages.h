#pragma once

// The messages between the app's web views (WebKitWebView) and its extension of the engine's
// page process (pageextension/): pages' script messages and the views' scripts travel as GLib
// values, so that the app's own process never has to read a JavaScript value. Both sides are
// built from this one header.
namespace platform::pagemessages {

/// Page to view: a value a page posted to a registered message handler. "(ss)": the handler's
/// name, the value as JSON ("null" for a value without a JSON form).
inline constexpr const char* Posted = "kav-posted";
/// View to page: a script to evaluate in the main frame. "(s)": the script.
inline constexpr const char* Evaluate = "kav-evaluate";
/// View to page: a page function to call and await. "(ss)": its (possibly dotted) name, its
/// arguments as a JSON array.
inline constexpr const char* Call = "kav-call";
/// View to page: the page may ask for the media at this address (and what that media's pages
/// ask for). "(s)": the address.
inline constexpr const char* AllowMedia = "kav-allow-media";
/// Page to view, the reply to Evaluate or Call. "(bmssb)": whether it succeeded, the result as
/// JSON (none for undefined), the error, and whether no value could be read back at all.
inline constexpr const char* Result = "kav-result";
inline constexpr const char* ResultFormat = "(bmssb)";
/// Page process to the app's web context: the extension has started in a new page process, which
/// no longer waits for the app's process to answer its start. Its parameter (a boolean): whether
/// the process can collect its pages' script garbage (the engine's library exports the call).
inline constexpr const char* Ready = "kav-ready";

}  // namespace platform::pagemessages
