/*
 * Decides what a navigation of the downloads page means and prepares texts for its scripts, both
 * without touching the object's state. The state is the history, which keeps at least its first
 * page, and a flag that joins rebuild requests until the posted one runs.
 */
#include "Downloads/DownloadsPageModel.h"

#include <memory>

namespace app {

namespace {

bool startsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

/// The row number written right after the code ("CHECKBOX-12"); -1 when it is not a plain
/// number inside the rows.
std::int32_t rowOf(const std::string& tail, std::size_t from, std::int32_t rows) {
    // At most nine digits, so the value stays below 1,000,000,000 and fits 32 bits. With 12 rows
    // "11" gives 11, while "12", an empty tail and "3x" give -1.
    if (from >= tail.size() || tail.size() - from > 9) return -1;
    std::int64_t value = 0;
    for (std::size_t i = from; i < tail.size(); ++i) {
        if (tail[i] < '0' || tail[i] > '9') return -1;
        value = value * 10 + (tail[i] - '0');
    }
    return value < rows ? static_cast<std::int32_t>(value) : -1;
}

}  // namespace

DownloadsPageModel::Link DownloadsPageModel::decideLink(const common::String& address, bool mainFrame,
                                                        const common::String& base, std::int32_t rows) {
    const std::string text = address.isNull() ? std::string() : address.toUtf8();
    const std::string own = base.isNull() ? std::string() : base.toUtf8();
    // Tested before the frame, so an empty address or the base itself counts as the page in a
    // subframe too.
    if (text.empty() || text == own) return {LinkKind::pageItself};
    if (!mainFrame) return {};
    if (startsWith(text, "https://") || startsWith(text, "http://")) {
        // A web address under the page's own base falls through to the link codes below.
        if (own.empty() || !startsWith(text, own.c_str())) return {LinkKind::openOutside};
    }
    if (own.empty() || !startsWith(text, own.c_str())) return {};
    const std::string tail = text.substr(own.size());
    // Codes are matched by their beginning, so a tail with a path, query or fragment is turned
    // away first.
    if (tail.find_first_of("/?#") != std::string::npos) return {};
    if (startsWith(tail, "SELECT-ALL")) return {LinkKind::selectAll};
    if (startsWith(tail, "CHECKBOX-")) {
        const auto row = rowOf(tail, 9, rows);
        return row < 0 ? Link{} : Link{LinkKind::checkbox, row};
    }
    for (const char* code : {"ITEM-", "ICON-", "INFO-"}) {
        if (!startsWith(tail, code)) continue;
        const auto row = rowOf(tail, 5, rows);
        return row < 0 ? Link{} : Link{LinkKind::item, row};
    }
    return {};
}

std::string DownloadsPageModel::scriptString(const common::String& text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out = "\"";
    const std::u16string_view units = text.isNull() ? std::u16string_view() : text.view();
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t c = units[i];
        if (c == u'"' || c == u'\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'/' && i > 0 && units[i - 1] == u'<') {
            out += "\\/";
        } else if (c < 0x20 || c == 0x2028 || c == 0x2029 || (c >= 0xD800 && c <= 0xDFFF) || c >= 0x7F) {
            out += "\\u";
            out += kHex[(c >> 12) & 15];
            out += kHex[(c >> 8) & 15];
            out += kHex[(c >> 4) & 15];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

bool DownloadsPageModel::back() {
    // The first page is never popped, which keeps currentId valid.
    if (mHistory.size() < 2) return false;
    mHistory.pop_back();
    return true;
}

void DownloadsPageModel::requestRebuild(const Schedule& schedule, std::function<void()> rebuild) {
    // While one is pending, a later request's function is dropped; the first one's runs for all.
    if (mRebuildPending) return;
    mRebuildPending = true;
    schedule([this, rebuild = std::move(rebuild)] {
        // Cleared before the rebuild, so that a request made during it is posted anew. The model
        // must still exist when this runs.
        mRebuildPending = false;
        rebuild();
    });
}

}  // namespace app
