#pragma once

// The update scripts of the download page in the order the downloads screen runs them, each
// with a script expression that reads the marks it must leave and the marks expected, on the
// page of every level (collections, a 66-book collection, a book's chapters): one list that
// both the web engine and jsdom run.

#include "rizezivor/tests/page_downloads/DownloadPageFixture.h"

#include <string>
#include <vector>

namespace rizezivor::downloadtest {

struct ScriptStep {
    std::string script;
    std::string marks;
    std::string expected;
};

/// A written page and the steps run on it in turn.
struct PageCase {
    std::string name;
    std::string page;
    std::vector<ScriptStep> steps;
};

/// Row n's classes, info text, bar width, icon classes and icon image, joined by "|".
inline std::string rowMarks(int index) {
    const std::string n = std::to_string(index);
    return "[document.getElementById('ITEM-" + n + "').className, document.getElementById('INFO-" + n +
           "').textContent, document.getElementById('PROGRESS-" + n + "').style.width, " +
           "document.getElementById('IMG-ICON-" + n + "').className, " +
           "document.getElementById('IMG-ICON-" + n + "').getAttribute('src')].join('|')";
}

inline const std::string kChevron = "ic_chevron_right_black_24.png";

/// Whether the select-all image is on the page and its image, and how many rows are ticked.
inline const std::string kSelection =
    "(document.getElementById('IMG-SELECT-ALL') ? "
    "document.getElementById('IMG-SELECT-ALL').getAttribute('src') : 'none') + '|' + "
    "document.querySelectorAll('.download-item-selected').length";

/// The steps for a chapter page whose row 0 comes with the app (no checkbox) and whose row 3
/// was marked pending before the page was written; the rows' states change between the steps
/// as the screen changes them.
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
    // Select-all ticks the selectable rows only; the page script still marks any row it is told to.
    steps.push_back({writer.getJsSelectAllCheckboxes().toUtf8(),
                     "document.querySelectorAll('.download-item-selected').length + '|' + "
                     "document.querySelectorAll('[src=\"ic_checkbox_24_black.png\"]').length + '|' + "
                     "document.getElementById('ITEM-0').className + '|' + document.getElementById('ITEM-1').className",
                     std::to_string(rows.size() - 1) + "|" + count +
                         "|download-item|download-item selectable download-item-selected"});
    steps.push_back({"updateItemSelected(0, true)", "document.getElementById('ITEM-0').className",
                     "download-item download-item-selected"});
    steps.push_back({writer.getJsItemsDownloadPending({1, 4}).toUtf8(),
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

/// The steps for the 66-book page of the Bible (addBible): book row 5 (B6, 45 chapters, 2 on
/// the device) is ticked, waits, downloads file by file, completes and is deleted again. Its
/// icon is a chevron, which no script hides; the collection-level scripts move only its bar
/// and info line.
inline std::vector<ScriptStep> bookLevelSteps(DownloadDisplayWriter& writer, DownloadPageItems& rows, Book& book) {
    const auto setFound = [&book](int from, int to, bool found) {
        for (int chapter = from; chapter <= to; ++chapter) {
            book.getAudioForChapter(chapter)->getAudioFile()->setFound(found);
        }
    };
    auto& row = *rows.get(5);
    std::vector<ScriptStep> steps;
    steps.push_back({"", rowMarks(5) + " + '#' + " + kSelection,
                     "download-item selectable|Downloaded 2 of 45|4%||" + kChevron +
                         "#ic_checkbox_outline_24_black.png|0"});
    steps.push_back({writer.getJsChangeCheckbox(5, true, false).toUtf8(),
                     "document.getElementById('IMG-CHECKBOX-5').getAttribute('src') + '|' + " + kSelection,
                     "ic_checkbox_24_black.png|ic_checkbox_outline_24_black.png|1"});
    steps.push_back({writer.getJsSelectAllCheckboxes().toUtf8(), kSelection, "ic_checkbox_24_black.png|66"});
    row.setDownloadState(DownloadPageItemState::DOWNLOAD_PENDING);
    steps.push_back({writer.getJsItemsDownloadPending({5}).toUtf8(), rowMarks(5) + " + '#' + " + kSelection,
                     "download-item selectable download-item-pending|Waiting to download...|4%||" + kChevron +
                         "#ic_checkbox_outline_24_black.png|0"});
    row.setDownloadState(DownloadPageItemState::DOWNLOADING);
    row.setProgress(30);
    steps.push_back({writer.getJsUpdateProgress(row, 5).toUtf8(), rowMarks(5),
                     "download-item selectable download-item-downloading|Downloading 3 of 45...|4%||" + kChevron});
    setFound(3, 3, true);
    steps.push_back({writer.getJsItemDownloaded(row, 5).toUtf8(), rowMarks(5),
                     "download-item selectable download-item-downloading|Downloading 4 of 45...|6%||" + kChevron});
    setFound(1, 45, true);
    steps.push_back({writer.getJsItemDownloaded(row, 5).toUtf8(), rowMarks(5),
                     "download-item selectable download-item-downloading|Downloaded 45 of 45|100%||" + kChevron});
    // Deleting the book's files refreshes the row through the same script.
    setFound(1, 45, false);
    steps.push_back({writer.getJsItemDownloaded(row, 5).toUtf8(), rowMarks(5),
                     "download-item selectable download-item-downloading|Downloaded 0 of 45|0%||" + kChevron});
    steps.push_back({writer.getJsDeselectAllCheckboxes().toUtf8(), kSelection, "ic_checkbox_outline_24_black.png|0"});
    return steps;
}

/// The steps for the collection page of the Bible and a second collection of 2 books of 2
/// chapters (row 1): rows without checkboxes and a page without a select-all block. A progress
/// of 0 percent changes only the info line; the first found file moves the bar.
inline std::vector<ScriptStep> collectionLevelSteps(DownloadDisplayWriter& writer, DownloadPageItems& rows,
                                                    BookCollection& second) {
    auto& row = *rows.get(1);
    std::vector<ScriptStep> steps;
    steps.push_back({"", rowMarks(1) + " + '#' + " + kSelection + " + '|' + " +
                             "document.querySelectorAll('[id^=\"IMG-CHECKBOX-\"]').length",
                     "download-item|Downloaded 0 of 4|0%||" + kChevron + "#none|0|0"});
    row.setDownloadState(DownloadPageItemState::DOWNLOADING);
    steps.push_back({writer.getJsUpdateProgress(row, 1).toUtf8(), rowMarks(1),
                     "download-item|Downloading 1 of 4...|0%||" + kChevron});
    second.getBooks().get(0)->getAudioForChapter(1)->getAudioFile()->setFound(true);
    steps.push_back({writer.getJsUpdateProgress(row, 1).toUtf8(), rowMarks(1),
                     "download-item download-item-downloading|Downloading 2 of 4...|25%||" + kChevron});
    for (int book = 0; book < second.getBooks().size(); ++book) {
        for (int chapter = 1; chapter <= 2; ++chapter) {
            second.getBooks().get(book)->getAudioForChapter(chapter)->getAudioFile()->setFound(true);
        }
    }
    steps.push_back({writer.getJsItemDownloaded(row, 1).toUtf8(), rowMarks(1),
                     "download-item download-item-downloading|Downloaded 4 of 4|100%||" + kChevron});
    return steps;
}

/// The pages of every level with their steps, for a library made by addBible; a second
/// collection is added for the collection page. Each page is written before its steps change
/// the rows and files.
inline std::vector<PageCase> updateScriptCases(DownloadPageFixture& fixture, const String& sourceId) {
    std::vector<PageCase> cases;
    {
        const auto assets = fixture.source(AudioSourceType::ASSETS);
        auto book = fixture.library->getBookCollection(String(u"C01"))->getBook(String(u"B3"));
        book->getAudioForChapter(1)->getAudioFile()->setAudioSourceId(assets->getId());
        DownloadDisplayWriter writer = fixture.writer();
        const auto rows = writer.buildDownloadPageItems(String(u"C01|B3"));
        rows->get(3)->setDownloadState(DownloadPageItemState::DOWNLOAD_PENDING);
        const std::string page = writer.getHtmlForDownloads().toUtf8();
        cases.push_back({"chapters", page, updateScriptSteps(writer, *rows)});
    }
    {
        DownloadDisplayWriter writer = fixture.writer();
        const auto rows = writer.buildDownloadPageItems(String(u"C01"));
        const std::string page = writer.getHtmlForDownloads().toUtf8();
        auto book = fixture.library->getBookCollection(String(u"C01"))->getBook(String(u"B6"));
        cases.push_back({"books", page, bookLevelSteps(writer, *rows, *book)});
    }
    auto second = fixture.collection(u"C02", u"Second");
    for (const char16_t* id : {u"S1", u"S2"}) {
        DownloadPageFixture::chapters(*DownloadPageFixture::book(*second, String(id), String(id)), 2, sourceId);
    }
    DownloadDisplayWriter writer = fixture.writer();
    const auto rows = writer.buildDownloadPageItems(String(u""));
    const std::string page = writer.getHtmlForDownloads().toUtf8();
    cases.push_back({"collections", page, collectionLevelSteps(writer, *rows, *second)});
    return cases;
}

} // namespace rizezivor::downloadtest
