#pragma once

#include "YouVersionChapterCache.h"
#include "YouVersionClient.h"
#include "common/text/String.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace app {

/// Where the USFM of a chapter of an added Bible comes from: its cache file, else the
/// platform's passage HTML converted and then cached. Only a chapter read whole is cached, so a
/// page cut short is fetched again next time rather than kept.
class YouVersionChapterSource {
public:
    struct Outcome {
        /// The chapter's USFM lines; none when the platform had nothing or failed.
        std::optional<common::StringList> lines;
        bool fromCache = false;
        /// The failure the reader is shown (the error's description); null for none.
        common::String error;
    };

    YouVersionChapterSource(std::shared_ptr<const YouVersionClient> client, YouVersionChapterCache cache);

    /// Cache, else network. Blocks: worker threads only.
    Outcome load(std::int64_t bibleId, const common::String& bookId, int chapterNumber) const;
    /// load on a worker thread, waited for at most deadline; a late answer still fills the
    /// cache. For callers that must answer at once (the main thread).
    Outcome loadWithin(std::chrono::milliseconds deadline, std::int64_t bibleId, const common::String& bookId,
                       int chapterNumber) const;

    /// The passage HTML as USFM lines (the chapter line first for chapters above 0); none when
    /// the HTML was not read whole. A backslash of the page stays text (a look-alike), never a
    /// marker.
    static std::optional<common::StringList> htmlToUsfm(int chapterNumber, const common::String& html);
    /// Every backslash followed by a double quote becomes the double quote alone.
    static common::String unescapeBackslashQuotes(const common::String& text);

private:
    std::shared_ptr<const YouVersionClient> mClient;
    YouVersionChapterCache mCache;
};

}  // namespace app
