#pragma once

#include "common/text/String.h"

#include <cstdint>
#include <optional>

namespace app {

/// The verse a rebuilt chapter page goes back to once loaded (a restart, another layout): asked
/// for with the verse kept as the one in view, bound to the chapter set next (a verse asked for
/// before an earlier chapter was set is dropped), and given back once, to the page of that
/// chapter only. While one is asked for or bound, the place at rest is not kept: the page has
/// not reached it yet. Plain state.
class VerseRestore {
public:
    /// The page is to go back to `verse` (empty: the chapter's top).
    void ask(common::String verse);
    /// A chapter is set: a verse asked for goes with it, any other is dropped. Answers the verse
    /// the chapter's place is until its page rests: the one to go back to, else `goneTo` (the
    /// verse the chapter opens at).
    common::String chapterSet(std::int64_t book, int chapter, const common::String& goneTo);
    /// The page of that chapter has loaded: the verse to go back to, once; none for another
    /// chapter, for the chapter's top, or when none waits. A bound verse goes either way.
    std::optional<common::String> take(std::int64_t book, int chapter);
    /// A verse is asked for or bound and not yet given back.
    bool waiting() const { return mVerse.has_value(); }

private:
    struct Asked {
        std::int64_t book = -1;
        int chapter = -1;
        common::String verse{u""};
        bool bound = false;
    };
    std::optional<Asked> mVerse;
};

}  // namespace app
