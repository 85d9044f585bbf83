#pragma once

#include "common/text/String.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace common {

/// The answer area's HTML of an answer that streams in, formatted as its pieces arrive: each
/// line is formatted once, when its line end has come, so an answer of n pieces costs about
/// as much as formatting it whole once. The HTML is two parts: the settled part, top-level
/// blocks that no later piece can change (it only grows), and the open part after it, the
/// list still open and the unfinished line, closed as if the answer ended there. Together they
/// equal AnswerFormatter::formatMarkdownAsHtml of all pieces joined, wherever the pieces were
/// cut ("\r\n" split across two pieces included). Not thread-safe.
class StreamedAnswerHtml {
public:
    void clear();
    /// Adds a piece of the answer; a null piece adds nothing.
    void append(const String& piece);

    /// The settled blocks' HTML; always a run of whole elements.
    const std::u16string& settledHtml() const noexcept { return mSettled; }
    /// The HTML after the settled part: empty, or whole elements starting with a line end.
    String openHtml() const;
    /// The open part in two: the HTML of its complete lines, which only grows until the part
    /// settles (no text of it is cut where a later line's HTML begins), and what follows it
    /// (the unfinished line, the open lists closed), which starts with a tag unless it is the
    /// whole open part. openHtml() is the one followed by the other.
    std::u16string_view openLinesHtml() const noexcept { return mOpen; }
    String openTailHtml() const;
    /// The length of the settled part followed by the open part's complete lines: that HTML
    /// only grows (lines that settle keep their place), and no text of it is cut where a later
    /// line's HTML begins, so a page may take what it gains as it comes.
    std::size_t completeLength() const noexcept { return mSettled.size() + mOpen.size(); }
    /// That HTML from the position on (UTF-16 units); empty from its end on.
    String completeHtmlFrom(std::size_t from) const;
    /// Changes at each clear(): a cache of one answer's parts knows another answer by it.
    std::uint64_t generation() const noexcept { return mGeneration; }
    /// The whole answer's HTML so far.
    String html() const;
    bool isEmpty() const noexcept { return mEmpty; }

private:
    /// Formats the complete lines waiting in mLine.
    void takeCompleteLines();

    std::u16string mSettled;
    /// The HTML of the complete lines after the settled part, its lists still open.
    std::u16string mOpen;
    std::vector<int> mIndents;
    /// The text after the last complete line; a "\r" at its end waits for a possible "\n".
    std::u16string mLine;
    /// Where the search for the next line end resumes in mLine.
    std::size_t mScanFrom = 0;
    bool mEmpty = true;
    std::uint64_t mGeneration = 0;
};

} // namespace common
