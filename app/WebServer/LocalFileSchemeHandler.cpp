/*
 * Turns a page's video address into the path of a file in the download folder. The name is cut out
 * of the address and decoded, checked as a plain file name, then resolved on disk and compared
 * with the folder's real path. A failure at any of these steps gives an empty result, which the
 * caller treats as a failed request.
 */
#include "WebServer/LocalFileSchemeHandler.h"

#include "Downloads/VideoDownloadItem.h"
#include "common/io/ContainedPath.h"
#include "common/lang/Log.h"
#include "common/text/PercentEncoding.h"

namespace app {

using common::String;

const String LocalFileSchemeHandler::Scheme{u"localfile"};
const char* const LocalFileSchemeHandler::ContentType = "video/mp4";

namespace {

/// The name after "localfile://" up to any path, query or fragment, its escapes decoded as
/// UTF-8; null for a bad escape or another scheme.
String localFileName(const String& address) {
    const String prefix = LocalFileSchemeHandler::Scheme + u"://";
    if (address.isNull() || !address.startsWith(prefix)) return String::null();
    int end = prefix.length();
    while (end < address.length() && address[end] != u'/' && address[end] != u'?' && address[end] != u'#') ++end;
    return common::PercentEncoding::decodeStrict(address.substring(prefix.length(), end));
}

}  // namespace

LocalFileSchemeHandler::LocalFileSchemeHandler(std::function<std::optional<std::filesystem::path>()> findFolder)
    : mFindFolder(findFolder ? std::move(findFolder) : [] { return VideoDownloadItem::getApplicationSupportUrl(); }) {}

std::optional<std::filesystem::path> LocalFileSchemeHandler::getApplicationSupportUrl() {
    // An empty result leaves the member empty, so a failed search is repeated on the next call.
    if (!applicationSupportFolder) applicationSupportFolder = mFindFolder();
    return applicationSupportFolder;
}

std::optional<std::filesystem::path> LocalFileSchemeHandler::fileFor(const String& address) {
    const auto folder = getApplicationSupportUrl();
    if (!folder) {
        KAV_LOG_WARNING(u"localFileSchemeHandler error: no video folder");
        return std::nullopt;
    }
    return resolve(address, *folder);
}

std::optional<std::filesystem::path> LocalFileSchemeHandler::resolve(const String& address,
                                                                    const std::filesystem::path& folder) {
    const String name = localFileName(address);
    if (!common::ContainedPath::isPlainName(name)) {
        KAV_LOG_WARNING(u"localFileSchemeHandler error: refused an address that names no file of the folder");
        return std::nullopt;
    }
    std::error_code error;
    const auto base = std::filesystem::canonical(folder, error);
    // The second lookup is skipped after a failed first one, since its success would clear the
    // error. The base must be canonical too, or a folder reached through a link would never equal
    // the file's parent.
    const auto file = error ? std::filesystem::path() : std::filesystem::canonical(folder / name.toUtf8(), error);
    // Links are followed first: the file itself must lie in the folder.
    if (error || file.parent_path() != base || !std::filesystem::is_regular_file(file, error)) {
        KAV_LOG_WARNING("localFileSchemeHandler error: " + address.toUtf8() + " " + (folder / name.toUtf8()).string());
        return std::nullopt;
    }
    return file;
}

}  // namespace app
