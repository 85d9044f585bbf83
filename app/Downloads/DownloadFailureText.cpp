#include "Downloads/DownloadFailureText.h"

#include "ApplicationCommon/FileHelpers.h"
#include "ApplicationCommon/HttpStatusText.h"

namespace app {

namespace {

/// What the status means for the file asked for.
const char16_t* meaningOf(long status) {
    switch (status) {
        case 404:
        case 410: return u"The server does not have this file";
        case 401:
        case 403:
        case 407: return u"The server does not allow this file to be downloaded";
        case 408:
        case 504: return u"The server took too long to answer";
        case 429:
        case 503: return u"The server is busy; try again later";
        default: break;
    }
    if (status >= 500 && status < 600) return u"The server could not send this file";
    return u"The server did not send this file";
}

}  // namespace

common::String DownloadFailureText::ofStatus(long status) {
    return common::String(meaningOf(status)) + u" (" + HttpStatusText::of(status) + u").";
}

common::String DownloadFailureText::forReader(const DownloadEvent& event) {
    using Kind = DownloadEvent::ErrorKind;
    switch (event.errorKind) {
        case Kind::http: return ofStatus(event.httpStatus);
        case Kind::payload: return u"The server sent something other than the file.";
        // The transport's and the file system's own words go to the log only.
        case Kind::transfer:
            return u"The server could not be reached, or the connection to it was lost. Check the internet "
                   u"connection and try again.";
        case Kind::move: return u"The file could not be saved on this computer.";
        case Kind::diskFull:
            if (!event.roomNeeded) {
                return u"There is not enough free space on this computer's disk for the download. Free some space "
                       u"and try again.";
            }
            return u"There is not enough free space on this computer's disk for the download: it needs " +
                   formattedFileSize(static_cast<std::int64_t>(*event.roomNeeded)) + u". Free some space and try again.";
        default: break;
    }
    return event.error.isEmpty() ? common::String(u"The download failed.") : event.error;
}

}  // namespace app
