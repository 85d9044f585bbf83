#pragma once

// The update scripts of the download page in the order the downloads screen runs them, each
// with a script expression that reads the marks it must leave and the marks expected: one list
// that both the web engine and jsdom run.

#include "rizezivor/tests/page_downloads/DownloadPageFixture.h"

#include <string>
#include <vector>

namespace rizezivor::downloadtest {

struct ScriptStep {
    std::string script;
    std::string marks;
    std::string expected;
};

/// Row n's classes, info text, bar width, icon classes and icon image, joined by "|".
inline std::string rowMarks(int index) {
    const std::string n = std::to_string(index);
    return "[document.getElementById('ITEM-" + n + "').className, document.getElementById('INFO-" + n +
           "').textContent, document.getElementById('PROGRESS-" + n + "').style.width, " +
           "document.getElementById('IMG-ICON-" + n + "').className, " +
           "document.getElementById('IMG-ICON-" + n + "').getAttribute('src')].join('|')";
}

/// The steps for a chapter page whose row 3 was marked pending before the page was written; the
/// rows' states change between the steps as the screen changes them.
inline std::vector<ScriptStep> updateScriptSteps(DownloadDisplayWriter& writer, DownloadPageItems& rows) {
    const std::string count = std::to_string(rows.size());
    std::vector<ScriptStep> steps;
    steps.push_back({"", rowMarks(3),
                     "download-item selectable download-item-pending|Waiting to download...|0%|hidden|"
                     "ic_download_done_black_24.png"});
    steps.push_back({writer.getJsChangeCheckbox(2, true, false).toUtf8(),
                     "[document.getElementById('ITEM-2').className, "
                     "document.getElementById('IMG-CHECKBOX-2').getAttribute('src'), "
                     "document.getElementById('IMG-SELECT-ALL').getAttribute('src')].join('|')",
                     "download-item selectable download-item-selected|ic_checkbox_24_black.png|"
                     "ic_checkbox_outline_24_black.png"});
    steps.push_back({writer.getJsSelectAllCheckboxes().toUtf8(),
                     "document.querySelectorAll('.download-item-selected').length + '|' + "
                     "document.querySelectorAll('[src=\"ic_checkbox_24_black.png\"]').length + '|' + "
                     "document.getElementById('ITEM-0').className",
                     count + "|" + std::to_string(rows.size() + 1) + "|download-item selectable download-item-selected"});
    steps.push_back({writer.getJsItemsDownloadPending({0, 4}).toUtf8(),
                     rowMarks(4) + " + '#' + document.querySelectorAll('.download-item-selected').length",
                     "download-item selectable download-item-pending|Waiting to download...|0%|hidden|"
                     "ic_download_done_black_24.png#0"});
    auto& running = *rows.get(4);
    running.setDownloadState(DownloadPageItemState::DOWNLOADING);
    running.setProgress(40);
    steps.push_back({writer.getJsUpdateProgress(running, 4).toUtf8(), rowMarks(4),
                     "download-item selectable download-item-downloading|Downloading 40%...|40%|hidden|"
                     "ic_download_done_black_24.png"});
    steps.push_back({writer.getJsItemDownloaded(running, 4).toUtf8(), rowMarks(4),
                     "download-item selectable|Downloaded|100%||ic_download_done_black_24.png"});
    running.setDownloadState(DownloadPageItemState::NOT_DOWNLOADED_YET);
    steps.push_back({writer.getJsItemNotDownloaded(running).toUtf8(), rowMarks(4),
                     "download-item selectable|Not downloaded yet|0%|hidden|ic_download_done_black_24.png"});
    // A row that is not on the page: the script changes nothing and raises nothing.
    DownloadPageItem stranger;
    stranger.setDownloadState(DownloadPageItemState::NOT_DOWNLOADED_YET);
    steps.push_back({writer.getJsItemNotDownloaded(stranger).toUtf8(), "'ok'", "ok"});
    steps.push_back({writer.getJsDeselectAllCheckboxes().toUtf8(),
                     "document.querySelectorAll('.download-item-selected').length + '|' + "
                     "document.getElementById('IMG-SELECT-ALL').getAttribute('src')",
                     "0|ic_checkbox_outline_24_black.png"});
    return steps;
}

} // namespace rizezivor::downloadtest
