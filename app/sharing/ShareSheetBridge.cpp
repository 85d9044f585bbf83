/*
 * Checks a share request and turns it into the one the platform's sheet takes. Text items go
 * through as they are, while each media address becomes a path, has its links resolved, and has to
 * lie inside an allowed folder. Refused items are dropped one by one, so the sheet may be given
 * fewer items, or none. Presenting allows just the support folder; when that is unavailable, no
 * file is accepted.
 */
#include "sharing/ShareSheetBridge.h"

#include "ApplicationCommon/SupportFolders.h"
#include "ApplicationCommon/System/ExternalOpener.h"
#include "context/Vedodurod.h"
#include "common/config/CommonStringId.h"
#include "common/lang/Log.h"

#include <glib.h>

#include <system_error>

namespace app {

namespace {

/// The path a "file:" URL or an absolute path names; none for anything else.
std::optional<std::filesystem::path> shareAddressPath(const common::String& address) {
    if (address.isNull() || address.isEmpty()) return std::nullopt;
    const std::string utf8 = address.toUtf8();
    if (utf8.front() == '/') return std::filesystem::path(utf8);
    char* host = nullptr;
    char* name = g_filename_from_uri(utf8.c_str(), &host, nullptr);
    // An absent host or "localhost" means this machine; for another host GLib can still give a
    // path, which must not be taken for a local one.
    const bool localHost = !host || g_ascii_strcasecmp(host, "localhost") == 0;
    std::optional<std::filesystem::path> path;
    if (name && localHost) path = std::filesystem::path(name);
    g_free(name);
    g_free(host);
    return path;
}

// Only the folder is resolved here. The file has to be canonical already, as the caller makes it,
// or links and ".." parts would upset the comparison.
bool shareFolderHolds(const std::filesystem::path& folder, const std::filesystem::path& file) {
    std::error_code error;
    const auto root = std::filesystem::canonical(folder, error);
    if (error) return false;
    // Compared by whole components, so that "/data/app-other" is not inside "/data/app".
    auto inFile = file.begin();
    for (auto part = root.begin(); part != root.end(); ++part, ++inFile) {
        if (inFile == file.end() || *inFile != *part) return false;
    }
    // The folder does not hold itself: a path that ends together with the folder's gives false.
    return inFile != file.end();
}

// A missing context, a null text and an empty text each give the fallback.
common::String shareInterfaceString(const common::String& id, const common::String& fallback) {
    auto ctx = Vedodurod::sharedInstance();
    const common::String text = ctx ? ctx->getString(id) : common::String();
    return text.isNull() || text.isEmpty() ? fallback : text;
}

platform::ShareItem::Kind shareFileKind(MediaShareTypes action) {
    switch (action) {
    case MediaShareTypes::audio: return platform::ShareItem::Kind::audio;
    case MediaShareTypes::video: return platform::ShareItem::Kind::video;
    case MediaShareTypes::singleImageVideo: return platform::ShareItem::Kind::image;
    case MediaShareTypes::text: break;
    }
    return platform::ShareItem::Kind::text;
}

/// An http or https address (the deep link of a reference), not a file.
bool shareIsWebLink(const common::String& item) {
    return item.startsWith(u"https://") || item.startsWith(u"http://");
}

}  // namespace

std::optional<std::filesystem::path> ShareSheetBridge::localFile(const common::String& address,
                                                                 const std::vector<std::filesystem::path>& folders) {
    const auto named = shareAddressPath(address);
    if (!named || !named->is_absolute()) return std::nullopt;
    std::error_code error;
    // This fails for a file that does not exist. A link inside an allowed folder that points out
    // of it is judged by its target.
    const auto file = std::filesystem::canonical(*named, error);
    if (error || !std::filesystem::is_regular_file(file, error) || error) return std::nullopt;
    for (const auto& folder : folders) {
        if (shareFolderHolds(folder, file)) return file;
    }
    return std::nullopt;
}

platform::ShareSheetRequest ShareSheetBridge::requestFor(const ShareRequest& request,
                                                         const std::vector<std::filesystem::path>& folders) {
    platform::ShareSheetRequest sheet;
    sheet.anchor = request.anchor;
    sheet.anchorRect = request.anchorRect;
    sheet.closed = request.closed;
    // A web link counts only after an accepted item: of a file and then its link both go on, but
    // when the file is refused and nothing came before it, the link is refused too.
    for (const auto& item : request.items) {
        if (request.action == MediaShareTypes::text) {
            sheet.items.push_back({platform::ShareItem::Kind::text, item, {}});
        } else if (auto file = localFile(item, folders)) {
            sheet.items.push_back({shareFileKind(request.action), common::String(), *file});
        } else if (!sheet.items.empty() && shareIsWebLink(item)) {
            // The reference's link after the media: shared as text beside the file.
            sheet.items.push_back({platform::ShareItem::Kind::text, item, {}});
        } else {
            // The address is not logged: it may name the reader's own files.
            KAV_LOG_WARNING(u"ShareSheet: a file outside the app's folders was not offered");
        }
    }
    // The sheet's own label is passed as the fallback, so it stays when there is no interface
    // string.
    sheet.labels.copy = shareInterfaceString(common::CommonStringId::MENU_ITEM_COPY, sheet.labels.copy);
    sheet.labels.textCopied = shareInterfaceString(common::CommonStringId::TEXT_COPIED, sheet.labels.textCopied);
    sheet.openAddress = [](const common::String& address) { return ExternalOpener::shared().open(address); };
    return sheet;
}

void ShareSheetBridge::present(const ShareRequest& request) {
    std::vector<std::filesystem::path> folders;
    if (auto own = getSupportSubdirectoryUrl(u"")) folders.push_back(*own);
    platform::ShareSheet::shared().present(requestFor(request, folders));
}

}  // namespace app
