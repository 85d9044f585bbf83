#pragma once

#include "Downloads/DownloadManager.h"

#include "common/text/String.h"

namespace app {

/// What a reader is told of a failed download: the server's status in words ("The server does
/// not have this file (404 Not Found)."), never the body it sent, which only the log gets; a
/// broken transfer, a disk without room for the file (with the free space it needs, when the
/// server said the file's length) or a file that could not be saved in a sentence of its own,
/// never the transport's or the file system's text; the other failures' descriptions as they
/// stand.
class DownloadFailureText {
public:
    static common::String forReader(const DownloadEvent& event);
    /// The sentence for an HTTP status other than 200.
    static common::String ofStatus(long status);
};

}  // namespace app
