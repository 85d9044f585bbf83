#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace platform {
class WebView;
}

namespace app {

/// The one road by which a generated page reaches a web view. In an ordinary app the page goes
/// in as text with its base address and the result is empty. In a container app the page is
/// written (atomically) to a page file "CA" + 8 letters or digits + ".html" in the page-file
/// folder (the running publication's assets) and loaded from there, readable folder = that
/// folder; baseUrl is then not used and the result is the file name, which the screen hands
/// to deleteHtmlFile once the page has loaded. Without a web view nothing happens and the
/// result is empty. A failed write is logged; nothing is loaded, the name is still returned.
common::String loadHtmlString(const common::String& html, const common::String& baseUrl, platform::WebView* webView);

/// Removes a page file that loadHtmlString made (container app only; an empty name does
/// nothing). A name that is not of the page-file form is refused and logged.
void deleteHtmlFile(const common::String& filename);

/// Removes page files left behind by earlier runs (pages that never finished loading); called
/// once at start-up, before any page is loaded. Answers how many were removed.
int removeStaleHtmlFiles();

/// The page-file folder <support>/AppAssets/assets, made when missing and kept out of backups;
/// none when it cannot be had (the support-folder code logs why).
std::optional<std::filesystem::path> pageFileFolder();

/// True for a name of the page-file form "CA" + 8 ASCII letters or digits + ".html".
bool isPageFileName(const common::String& name);

/// The first run of decimal digits in the text as a number; 0 when there is none or it does
/// not fit 64 bits.
std::int64_t extractFirstNumber(const common::String& from);

/// Logs "[HH:mm:ss.SSS] " (local time) + the message, written as it stands.
void NSLogWithTime(const common::String& message);

/// Logs the text in pieces of 800 user-perceived characters, one line each, in order; an empty
/// text logs nothing.
void NSLogLongString(const common::String& text);

/// Logs the calling thread's stack, one line per frame, at most the first 10.
void logStack();

}  // namespace app
