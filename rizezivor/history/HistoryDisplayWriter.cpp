/*
 * Builds the history page as one HTML string, from the newest item back to the oldest. Each
 * block's id is the item's index, which the script at the end of the page puts into the link code
 * when the block is tapped. Reference texts, dates and interface texts are escaped before they are
 * added, and the library supplies the reference text where it can.
 */
#include "rizezivor/history/HistoryDisplayWriter.h"

#include "common/utils/HtmlUtils.h"
#include "rizezivor/annotations/ReaderDateFormat.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/applibrary/FactoryCommon.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"

namespace rizezivor {

using common::HtmlUtils;
using common::String;

namespace {

String historyText(const char16_t* id) {
    String text = FactoryCommon::getString(String(id));
    // A null text becomes an empty one before it is escaped, so a missing translation leaves an
    // empty paragraph.
    return HtmlUtils::escapeHtml(text.isNull() ? String(u"") : text);
}

// Taps reach the app as a navigation to "I-<position>", the code the history screen reads.
constexpr const char16_t* kHistoryScript =
    u"<script>document.addEventListener('click',function(e){var b=e.target.closest('.history-item');"
    u"if(b){window.location.href='I-'+b.id;}});</script>";

}  // namespace

HistoryDisplayWriter::HistoryDisplayWriter(std::shared_ptr<AppLibrary> library) : mLibrary(std::move(library)) {}

String HistoryDisplayWriter::referenceText(const History& history, int index) const {
    const auto& item = history.get(index);
    if (!item->hasReference()) return u"";
    const Reference& reference = *item->getReference();
    String text;
    if (mLibrary) {
        // The collection is looked up only when the reference names one; with no id, no library or
        // no such collection, text stays null and the English form below is used.
        auto collection = reference.hasBookCollectionId() ? mLibrary->getBookCollection(reference.getBookCollectionId())
                                                          : nullptr;
        if (collection) text = mLibrary->getReferenceDisplayString(collection.get(), reference);
    }
    // Also covers a collection that was found but gave no text for the reference.
    if (text.isNull() || text.isEmpty()) text = reference.getDisplayStringInEnglish();
    return text;
}

String HistoryDisplayWriter::getHtmlForHistory(const History& history) const {
    String html(u"<!DOCTYPE html><html><head><meta charset=\"utf-8\">"
                u"<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"></head>"
                u"<body class=\"history\">");
    if (history.isEmpty()) {
        html += u"<div class=\"history-none\"><p class=\"history-none-title\">";
        html += historyText(u"History_None");
        html += u"</p><p class=\"history-none-info\">";
        html += historyText(u"History_None_Info");
        html += u"</p></div>";
    } else {
        // One formatter serves all the rows, as building one is costly.
        auto format = History::getDateFormat();
        // With three items the blocks get the ids 2, 1 and 0, and a tap on the top one navigates
        // to "I-2". The ids fit only the history as it is now: once trimming removes index 0,
        // every later item moves down by one.
        for (int index = history.size() - 1; index >= 0; --index) {
            const auto& item = history.get(index);
            html += u"<div class=\"history-item\" id=\"";
            html.appendNumber(index);
            html += u"\"><div class=\"history-reference\">";
            html += HtmlUtils::escapeHtml(referenceText(history, index));
            html += u"</div>";
            if (item->hasDate()) {
                html += u"<div class=\"history-date\">";
                html += HtmlUtils::escapeHtml(ReaderDateFormat::format(*format, *item->getDate()));
                html += u"</div>";
            }
            html += u"</div>";
        }
    }
    // Added for an empty history too, where no block matches and a tap does nothing.
    html += kHistoryScript;
    html += u"</body></html>";
    return html;
}

}  // namespace rizezivor
