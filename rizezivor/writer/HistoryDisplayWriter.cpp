/*
 * Turns a reading history into one complete HTML page, collected piece by piece in the writer's
 * buffer and returned by getHtml. getHtmlForHistory sets the order: head with styles, then a body
 * holding either the two "none" messages or the entries, then the script. addHistoryItem expects
 * that body to be open already. Names, places and ids pass through historyPageText, which turns
 * null into empty text and escapes it, before they enter the markup.
 */
#include "rizezivor/writer/HistoryDisplayWriter.h"

#include "common/text/Exceptions.h"
#include "common/text/StringUtils.h"
#include "common/utils/HtmlUtils.h"
#include "rizezivor/applibrary/AppLibrary.h"
#include "rizezivor/config/Config.h"
#include "rizezivor/config/RizezivorStringId.h"
#include "rizezivor/history/History.h"
#include "rizezivor/library/BookCollection.h"
#include "rizezivor/library/Reference.h"
#include "rizezivor/writer/display/PageScript.h"

#include <algorithm>
#include <vector>

namespace rizezivor {

using common::HtmlUtils;
using common::String;
using common::StringUtils;

namespace {

String historyPageText(const String& text) { return HtmlUtils::escapeHtml(StringUtils::nullToEmpty(text)); }

} // namespace

// The base gets its copy of the pointer before it is moved into mLibrary. The direction is read
// from mLibrary, which is declared first and so initialised first; the parameter is empty by then.
HistoryDisplayWriter::HistoryDisplayWriter(std::shared_ptr<AppLibrary> library)
    : TextWriter(library, common::ExportType::APP),
      mLibrary(std::move(library)),
      mLayoutDirection(getLayoutDirection(mLibrary)) {}

AppLibrary& HistoryDisplayWriter::requireLibrary() const {
    if (!mLibrary) throw common::NullPointerException("HistoryDisplayWriter: no library");
    return *mLibrary;
}

String HistoryDisplayWriter::getHtmlForHistory(const History& history) {
    // Fails before startHtml, so a missing library leaves no half-written page.
    requireLibrary();
    startHtml();
    addLine(String(u"<head>"));
    addMetaCharsetUtf8();
    addMetaTurnOffZoom();
    addLine(String(u"<style type=\"text/css\">"));
    writeCssElements();
    addLine(String(u"</style>"));
    addLine(String(u"</head>"));
    startBody(String(u"history"));
    if (history.isEmpty()) {
        addLine(div(String(u"history-message-none"), historyPageText(getString(RizezivorStringId::HISTORY_NONE))));
        addLine(div(String(u"history-message-none-info"),
                    historyPageText(getString(RizezivorStringId::HISTORY_NONE_INFO))));
    } else {
        // Each place once, at its latest visit: the list keeps every visit.
        std::vector<const Reference*> listed;
        // With visits A, B, A, C at positions 0 to 3, the loop writes 3, 2 and 1 and skips 0,
        // because A was already listed at 2. The ids can therefore have gaps, but each still gives
        // the item's real position.
        for (int position = history.size() - 1; position >= 0; --position) {
            const auto& item = history.get(position);
            if (!item || !item->hasReference()) continue;
            const Reference& place = *item->getReference();
            if (std::any_of(listed.begin(), listed.end(), [&place](const Reference* seen) { return *seen == place; })) continue;
            // Only the address is kept, so the history's items must stay in place while the page
            // is built.
            listed.push_back(&place);
            addHistoryItem(*item, String::number(position));
        }
    }
    addLine(String(u"<script>"));
    writeJavaScriptAtEnd();
    addLine(String(u"</script>"));
    endBody();
    endHtml();
    return getHtml();
}

void HistoryDisplayWriter::addHistoryItem(const HistoryItem& item, const String& id) {
    if (!item.hasReference()) return;
    AppLibrary& library = requireLibrary();
    const Reference& reference = *item.getReference();
    const auto collection = library.getBookCollectionFromId(reference.getBookCollectionId());
    // Plain text (the range separator as a character), escaped: book names come from the
    // publication and ids from the reader's file.
    const String place =
        StringUtils::nullToEmpty(library.getReferenceDisplayString(collection.get(), reference, false));
    // Checked before the first addLine, so a place without text leaves no empty or unclosed block.
    if (StringUtils::isBlank(place)) return;
    addLine(u"<div id=\"" + historyPageText(id) + u"\" class=\"history-item-block\">");
    if (library.getBookCollections().size() > 1) {
        const String name = collection ? collection->getName().getFirstText() : String(u"");
        if (StringUtils::isNotBlank(name)) {
            addLine(div(String(u"history-item-book-collection"), historyPageText(name)));
        }
    }
    // A collection that was not found gives an empty id here, and the class name is still built.
    const String collectionId = collection ? StringUtils::nullToEmpty(collection->getId()) : String(u"");
    addLine(u"<div class=\"" +
            historyPageText(getClassName(String(u"history-item-reference"), collectionId,
                                         StringUtils::nullToEmpty(reference.getBookId()))) +
            u"\">");
    addLine(historyPageText(place));
    addLine(String(u"</div>"));
    if (item.hasDate()) {
        addLine(String(u"<div class=\"history-item-date ") + getDatePosition() + u"\">");
        addLine(historyPageText(formatDateAndTime(*item.getDate())));
        addLine(String(u"</div>"));
    }
    addLine(String(u"</div>"));
}

const char16_t* HistoryDisplayWriter::getDatePosition() const noexcept {
    return isLayoutRtl() ? u"history-align-left" : u"history-align-right";
}

// Writes nothing to the page. The result is not escaped here, so a caller that puts it into markup
// must do that, as addHistoryItem does for its own text.
String HistoryDisplayWriter::formatReference(const Reference& reference) {
    AppLibrary& library = requireLibrary();
    const auto collection = library.getBookCollectionFromId(reference.getBookCollectionId());
    return StringUtils::nullToEmpty(library.getReferenceDisplayString(collection.get(), reference));
}

void HistoryDisplayWriter::writeCssElements() {
    AppLibrary& library = requireLibrary();
    writeFontsAndConfiguredStyles(library);
    // The selector uses the same base class that addHistoryItem passes to getClassName; change
    // both together.
    writeSpecificStyleDefinitions(library, {u"div.history-item-reference"});
}

void HistoryDisplayWriter::writeJavaScriptAtEnd() {
    PageScript::openEntry().appendTo(getHtmlStringBuilder());
    PageScript::history().appendTo(getHtmlStringBuilder());
}

} // namespace rizezivor
