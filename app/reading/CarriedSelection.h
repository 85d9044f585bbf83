#pragma once

#include "common/text/String.h"

#include <optional>
#include <vector>

namespace app {

/// The verses selected on a chapter page that is replaced (built again: a synchronisation that
/// brings annotations, a link to the chapter read, a sign-in), kept for the page that replaces
/// it: a tap that selected a verse just before or while the page was replaced is not lost. Only
/// the page of the same chapter of the same collection takes them; the next page loaded takes
/// them or drops them. Plain state.
class CarriedSelection {
public:
    /// The page showing that chapter is about to be replaced with these verses selected.
    void keep(const common::String& collection, const common::String& book, int chapter,
              std::vector<common::String> verseIds);
    /// The page of that chapter has loaded: the verses to select on it again (none for another
    /// chapter, or when none were kept). What was kept goes either way.
    std::vector<common::String> take(const common::String& collection, const common::String& book, int chapter);

private:
    struct Kept {
        common::String collection;
        common::String book;
        int chapter = 0;
        std::vector<common::String> verseIds;
    };
    std::optional<Kept> mKept;
};

}  // namespace app
