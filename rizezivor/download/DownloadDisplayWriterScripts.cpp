// The update scripts that the downloads screen runs in the page while downloads go on. Info
// lines are translated texts, dates and sizes: they enter the scripts as escaped string
// literals, so a quotation mark, backslash or line break keeps the script valid.

#include "rizezivor/download/DownloadDisplayWriter.h"

#include "common/text/StringUtils.h"
#include "common/writer/PageEscapes.h"
#include "rizezivor/config/RizezivorStringId.h"

namespace rizezivor {

using common::String;
using common::StringUtils;

namespace {

String quoted(const String& text) {
    return u"\"" + common::PageEscapes::escapeJsString(StringUtils::nullToEmpty(text)) + u"\"";
}

String number(std::int32_t value) { return String::number(value); }

} // namespace

String DownloadDisplayWriter::getJsChangeCheckbox(std::int32_t index, bool ticked, bool allTicked) const {
    return u"changeCheckbox(" + number(index) + u", " + StringUtils::booleanToString(ticked) +
           u"); changeSelectAllCheckbox(" + StringUtils::booleanToString(allTicked) + u");";
}

String DownloadDisplayWriter::getJsSelectAllCheckboxes() const { return String(u"selectAllCheckboxes();"); }

String DownloadDisplayWriter::getJsDeselectAllCheckboxes() const { return String(u"deselectAllCheckboxes();"); }

String DownloadDisplayWriter::getJsUpdateProgress(DownloadPageItem& item, std::int32_t index) {
    // One count of the row's files serves both its info line and its percent.
    const auto counts = audioCounts(item);
    const String info = infoFor(item, counts);
    const std::int32_t percent = percentFor(item, counts);
    return u"updateItemProgress(" + number(index) + u", " + quoted(info) + u", " + number(percent) + u")";
}

String DownloadDisplayWriter::getJsItemDownloaded(DownloadPageItem& item, std::int32_t index) {
    if (currentItems().getLevel() == DownloadPageItemLevel::CHAPTER) return getJsChapterItemDownloaded(item, index);
    return getJsMultipleItemsDownloaded(item, index);
}

String DownloadDisplayWriter::getJsMultipleItemsDownloaded(DownloadPageItem& item, std::int32_t index) {
    const std::int32_t percent = calculateProgressPercent(item);
    if (percent == 100) item.setDownloadState(DownloadPageItemState::DOWNLOADED);
    return u"updateMultipleItemsDownloaded(" + number(index) + u", " + quoted(getInfoForDownloadPageItem(item)) +
           u", " + number(percent) + u");";
}

String DownloadDisplayWriter::getJsChapterItemDownloaded(DownloadPageItem& item, std::int32_t index) {
    item.setDownloadState(DownloadPageItemState::DOWNLOADED);
    return u"updateItemDownloaded(" + number(index) + u", " + quoted(getInfoForDownloadPageItem(item)) + u");";
}

String DownloadDisplayWriter::getJsItemsDownloadPending(const std::vector<std::int32_t>& indexes) const {
    String script(u"deselectAllCheckboxes(); ");
    const String message = quoted(getString(RizezivorStringId::DOWNLOAD_WAITING_TO_DOWNLOAD));
    for (const std::int32_t index : indexes) {
        script += u"updateItemDownloadPending(" + number(index) + u", " + message + u"); ";
    }
    return script;
}

String DownloadDisplayWriter::getJsItemNotDownloaded(DownloadPageItem& item) {
    const std::int32_t index = currentItems().indexOf(&item);
    return u"updateItemNotDownloaded(" + number(index) + u", " + quoted(getInfoForDownloadPageItem(item)) + u");";
}

} // namespace rizezivor
